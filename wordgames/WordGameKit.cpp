/*
 * Holds the launch contract of the word games as a fixed table, together with the front page's
 * side of a launch and the base form the word games build on. LaunchWordGame looks a name up in
 * the table and loads the form through the registry. On success it hides the front and shows the
 * game. If the load throws or leaves the form unloaded, it removes what is left of the game and
 * keeps the front on screen. WordGameForm takes its own table line when it is constructed and
 * checks it again on Return and on the close box, to decide whether TowerTextLength is cleared and
 * whether the window placement is saved.
 */
#include "wordgames/WordGameKit.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QPointer>

// Defined outside the namespace so that it matches the extern declaration in the header.
long TowerTextLength = 0;

namespace wordgames {

QByteArray FrontOfSource(TextSource source) {
    // Any source other than Dialogue goes back to the mix-and-gap front.
    return source == TextSource::Dialogue ? "frmDialFront2" : "frmExampPupStart";
}

const std::vector<WordGameLaunch>& WordGameLaunches() {
    using S = TextSource;
    // Built once, on the first call, and kept for the whole run. The dialogue and mix-gap versions
    // of a game share a code and a label, for example frmDialAnag and frmOneWordAnag. Only the
    // form name is unique, so lookups go by form name.
    static const std::vector<WordGameLaunch> table = {
        // form               code     label source       shows  tower  keepBox decline
        {"frmDialSpace",      "_spa_", 253, S::Dialogue, true,  false, false, false},
        {"frmDialClickFill",  "_clf_", 319, S::Dialogue, true,  true,  true,  false},
        {"frmDialAnag",       "_ana_", 326, S::Dialogue, true,  true,  true,  false},
        {"frmDialGuess",      "_wgu_", 325, S::Dialogue, true,  true,  true,  false},
        {"frmDialFindOutput", "_fin_", 332, S::Dialogue, false, false, true,  true},
        {"frmLetters",        "_nl1_", 251, S::MixGap,   false, false, false, false},
        {"frmLetters2",       "_nl2_", 252, S::MixGap,   false, false, false, false},
        {"frmSpacedOut",      "_spa_", 253, S::MixGap,   false, false, false, false},
        {"frmOneWordGuess",   "_wgu_", 325, S::MixGap,   false, true,  true,  false},
        {"frmOneWordAnag",    "_ana_", 326, S::MixGap,   false, true,  true,  false},
        {"frmOneWord",        "_clf_", 319, S::MixGap,   false, true,  true,  false},
        {"frmMagTetris",      "_tet_", 310, S::MixGap,   false, false, false, false},
        {"frmMagSnake",       "_sna_", 311, S::MixGap,   false, false, false, false},
        {"frmMagMillion",     "_tow_", 249, S::MixGap,   false, true,  true,  true},
        {"frmFindOutput",     "_fin_", 332, S::MixGap,   false, false, true,  true},
    };
    return table;
}

const WordGameLaunch* WordGameLaunchOf(const QByteArray& form) {
    // Linear search by name. The returned pointer points into the static table, so it stays valid
    // for the whole run.
    for (const WordGameLaunch& l : WordGameLaunches())
        if (form == l.form) return &l;
    return nullptr;
}

bool LaunchWordGame(const QByteArray& form, Form* front) {
    const WordGameLaunch* launch = WordGameLaunchOf(form);
    const QString name = QString::fromLatin1(form);
    // Both checks must pass. A table name that is not registered, or a registered name that is not
    // in the table, returns false before either form is touched.
    if (!launch || !Forms::hasType(name)) return false;
    // QPointer becomes null if the front is destroyed while the game loads, so every later use of
    // the front is checked first.
    QPointer<Form> frontAlive(front);
    QPointer<Form> game;
    bool failed = false;
    try {
        game = Forms::get(name);
    } catch (...) {
        failed = true;
    }
    // If Forms::get threw, game is still null here. The form is fetched again by name so that its
    // leftovers can be unloaded below.
    if (!game) game = Forms::find(name); // a load that threw leaves its form behind
    // A game that comes back not loaded counts as failed, just like one whose load threw.
    if (!game || !game->isLoaded()) failed = true;
    if (failed) {
        // A declining game has shown the front and unloaded itself; whatever
        // a broken load left behind goes too, and the front stays on screen.
        if (game && game->isLoaded()) {
            game->Hide();
            // Anything the unload throws is swallowed, so the front is still put back on screen.
            try {
                game->Unload(1);
            } catch (...) {
            }
        }
        // The front is shown again only if it still exists, is loaded and is hidden. A front that
        // is already visible is left alone.
        if (frontAlive && frontAlive->isLoaded() && !frontAlive->Visible()) frontAlive->Show();
        return false;
    }
    if (frontAlive) frontAlive->Hide();
    // A game whose line sets showsItself is shown here only if its load left it hidden. For
    // example, frmDialGuess, already visible after its own load, is not shown a second time. Every
    // other game is always shown here.
    if (!launch->showsItself || !game->Visible()) game->Show();
    return true;
}

QPixmap HandCursorIcon() { return QPixmap(QStringLiteral(":/shell/hand.svg")); }

void KeepPlaceInTag(Control* c) {
    // The tag is rewritten in two steps: left and top first, then width and height on top of that
    // result.
    c->Tag = SetTagSize(SetTagLeftTop(c->Tag, c->Left(), c->Top()), c->Width(), c->Height());
}

WordGameForm::WordGameForm(const QString& name, TextSource source)
    : PictureButtonFrameForm(name), source_(source), launch_(WordGameLaunchOf(name.toLatin1())) {
    setFrontRule(FrontRule::Fixed, FrontOfSource(source));
    // A form whose line sets keepsWindowBox does not save its placement on unload. A name missing
    // from the table leaves launch_ null, and that form does save its placement.
    SavePlacementOnUnload = !(launch_ && launch_->keepsWindowBox);
}

void WordGameForm::buildFrame(double returnLeft, double restartLeft, double buttonTop, double resizeLeft,
                              double helpLeft, double picturesTop, double mediaLeft, double mediaTop) {
    buildPictureButtons({returnLeft, buttonTop}, {restartLeft, buttonTop}, 1125, 375, {},
                        [this] { WordGameReturn(); }, [this] { RestartActivity(); });
    buildCornerPictures({helpLeft, picturesTop}, {resizeLeft, picturesTop});
    buildMediaPlayer({mediaLeft, mediaTop});
    Timer1 = new Timer(this, "Timer1");
    Timer2 = new Timer(this, "Timer2");

    // The help box stops the focus timer and the player while it shows.
    HelpPic->Click = [this] {
        // Remembered before the help box opens, so that only a timer that was running gets
        // restarted.
        const bool ran = Timer1->Enabled();
        Timer1->setEnabled(false);
        // The form may be unloaded while the help box is open. self then becomes null and the
        // timer is left alone.
        QPointer<WordGameForm> self(this);
        HelpBox();
        if (self && ran) Timer1->setEnabled(true);
    };
    attachPlacementTimer(Timer2);
    Timer1->setInterval(500);
    Timer1->TimerEvent = [this] {
        if (PausedWhileMinimised()) return;
        KeepFocus();
    };
}

void WordGameForm::captionPictureButtons() {
    // A non-empty DirectActivityCode marks a direct launch, which captions Return with label 268
    // instead of 106.
    Image7Label->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Image8Label->setCaption(LabelText(102));
    centrePictureCaptions();
}

void WordGameForm::buildButtonLabels(Label*& ret, double returnLeft, Label*& restart, double restartLeft,
                                     double top) {
    ret = returnLabel_ = new Label(this, "Label6");
    ret->Move(returnLeft, top, 1125, 375);
    restart = restartLabel_ = new Label(this, "Label5");
    restart->Move(restartLeft, top, 1125, 375);
    ret->Click = [this] { WordGameReturn(); };
    restart->Click = [this] { RestartActivity(); };
}

void WordGameForm::captionButtonLabels() {
    returnLabel_->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    restartLabel_->setCaption(LabelText(102));
    captionPictureButtons();
    // The labels keep their captions and Click handlers, but stay hidden under the picture
    // buttons.
    returnLabel_->setVisible(false);
    restartLabel_->setVisible(false);
}

void WordGameForm::WordGameReturn() {
    // Cleared only when the table line asks for it and the game was not launched directly.
    // Form_QueryUnload applies the same rule to the close box, which is unloadMode 0.
    if (launch_ && launch_->clearsTowerLength && DirectActivityCode.isEmpty()) TowerTextLength = 0;
    Timer1->setEnabled(false);
    ReturnToFront();
}

void WordGameForm::Form_KeyPress(int& keyAscii) {
    // Only the one KeyPress that follows a TakeKey is swallowed. Resetting the flag lets the next
    // keys through.
    if (!keyTaken_) return;
    keyTaken_ = false;
    keyAscii = 0;
}

std::vector<Timer*> WordGameForm::GameTimers() const { return {Timer1}; }

void WordGameForm::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return.
    if (unloadMode == 0 && launch_ && launch_->clearsTowerLength && DirectActivityCode.isEmpty())
        TowerTextLength = 0;
    // The focus timer is stopped before the base unload runs, so it does not tick while the form
    // is being taken down.
    if (Timer1) Timer1->setEnabled(false);
    ActivityForm::Form_QueryUnload(cancel, unloadMode);
}

} // namespace wordgames
