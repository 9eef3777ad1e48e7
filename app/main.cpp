#include "shell/Startup.h"
#ifdef QL_HAVE_MATCH
#include "match/MatchForms.h"
#endif
#ifdef QL_HAVE_WORKSHEETS
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/WorksheetForms.h"
#endif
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
#ifdef QL_HAVE_MATCH
    RegisterMatchForms();
#endif
#ifdef QL_HAVE_WORKSHEETS
    RegisterWorksheetForms();
    RegisterMultiChoiceForms();
#endif
    return RunPlayer(app, options);
}
