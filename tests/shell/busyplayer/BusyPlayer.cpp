// The ordinary player, kept busy: once it shows a form other than the
// splash and has taken its own media folder, one event handler runs for two
// minutes without going back to the event loop, as a form laying out a huge
// text or a reader unpacking a huge file does. It touches the file named by
// QL_BUSY_MARKER when the handler starts.
#include "app/RegisterForms.h"
#include "platform/Forms.h"
#include "shell/InstanceFolder.h"
#include "shell/Startup.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {
bool formShown() {
    for (Form* f : Forms::loaded())
        if (f->isVisible() && f->Name() != QLatin1String("frmSplash")) return true;
    return false;
}

void busyForTwoMinutes() {
    QFile marker(qEnvironmentVariable("QL_BUSY_MARKER"));
    if (marker.open(QIODevice::WriteOnly)) marker.close();
    QElapsedTimer t;
    t.start();
    volatile unsigned long spins = 0;
    while (t.elapsed() < 120000) ++spins;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StartupOptions options;
    options.editionCode = QL_EDITION_CODE;
    options.languageBase = 10000;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.commandLine += ' ';
        options.commandLine += QByteArray(argv[i]);
    }
    RegisterBuiltForms();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        if (InstanceFolder.isEmpty() || !formShown()) return;
        poll.stop();
        busyForTwoMinutes();
    });
    poll.start(50);
    return RunPlayer(app, options);
}
