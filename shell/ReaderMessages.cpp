/*
 * Routes reader messages and the program's end through the hooks when they are set; otherwise
 * messages go to the own message box, and the end to a queued application quit.
 */
#include "shell/ReaderMessages.h"
#include "platform/Forms.h"
#include "shell/OwnBoxes.h"
#include <QCoreApplication>
#include <QMetaObject>

std::function<void(const QByteArray&)> ReaderMessageHook;
std::function<void()> EndProgramHook;

void ShowReaderMessage(const QByteArray& prompt) {
    // A set hook replaces the default entirely; the box is not shown as well.
    if (ReaderMessageHook) {
        ReaderMessageHook(prompt);
        return;
    }
    ShowOwnMessageBox(Forms::find(QStringLiteral("frmQLPlayStart")), prompt, "Quillomat", "Okay", " ", " ", " ", "");
}

void EndProgramAfterReader() {
    if (EndProgramHook) {
        EndProgramHook();
        return;
    }
    // The reader may run before the event loop starts: queue the quit.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}
