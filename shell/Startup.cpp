#include "shell/Startup.h"
#include "shell/ModuleState.h"
#include <QApplication>

void qlInitResources();

int RunPlayer(QApplication& app, const StartupOptions& options) {
    qlInitResources();
    EditionCode = options.editionCode;
    LanguageBase = options.languageBase;
    return app.exec();
}
