/*
 * ActivityForm is the frame shared by the activity forms. A subclass attaches its common controls
 * (help and resize pictures, restart, return and accents buttons, item-count buttons,
 * three-picture buttons, a placement timer). It then calls FrameLoadStart at the start of its load
 * and FrameLoadEnd at the end; these set captions and record the design size. FullScreenToggle and
 * RelayoutForm rescale the recorded layout and rerun the fits kept by FitAtEveryLayout and
 * FitLinesAtEveryLayout. Leaving by the return button, by closing the window or by DeclineActivity
 * goes through FrontName, and the first two go on through showFrontAfterReturn. The state it reads
 * and writes is largely global (ItemsInPlay, LayoutScale, FullScreen, WindowTop/WindowLeft,
 * KindCode, BlankButton).
 */
#include "shell/ActivityFrame.h"
#include "shell/Diagnostics.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "shell/WindowPlacement.h"
#include <QApplication>
#include <QPointer>
#include <algorithm>

using basic::CLng;

// An activity, front page or worksheet form plays the opened file: its
// controls show the file's texts unless marked otherwise.
ActivityForm::ActivityForm(const QString& name) : Form(name) { ShowsFileTexts(this); }

// The fixed front is also the fallback name when the ByKindCode rule finds no front for the
// current kind code.
void ActivityForm::setFrontRule(FrontRule rule, const QByteArray& fixedFront) {
    frontRule_ = rule;
    fixedFront_ = fixedFront;
}

// Fixed returns the stored name; TextOrGrid and Football ask the frame helpers with the current
// KindCode. ByKindCode leaves the switch and uses FrontForKindCode, taking fixedFront_ when that
// gives an empty name.
QByteArray ActivityForm::FrontName() const {
    switch (frontRule_) {
    case FrontRule::Fixed: return fixedFront_;
    case FrontRule::TextOrGrid: return frame::TextOrGridFront(KindCode);
    case FrontRule::Football: return frame::FootballFront(KindCode);
    case FrontRule::ByKindCode: break;
    }
    const QByteArray f = frame::FrontForKindCode(KindCode);
    return f.isEmpty() ? fixedFront_ : f;
}

// Gives "activity label - program title - file name", using the text of label 186 for the name
// when no file name is open.
QByteArray ActivityForm::ActivityCaption(int activityLabel) {
    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    return LabelText(activityLabel) + " - " + ProgramTitle + " - " + name;
}

// --- controls ------------------------------------------------------------------

void ActivityForm::attachHelpPic(Image* helpPic) {
    helpPic_ = helpPic;
    // While a timed game runs, the help picture goes through RestartNotice, which pauses the game
    // timers and may restart; otherwise it only shows the help box.
    helpPic->Click = [this] {
        if (TimedGame) RestartNotice();
        else HelpBox();
    };
}

void ActivityForm::attachResizePic(Image* resizePic) {
    resizePic_ = resizePic;
    resizePic->Click = [this] { FullScreenToggle(); };
}

void ActivityForm::attachRestartButton(CommandButton* button) {
    restart_ = button;
    button->Click = [this] { RestartActivity(); };
}

void ActivityForm::attachReturnButton(CommandButton* button) {
    return_ = button;
    button->Click = [this] { ReturnToFront(); };
}

void ActivityForm::attachPlacementTimer(Timer* timer) {
    placementTimer_ = timer;
    // Every 500 ms the position is copied to WindowTop/WindowLeft, but only while visible and not
    // in full screen, so the full-screen position never replaces the windowed one.
    timer->setInterval(500);
    timer->TimerEvent = [this] {
        if (Visible() && FullScreen == 0) {
            WindowTop = static_cast<long>(CLng(Top()));
            WindowLeft = static_cast<long>(CLng(Left()));
        }
    };
    timer->setEnabled(true);
}

// BlankButton is a shared global rather than a member; the accents button and FrameLoadEnd move
// the focus to it.
void ActivityForm::attachBlankButton(CommandButton* button) { BlankButton = button; }

void ActivityForm::attachAccentsButton(CommandButton* button) {
    accents_ = button;
    button->Click = [this] {
        if (BlankButton) BlankButton->SetFocus();
        if (Form* palette = Forms::get(QStringLiteral("frmAccents"))) palette->Show();
    };
}

void ActivityForm::attachCaptionButton(CommandButton* button, int labelNumber) {
    captionButtons_.push_back({button, labelNumber});
}

// A null target means the shared ItemsInPlay; cap is read only by the ByOne plus step. Buttons and
// counter are updated at once so they match ItemCount from the start.
void ActivityForm::attachItemButtons(CommandButton* less, CommandButton* more, ItemStep step, int cap,
                                     Label* counter, int* target) {
    less_ = less;
    more_ = more;
    step_ = step;
    cap_ = cap;
    counter_ = counter;
    target_ = target ? target : &ItemsInPlay;
    less->Click = [this] { changeItems(false); };
    more->Click = [this] { changeItems(true); };
    updateItemButtons();
}

void ActivityForm::updateItemButtons() {
    // Does nothing until both buttons are attached.
    if (!less_ || !more_) return;
    bool shown = false;
    switch (step_) {
    case ItemStep::ByOne: shown = frame::ByOneButtonsShown(ItemCount); break;
    case ItemStep::ByEight: shown = frame::ByEightButtonsShown(ItemCount); break;
    case ItemStep::BoardSize: shown = frame::BoardButtonsShown(ItemCount); break;
    }
    less_->setVisible(shown);
    more_->setVisible(shown);
    if (counter_) {
        counter_->setCaption(frame::ItemCounterText(*target_, ItemCount));
        counter_->setToolTipText(QByteArray::number(ItemCount) + LabelText(341));
        ShowAsLabel(counter_);
        // Centres the counter on the less button, e.g. top 100, button height 40, counter height
        // 20 gives 100 + (40 - 20) / 2 = 110.
        counter_->setTop(less_->Top() + (less_->Height() - counter_->Height()) / 2);
        counter_->setVisible(shown);
    }
}

// The new count comes from the step's frame helper; an unchanged value only calls the
// OnItemCountUnchanged hook, a changed one is written to the target and the form restarts so it
// loads with that count.
void ActivityForm::changeItems(bool plus) {
    const int before = *target_;
    int after = before;
    switch (step_) {
    case ItemStep::ByOne:
        after = plus ? frame::ByOnePlus(before, ItemCount, cap_) : frame::ByOneMinus(before);
        break;
    case ItemStep::ByEight:
        after = plus ? frame::ByEightPlus(before, ItemCount) : frame::ByEightMinus(before);
        break;
    case ItemStep::BoardSize:
        after = plus ? frame::BoardPlus(before, ItemCount) : frame::BoardMinus(before);
        break;
    }
    if (after == before) {
        OnItemCountUnchanged();
        return;
    }
    *target_ = after;
    RestartActivity();
}

// Element 0 is the resting picture, 1 the one shown while the pointer is over the button, 2 the
// one shown while it is pressed; state records which of these was set last.
void ActivityForm::attachPictureButton(ControlArray<Image>* pictures, Label* caption,
                                       std::function<void()> action) {
    pictureButtons_.push_back({pictures, caption, std::move(action), 0});
    // Handlers capture the slot index, not a reference, because a later attach grows
    // pictureButtons_ and may move its elements.
    const size_t slot = pictureButtons_.size() - 1;
    auto elem0 = [pictures]() { return (*pictures)(0); };
    for (Image* img : pictures->members()) {
        img->MouseDown = [this, slot](int, int, double, double) { pictureMouseDown(pictureButtons_[slot]); };
        img->MouseMove = [this, slot](int, int, double x, double y) {
            pictureMouseMove(pictureButtons_[slot], x, y);
        };
        img->MouseUp = [this, slot](int, int, double x, double y) { pictureMouseUp(pictureButtons_[slot], x, y); };
    }
    if (caption) {
        // The caption passes its mouse on, moved by its offset from element 0.
        auto shift = [caption, elem0](double& x, double& y) {
            if (Image* e = elem0()) {
                // E.g. caption left 120 and element 0 left 100 turn a caption x of 5 into 25 in
                // element 0's coordinates.
                x += caption->Left() - e->Left();
                y += caption->Top() - e->Top();
            }
        };
        caption->MouseDown = [this, slot](int, int, double, double) { pictureMouseDown(pictureButtons_[slot]); };
        caption->MouseMove = [this, slot, shift](int, int, double x, double y) {
            shift(x, y);
            pictureMouseMove(pictureButtons_[slot], x, y);
        };
        caption->MouseUp = [this, slot, shift](int, int, double x, double y) {
            shift(x, y);
            pictureMouseUp(pictureButtons_[slot], x, y);
        };
    }
}

namespace {
void showPicture(ControlArray<Image>* p, int i, bool v) {
    if (Image* img = (*p)(i)) img->setVisible(v);
}
// The bounds are strict, so a point on an edge counts as outside; with no element 0 nothing is
// inside.
bool inside(ControlArray<Image>* p, double x, double y) {
    Image* e = (*p)(0);
    return e && x > 0 && x < e->Width() && y > 0 && y < e->Height();
}
} // namespace

void ActivityForm::pictureMouseDown(PictureButtonState& b) {
    showPicture(b.pictures, 1, false);
    showPicture(b.pictures, 2, true);
    b.state = 2;
}

void ActivityForm::pictureMouseMove(PictureButtonState& b, double x, double y) {
    // Inside, the over picture replaces the resting one; outside, the pressed picture gives way to
    // the over one without changing state.
    if (inside(b.pictures, x, y)) {
        showPicture(b.pictures, 0, false);
        showPicture(b.pictures, 1, true);
        b.state = 1;
    } else {
        showPicture(b.pictures, 2, false);
        showPicture(b.pictures, 1, true);
    }
}

void ActivityForm::pictureMouseUp(PictureButtonState& b, double x, double y) {
    showPicture(b.pictures, 2, false);
    showPicture(b.pictures, 1, true);
    b.state = 1;
    // The action runs only when the release falls inside element 0, so dragging off before
    // releasing cancels the click.
    if (inside(b.pictures, x, y) && b.action) b.action();
}

// When the pointer moves over the form itself, any button whose resting picture is hidden gets it
// back and drops to state 0.
void ActivityForm::Form_MouseMove(int, int, double, double) {
    for (PictureButtonState& b : pictureButtons_) {
        Image* normal = (*b.pictures)(0);
        if (normal && !normal->Visible()) {
            showPicture(b.pictures, 1, false);
            normal->setVisible(true);
            b.state = 0;
        }
    }
}

// --- the load --------------------------------------------------------------------

// The layout offset is shared: the form that laid itself out last (a front
// page in full screen, this form before a restart) leaves its own. What a
// load places by code must be placed without it, as its layout records take
// it; each load sets the factor itself (one form keeps the factor it finds).
void ActivityForm::Form_Initialize() { LayoutOffsetX = 0; }

// LayoutScale is reset to 1 so fits made during the load work at design size. The return button
// reads label 268 when the activity was opened directly, else 106.
void ActivityForm::FrameLoadStart(int activityLabel) {
    if (helpPic_) helpPic_->setToolTipText(UI(80));
    if (resizePic_) resizePic_->setToolTipText(UI(444));
    ShowAsInterfaceText(helpPic_);
    ShowAsInterfaceText(resizePic_);
    ApplyFormFont(this);
    setCaption(ActivityCaption(activityLabel));
    if (restart_) restart_->setCaption(LabelText(102));
    if (return_) return_->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    if (accents_) accents_->setCaption(LabelText(201));
    for (const CaptionButton& c : captionButtons_) c.button->setCaption(LabelText(c.label));
    for (Control* c : {static_cast<Control*>(restart_), static_cast<Control*>(return_), static_cast<Control*>(accents_)})
        ShowAsLabel(c);
    for (const CaptionButton& c : captionButtons_) ShowAsLabel(c.button);
    LayoutScale = 1;
    updateItemButtons();
}

void ActivityForm::FrameLoadEnd(bool showSelf, bool focusBlankButton) {
    // Records the size the form was loaded at, before any full-screen move, so later relayouts and
    // placements scale from it.
    DesignWidth = static_cast<long>(CLng(Width()));
    DesignHeight = static_cast<long>(CLng(Height()));
    DesignScaleWidth = ScaleWidth();
    DesignScaleHeight = ScaleHeight();
    RecordFormLayout(this);
    // In full screen the form covers the screen and is laid out at once; otherwise the saved
    // window placement is restored for the design size.
    if (FullScreen == 1) {
        Move(0, -60, Screen::Width(), Screen::Height());
        RelayoutForm();
    } else {
        RestoreWindowPlacement(this, DesignWidth, DesignHeight);
    }
    if (showSelf) {
        Show();
        if (focusBlankButton && BlankButton) BlankButton->SetFocus();
    }
}

// --- operations --------------------------------------------------------------------

void ActivityForm::HelpBox() {
    // Media stops before the modal help box opens.
    StopMedia();
    ShowOwnMessageBox(this, UI(HelpText), UI(284), "Okay", " ", " ", " ", "");
}

void ActivityForm::RestartNotice() {
    std::vector<Timer*> ran;
    // Only the game timers running now are paused and, if no restart follows, the same ones are
    // started again.
    for (Timer* t : GameTimers())
        if (t && t->Enabled()) {
            ran.push_back(t);
            t->setEnabled(false);
        }
    // The modal box may unload this form, so the pointer is checked after each box before the form
    // is used.
    QPointer<ActivityForm> self(this);
    HelpBox();
    if (!self) return;
    // GameUnderway is told whether any timer was running; a game under way is announced and then
    // restarted.
    if (GameUnderway(!ran.empty())) {
        ShowOwnMessageBox(this, UI(RestartNoticeText), UI(447), "Okay", " ", " ", " ", "");
        if (self) RestartActivity();
        return;
    }
    for (Timer* t : ran) t->setEnabled(true);
}

// Both branches end in RelayoutForm, so the controls follow the new window size.
void ActivityForm::FullScreenToggle() {
    if (FullScreen == 1) {
        FullScreen = 0;
        RestoreWindowPlacement(this, DesignWidth, DesignHeight);
    } else {
        FullScreen = 1;
        Move(0, -60, Screen::Width(), Screen::Height());
    }
    RelayoutForm();
}

void ActivityForm::RelayoutForm() {
    std::vector<Timer*> ran;
    for (Timer* t : GameTimers())
        if (t && t->Enabled()) {
            ran.push_back(t);
            t->setEnabled(false);
        }
    // The window stays on screen and is painted once, when everything is in
    // place. Labels and shapes count as hidden while the form lays itself
    // out (its own refits read that) and come back as they were; only those
    // whose visibility ends up changed are shown or hidden on screen.
    const bool painting = updatesEnabled();
    if (painting) setUpdatesEnabled(false);
    std::vector<Control*> held;
    for (Control* c : Controls()) {
        // Only labels and shapes with a valid layout tag are held; each one's current visibility
        // is stored in its tag before its flag is cleared.
        if ((c->kind() != ControlKind::Label && c->kind() != ControlKind::Shape) || !ParseLayoutTag(c->Tag).valid)
            continue;
        c->Tag = SetTagVisible(c->Tag, c->Visible());
        c->setVisibleFlag(false);
        held.push_back(c);
    }
    const long dsw = static_cast<long>(CLng(DesignScaleWidth));
    const long dsh = static_cast<long>(CLng(DesignScaleHeight));
    if (SteppedLayout) ScaleFormLayoutStepped(this, DesignWidth, DesignHeight, dsw, dsh);
    else ScaleFormLayout(this, DesignWidth, DesignHeight, dsw, dsh);
    QPointer<ActivityForm> self(this);
    // Fits registered as always run at every layout; the others only when the label's caption
    // holds a line break.
    for (const KeptFit& k : keptFits_)
        if (k.always || HoldsLineBreak(k.label->Caption())) k.fit();
    OnRelayout();
    // OnRelayout may close the form; then nothing more is touched.
    if (!self) return;
    for (Control* c : Controls()) {
        if (std::find(held.begin(), held.end(), c) == held.end()) continue;
        // The flag is restored from the tag, and syncVisible then shows or hides on screen only
        // what changed.
        if (IsTagVisible(c->Tag)) c->setVisibleFlag(true);
        c->syncVisible();
    }
    if (painting) setUpdatesEnabled(true);
    for (Timer* t : ran) t->setEnabled(true);
}

// The fit runs now and later reruns only when the label holds a line break.
void ActivityForm::FitAtEveryLayout(Label* label, std::function<void()> fit) {
    fit();
    keptFits_.push_back({label, std::move(fit), false});
}

void ActivityForm::FitLinesAtEveryLayout(Label* label, double foot, double width) {
    // A teacher's Enter before or after the text adds no line to it.
    label->setSkipsOuterBlankLines(true);
    const double room = width > 0 ? width : label->Width();
    // A caption with no line break that wraps to fewer than two lines in the room keeps its size
    // and is not registered.
    if (!HoldsLineBreak(WithoutOuterBlankLines(label->Caption())) && label->drawnLinesAt(room, 2).size() < 2) return;
    // Not yet fitted: its size is its design size at this layout.
    const double designSize = label->FontSize() / LayoutScale;
    label->setAutoSize(false);
    label->setWidth(room);
    label->setWordWrap(true);
    // The label reaches down to foot, with height never below 0.
    label->setHeight(std::max(0.0, foot - label->Top()));
    // Set after the load recorded the layout, the room is kept in the
    // label's record for the next layouts.
    if (ParseLayoutTag(label->Tag).valid) label->Tag = SetTagSize(label->Tag, label->Width(), label->Height());
    const auto fit = [this, label, designSize] {
        // Judged in this layout's box, not in one an earlier fitting held.
        FreeLabelFromBox(label);
        label->setFontSize(FitLinesFontToBox(WithoutOuterBlankLines(label->Caption()), label->Width(),
                                             label->Height(), designSize * LayoutScale, label->FontBold() ? 1 : 0));
    };
    fit();
    // A long line is fitted again too: it wraps at every size.
    keptFits_.push_back({label, fit, true});
}

void ActivityForm::RestartActivity() {
    const QString name = Name();
    // A cancelled unload leaves the form as it is; otherwise the form under the same name is shown
    // only if it is loaded.
    if (!Unload(1)) return;
    if (Form* again = Forms::get(name)) {
        if (again->isLoaded()) again->Show();
    }
}

void ActivityForm::ReturnToFront() {
    const QByteArray front = FrontName();
    StopMedia();
    Hide();
    // returning_ keeps Form_QueryUnload from going back to the front a second time; it is cleared
    // when the unload is cancelled.
    returning_ = true;
    if (!Unload(1)) {
        returning_ = false;
        return;
    }
    showFrontAfterReturn(front);
}

void ActivityForm::showFrontAfterReturn(const QByteArray& front) {
    // Whether the football front needs KindCode reset is read before the front is shown; the reset
    // happens only when that front is found in the normal case.
    const bool footballReset = frontRule_ == FrontRule::Football && [] {
        bool r = false;
        frame::FootballFront(KindCode, &r);
        return r;
    }();
    Form* f = front.isEmpty() ? nullptr : Forms::find(QString::fromLatin1(front));
    if (!DirectActivityCode.isEmpty()) {
        // Opened straight into this activity: the front closes as well and
        // its own unload decides what follows.
        if (f) {
            f->Unload(1);
            return;
        }
    } else if (f) {
        f->Show();
        if (footballReset) KindCode = 0;
        return;
    }
    // No front to go back to: do not leave the program without a window.
    if (IsSpecialEdition()) {
        if (Form* page = Forms::find(QStringLiteral("frmSpecialFront"))) {
            page->Show();
            return;
        }
    }
    // The program quits only when no form is loaded or none of the loaded ones is visible.
    if (Forms::loaded().empty() || [] {
            for (Form* g : Forms::loaded())
                if (g->Visible()) return false;
            return true;
        }())
        QApplication::quit();
}

void ActivityForm::DeclineActivity(const QByteArray& reason) {
    // An empty reason is logged as "its data cannot be used"; the front is shown before this form
    // unloads.
    diag::ActivityDeclined(Name(), reason.isEmpty() ? QByteArray("its data cannot be used") : reason);
    const QByteArray front = FrontName();
    Hide();
    if (Form* f = Forms::find(QString::fromLatin1(front))) f->Show();
    Unload(1);
}

void ActivityForm::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    // The design size is known only once the load has ended.
    if (SavePlacementOnUnload && FullScreen != 1 && DesignWidth > 0)
        SaveWindowPlacement(this, DesignWidth, DesignHeight);
    // Unload mode 0 is treated as the user closing the window, which returns to the front unless a
    // return is already under way.
    if (unloadMode == 0 && !returning_) {
        // Closing the window is Return.
        const QByteArray front = FrontName();
        StopMedia();
        returning_ = true;
        showFrontAfterReturn(front);
    }
}
