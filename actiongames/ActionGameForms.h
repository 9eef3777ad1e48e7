#pragma once
// Registers every form of the action-game folder with the form registry.
void RegisterActionGameForms();
