#pragma once
// What every activity form has, and the layout half that front pages and
// worksheet forms share: the help picture, the full-screen picture and the
// relayout, Restart, Return to the front page, declining at load, the query
// on unload, the 500 ms placement timer, pausing while minimised, the "-"
// and "+" item buttons, the Accents button and picture-drawn buttons.
//
// A form derives from ActivityForm, creates its controls, hands the frame's
// controls over with the attach... calls and runs its load in this order:
//   if (data unusable) { DeclineActivity(); return; }
//   FrameLoadStart(activityLabel);   // tool tips, fonts, caption, captions, LayoutScale = 1
//   ... the form's own set-up ...
//   FrameLoadEnd(showSelf);          // design size, layout records, placement
// It overrides OnRelayout() to refit what depends on the box size, and
// GameTimers()/GameUnderway() when it is a timed game.
#include "platform/Form.h"
#include "shell/ActivityFrameRules.h"
#include <QByteArray>
#include <functional>
#include <vector>

#include "platform/ControlsFwd.h"
template <class T> class ControlArray;

class ActivityForm : public Form {
    Q_OBJECT
public:
    explicit ActivityForm(const QString& name);

    // Which front page Return goes back to.
    enum class FrontRule {
        ByKindCode,   // games several match fronts launch: 99, 1001 .. 1004
        Fixed,        // forms of one kind
        TextOrGrid,   // text activities shared by text and grid files
        Football,     // 10, 20, 30 as well; KindCode back to 0 after showing
    };
    void setFrontRule(FrontRule rule, const QByteArray& fixedFront = QByteArray());
    // The front page that Return and declining show now.
    QByteArray FrontName() const;

    // --- the frame's operations -------------------------------------------------
    void HelpBox();
    void RestartNotice();
    void FullScreenToggle();
    virtual void RelayoutForm();
    void RestartActivity();
    void ReturnToFront();
    // The data is unusable: show the front again and unload. The reason goes
    // to the session log.
    void DeclineActivity(const QByteArray& reason = QByteArray());
    bool IsMinimised() const { return WindowState() == 1; }
    // The form has the picture that switches full-screen mode.
    bool OffersFullScreen() const { return resizePic_ != nullptr; }
    // The window caption of an activity: label, program title, file name.
    static QByteArray ActivityCaption(int activityLabel);

    // Design size kept at the end of the load.
    long DesignWidth = 0;
    long DesignHeight = 0;
    double DesignScaleWidth = 0;
    double DesignScaleHeight = 0;

protected:
    // --- the frame's controls ------------------------------------------------------
    void attachHelpPic(Image* helpPic);
    void attachResizePic(Image* resizePic);
    void attachRestartButton(CommandButton* button);
    void attachReturnButton(CommandButton* button);
    void attachPlacementTimer(Timer* timer);
    void attachBlankButton(CommandButton* button);
    void attachAccentsButton(CommandButton* button);
    // Caption-only buttons (Check, Next, Flip) get their label at load.
    void attachCaptionButton(CommandButton* button, int labelNumber);
    enum class ItemStep { ByOne, ByEight, BoardSize };
    // "-" and "+" on ItemsInPlay (or on *target, e.g. PictureRevealCount);
    // cap 15 for tower block. A counter label shows "n / count".
    void attachItemButtons(CommandButton* less, CommandButton* more, ItemStep step, int cap = 16,
                           Label* counter = nullptr, int* target = nullptr);
    // Return or Restart drawn by three pictures (normal, hover, pressed)
    // with a caption label on top.
    void attachPictureButton(ControlArray<Image>* pictures, Label* caption, std::function<void()> action);

    // --- the load ---------------------------------------------------------------------
    void FrameLoadStart(int activityLabel);
    void FrameLoadEnd(bool showSelf, bool focusBlankButton = false);

    // --- what a form adds -----------------------------------------------------------
    // The help text (UI text, a negative number such as -145).
    int HelpText = 0;
    // Timed games show the restart notice (UI 477, or 478 for a clock).
    bool TimedGame = false;
    int RestartNoticeText = 477;
    // Relayout with the factor in steps of 1/15.
    bool SteppedLayout = false;
    // Front pages and some forms keep the window box when they close.
    bool SavePlacementOnUnload = true;
    // The timers that move the game (stopped while relaying out and while
    // the help box shows).
    virtual std::vector<Timer*> GameTimers() const { return {}; }
    // Whether a game is under way for the restart notice; by default when
    // one of the game timers was running.
    virtual bool GameUnderway(bool anyTimerWasRunning) const { return anyTimerWasRunning; }
    virtual void StopMedia() {}
    // Refit and re-place what depends on the box after ScaleFormLayout.
    virtual void OnRelayout() {}
    // A label's fitting into the box it stands in, made now and again at
    // every layout of the form (after the scaling, before OnRelayout) while
    // the label's text holds lines of its own: what design size found for
    // those lines (7 points and cut) would, scaled, show no more of them at
    // full screen than at design size. A one-line text scales as it is.
    void FitAtEveryLayout(Label* label, std::function<void()> fit);
    // An instruction whose caption holds lines of its own, or one line
    // wider than its room (the label's width, or `width` for a label that
    // sizes itself to its line), takes the room from its top down to `foot`
    // (where what stands below it begins, at the present layout) at that
    // width, word-wraps there, and is fitted there at every layout, each
    // time from its design size times the layout's scale: down to 7 points,
    // cut after the last whole line. A caption that shows on one line is
    // left as it is. Blank lines before and after the text hold no line.
    void FitLinesAtEveryLayout(Label* label, double foot, double width = 0);
    // Runs when an item button's rule changes nothing.
    virtual void OnItemCountUnchanged() {}
    // Game timers call this first: true while the form is minimised.
    bool PausedWhileMinimised() const { return IsMinimised(); }

    // Every load starts at design size, whatever form laid itself out last.
    void Form_Initialize() final;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

    CommandButton* BlankButton = nullptr;

private:
    void showFrontAfterReturn(const QByteArray& front);
    void changeItems(bool plus);
    void updateItemButtons();

    FrontRule frontRule_ = FrontRule::ByKindCode;
    QByteArray fixedFront_;
    Image* helpPic_ = nullptr;
    Image* resizePic_ = nullptr;
    CommandButton* restart_ = nullptr;
    CommandButton* return_ = nullptr;
    CommandButton* accents_ = nullptr;
    struct CaptionButton { CommandButton* button; int label; };
    std::vector<CaptionButton> captionButtons_;
    Timer* placementTimer_ = nullptr;
    CommandButton* less_ = nullptr;
    CommandButton* more_ = nullptr;
    Label* counter_ = nullptr;
    ItemStep step_ = ItemStep::ByOne;
    int cap_ = 16;
    int* target_ = nullptr;
    struct PictureButtonState {
        ControlArray<Image>* pictures;
        Label* caption;
        std::function<void()> action;
        int state = 0;
    };
    std::vector<PictureButtonState> pictureButtons_;
    void pictureMouseDown(PictureButtonState& b);
    void pictureMouseMove(PictureButtonState& b, double x, double y);
    void pictureMouseUp(PictureButtonState& b, double x, double y);
    bool returning_ = false;
    struct KeptFit {
        Label* label;
        std::function<void()> fit;
        bool always;   // else only while the caption holds a line break
    };
    std::vector<KeptFit> keptFits_;
};
