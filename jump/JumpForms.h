#pragma once
// Registers every form of the jumping-game folder with the form registry.
void RegisterJumpForms();
