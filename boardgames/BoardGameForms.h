#pragma once
// Registers every form of the board-game folder with the form registry.
void RegisterBoardGameForms();
