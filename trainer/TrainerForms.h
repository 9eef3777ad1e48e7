#pragma once
// Registers every form of the trainer folder with the form registry.
void RegisterTrainerForms();
