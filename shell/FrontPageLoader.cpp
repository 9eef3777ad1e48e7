/*
 * Loads and dismisses activity front pages by form name. When FrontPageLoaderHook is set, it
 * replaces the form registry for both the availability check and loading. LoadFrontPageForm turns
 * a missing type, a failed load and exceptions into ReadFailure results, and returns 0 on success.
 * CloseDeclinedFront hides the splash, tells the user why if needed, unloads the front, and ends
 * the program when no other window is left.
 */
#include "shell/FrontPageLoader.h"
#include "platform/Diagnostics.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/PlayerConfig.h"
#include "shell/OwnBoxes.h"
#include "shell/ReaderErrors.h"
#include "shell/Startup.h"
#include <QPointer>
#include <exception>

std::function<int(const QByteArray&)> FrontPageLoaderHook;

bool FrontPageAvailable(const QByteArray& formName) {
    // With a hook set, every name counts as available.
    return FrontPageLoaderHook || Forms::hasType(QString::fromLatin1(formName));
}

int LoadFrontPageForm(const QByteArray& formName) {
    if (FrontPageLoaderHook) return FrontPageLoaderHook(formName);
    const QString name = QString::fromLatin1(formName);
    if (!Forms::hasType(name)) {
        diag::ActivityDeclined(name, "not available yet");
        return ReadFailure(readerr::FrontPageMissing, "no front page " + formName);
    }
    try {
        // Any exception from loading becomes a read failure; a PlayerError keeps its own number.
        if (!Forms::get(name)) return ReadFailure(readerr::BadArgument, "no form " + formName);
    } catch (const PlayerError& e) {
        return ReadFailure(e.number, e.description);
    } catch (const std::exception& e) {
        return ReadFailure(readerr::BadArgument, QByteArray(e.what()));
    }
    return 0;
}

void HideFormByName(const QByteArray& formName) {
    if (Form* f = Forms::find(QString::fromLatin1(formName))) f->Hide();
}

bool OtherWindowShown(const Form* except) {
    for (Form* f : Forms::loaded())
        if (f != except && f->Name() != "frmSplash" && f->Visible()) return true;
    return false;
}

void HideSplash() {
    if (Form* splash = Forms::find(QStringLiteral("frmSplash")); splash && splash->isLoaded()) splash->Hide();
}

void CloseDeclinedFront(Form* front, int note, bool alreadyTold) {
    if (!front) return;
    // A note of 0 falls back to DeclinedFrontFallbackNote.
    const QByteArray prompt = UI(note ? note : DeclinedFrontFallbackNote);
    diag::ActivityDeclined(front->Name(), alreadyTold ? QByteArray("the activity said why") : prompt);
    // self turns null if the form is deleted while the box is up, so the unload below is skipped.
    QPointer<Form> self(front);
    HideSplash();
    // The front is not on screen yet: the box keeps to the saved window box
    // rather than centre on (and record) a form never placed.
    if (!alreadyTold)
        ShowOwnMessageBox(front->Visible() ? front : nullptr, prompt, ProgramTitle, "Okay", " ", " ", " ", "");
    if (self && self->isLoaded()) self->Unload(1);
    // The program ends only outside the special edition, when no end is already requested and no
    // window is visible.
    if (!IsSpecialEdition() && !EndRequested() && !OtherWindowShown(nullptr)) EndProgram(0);
}
