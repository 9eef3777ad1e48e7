#pragma once
// Registers the dialogue forms by name.
void RegisterDialogueForms();
