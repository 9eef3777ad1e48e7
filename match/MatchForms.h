#pragma once
// Registers every form of the match folder with the form registry.
void RegisterMatchForms();
