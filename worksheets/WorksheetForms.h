#pragma once
// Registers the worksheet forms and the print dialogs by name.
void RegisterWorksheetForms();
