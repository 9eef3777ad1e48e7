/*
 * Starts the player: joins the arguments after the program name with single spaces, registers the
 * built forms, then runs.
 */
#include "app/RegisterForms.h"
#include "shell/Startup.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StartupOptions options;
    options.editionCode = QL_EDITION_CODE;
    options.languageBase = QL_LANGUAGE_BASE;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.commandLine += ' ';
        options.commandLine += QByteArray(argv[i]);
    }
    RegisterBuiltForms();
    return RunPlayer(app, options);
}
