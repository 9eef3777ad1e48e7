#include "shell/Startup.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

void qlInitResources();
void RegisterShellForms();

QByteArray CommandLine;

namespace {
bool g_endRequested = false;
int g_exitCode = 0;
}

void EndProgram(int exitCode) {
    g_endRequested = true;
    g_exitCode = exitCode;
    for (Form* f : Forms::loaded()) f->hide();
    // Before the event loop runs, the flag is what ends the start-up; an
    // exit then would only spoil every later loop (the toolkit remembers it).
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode);
}

bool EndRequested() { return g_endRequested; }

void ClearEndRequest() {
    g_endRequested = false;
    g_exitCode = 0;
}

namespace {
// The toolkit's own words (the file dialog's buttons and labels) in the
// interface language, when the system has the toolkit's translations.
void InstallToolkitTranslation(QApplication& app, long languageBase) {
    const char* language = languageBase == 12000 ? "de" : languageBase == 14000 ? "es" : languageBase == 20000 ? "pl" : nullptr;
    if (!language) return;
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_") + QLatin1String(language),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
} // namespace

int RunPlayer(QApplication& app, const StartupOptions& options) {
    qlInitResources();
    app.setQuitOnLastWindowClosed(false);
    EditionCode = options.editionCode;
    LanguageBase = options.languageBase;
    CommandLine = options.commandLine;
    // (a special edition runs in English whatever the build says)
    const bool special = EditionCode == "vazovodid" || EditionCode == "qldraftel" || EditionCode == "lexhaus";
    if (!special) InstallToolkitTranslation(app, LanguageBase);
    ProgramFolder = QCoreApplication::applicationDirPath().toLocal8Bit();
    Forms::registerType("frmSplash", [] { return new frmSplash; });
    RegisterShellForms();
    Forms::get("frmSplash");
    if (g_endRequested) return g_exitCode;
    return app.exec();
}
