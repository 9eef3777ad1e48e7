#pragma once
// Registers every form of the spelling-game folder with the form registry.
void RegisterSpellGameForms();
