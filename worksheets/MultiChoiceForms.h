#pragma once
// Registers the multiple-choice exercise and its worksheet with the form registry.
void RegisterMultiChoiceForms();
