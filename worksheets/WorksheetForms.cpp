#include "worksheets/WorksheetForms.h"
#include "platform/Forms.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/frmPrintBoxes.h"

void RegisterWorksheetForms() {
    if (!Forms::hasType(QStringLiteral("CustomPrintDialog")))
        Forms::registerType(QStringLiteral("CustomPrintDialog"), [] { return new CustomPrintDialog; });
    if (!Forms::hasType(QStringLiteral("frmPrintBoxes")))
        Forms::registerType(QStringLiteral("frmPrintBoxes"), [] { return new frmPrintBoxes; });
}
