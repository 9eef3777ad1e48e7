#pragma once
// Registers every form of the word games folder with the form registry.
void RegisterWordGameForms();
