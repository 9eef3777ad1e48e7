#pragma once
// Registers every form of the quiz folder with the form registry.
void RegisterQuizGameForms();
