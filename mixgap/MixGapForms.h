#pragma once
// Registers the mix-and-gap forms by name.
void RegisterMixGapForms();
