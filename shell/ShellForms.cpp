#include "platform/Forms.h"
#include "shell/frmAccents.h"
#include "shell/frmQLPlayStart.h"
#include "shell/UnitPageForm.h"
#include "shell/UnitIndexForm.h"

static void initShellPictures() { Q_INIT_RESOURCE(ShellPictures); }

// Registers the shell's forms by name, so that any form can load them.
void RegisterShellForms() {
    initShellPictures();
    Forms::registerType(QStringLiteral("frmQLPlayStart"), [] { return new frmQLPlayStart; });
    Forms::registerType(QStringLiteral("frmSpecialUnitIndex"), [] { return new frmSpecialUnitIndex; });
    Forms::registerType(QStringLiteral("frmSpecialFront"), [] { return new frmSpecialFront; });
    Forms::registerType(QStringLiteral("frmAccents"), [] { return new frmAccents; });
}
