/*
 * Gives one shared measuring form: instance() returns the loaded frmFonts, registering its factory
 * with Forms the first time it is needed. Form_Load sets the font charset from the opened file.
 */
#include "shell/frmFonts.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"

frmFonts::frmFonts() : Form(QStringLiteral("frmFonts")) {
    ShowInTaskbar = false;
    setFontName(QStringLiteral("Arial"));
}

void frmFonts::Form_Load() { setFontCharset(FileCharset()); }

frmFonts* frmFonts::instance() {
    static const QString name = QStringLiteral("frmFonts");
    if (auto* f = qobject_cast<frmFonts*>(Forms::find(name))) return f;
    if (!Forms::hasType(name)) Forms::registerType(name, [] { return new frmFonts; });
    return qobject_cast<frmFonts*>(Forms::get(name));
}
