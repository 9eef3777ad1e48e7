/*
 * Registers a factory for each worksheet form and print dialog under its name with Forms. The four
 * worksheet forms are registered every time it runs.
 */
#include "worksheets/WorksheetForms.h"
#include "platform/Forms.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/frmMagWS.h"
#include "worksheets/frmPrintBoxes.h"
#include "worksheets/frmPicWS.h"
#include "worksheets/frmDialWS.h"
#include "worksheets/frmTextWS.h"

void RegisterWorksheetForms() {
    Forms::registerType(QStringLiteral("frmTextWS"), [] { return new frmTextWS; });
    Forms::registerType(QStringLiteral("frmMagWS"), [] { return new frmMagWS; });
    Forms::registerType(QStringLiteral("frmPicWS"), [] { return new frmPicWS; });
    Forms::registerType(QStringLiteral("frmDialWS"), [] { return new frmDialWS; });
    // The two dialogs are only registered when no type of that name exists yet, so an earlier
    // registration under the same name is kept.
    if (!Forms::hasType(QStringLiteral("CustomPrintDialog")))
        Forms::registerType(QStringLiteral("CustomPrintDialog"), [] { return new CustomPrintDialog; });
    if (!Forms::hasType(QStringLiteral("frmPrintBoxes")))
        Forms::registerType(QStringLiteral("frmPrintBoxes"), [] { return new frmPrintBoxes; });
}
