#include "shell/Startup.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QThread>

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

int RunPlayer(QApplication& app, const StartupOptions& options) {
    qlInitResources();
    app.setQuitOnLastWindowClosed(false);
    EditionCode = options.editionCode;
    LanguageBase = options.languageBase;
    CommandLine = options.commandLine;
    ProgramFolder = QCoreApplication::applicationDirPath().toLocal8Bit();
    Forms::registerType("frmSplash", [] { return new frmSplash; });
    RegisterShellForms();
    Forms::get("frmSplash");
    if (g_endRequested) return g_exitCode;
    return app.exec();
}
