// The question panel of frmSoccer: a question for the side with the ball,
// its answer slots, the answer clock, and the panel's own buttons.
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "quizgames/frmSoccer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>

using football::Side;

namespace {
void panelRecord(Control* c, bool withFont) {
    c->Tag = SetTagSize(SetTagLeftTop(c->Tag, c->Left(), c->Top()), c->Width(), c->Height());
    if (withFont) c->Tag = SetTagFontSize(c->Tag, c->FontSize());
}
// The design box of picture slot i: three columns, four rows.
football::Box panelPictureDesign(int i) {
    return {3360.0 + (i % 3) * 1800, 1440.0 + (i / 3) * 1560, 1455, 1215};
}
} // namespace

bool frmSoccer::soundPrompt() const { return KindCode == 30 || KindCode == 1004; }
bool frmSoccer::textPrompt() const { return KindCode == 10 || KindCode == 99; }

QByteArray frmSoccer::promptSound() const {
    if (FootballQuestion < 0 || size_t(FootballQuestion) >= FootballPrompts.size()) return QByteArray();
    return FootballPrompts[size_t(FootballQuestion)];
}

// The ball sits 600 scaled units left of the big red player while Red holds it; in every other
// case, None included, it sits 1800 units right of the big blue player's left edge. The new left
// is also written into the Tag.
void frmSoccer::placeBigBall() {
    const double s = LayoutScale;
    const double left = BallSide == Side::Red ? pbtextbigred->Left() - 600 * s : pbtextbigblue->Left() + 1800 * s;
    pbtextbigball->setLeft(left);
    pbtextbigball->Tag = SetTagLeft(pbtextbigball->Tag, left);
}

// Draws the answer clock's hand pointing straight up: a vertical line from 780 up to 180 scaled
// units, at design x 10980 shifted by LayoutOffsetX. SetTagLineEnds takes both x values before
// both y values, unlike setEnds.
void frmSoccer::handToTop() {
    const double s = LayoutScale, x = LayoutOffsetX + 10980 * s;
    pbtextLine1->setEnds(x, 780 * s, x, 180 * s);
    pbtextLine1->Tag = SetTagLineEnds(pbtextLine1->Tag, x, x, 780 * s, 180 * s);
}

// Only the tip moves, and the scaled offset is added to where the tip already is, so successive
// offsets build on each other from tick to tick. handToTop is the only place that resets the hand.
void frmSoccer::moveHand(const football::Point& offset) {
    const double s = LayoutScale;
    const double x2 = pbtextLine1->X2() + offset.x * s, y2 = pbtextLine1->Y2() + offset.y * s;
    pbtextLine1->setEnds(pbtextLine1->X1(), pbtextLine1->Y1(), x2, y2);
    pbtextLine1->Tag = SetTagLineEnds(pbtextLine1->Tag, pbtextLine1->X1(), x2, pbtextLine1->Y1(), y2);
}

// Always walks all 12 slots, whatever FootballChoiceCount is. With pictures false, only the number
// and text labels change, and the covers and images keep their previous state.
void frmSoccer::enableSlots(bool on, bool pictures) {
    for (int i = 0; i < 12; ++i) {
        pbtextLabel3(i)->setEnabled(on);
        pbtextLabel2(i)->setEnabled(on);
        if (pictures) {
            pbtextLabel2Cover(i)->setEnabled(on);
            pbtextImage1(i)->setEnabled(on);
        }
    }
}

// All four controls of slot i are hidden, and each Tag records it, so the slot stays out of view
// until NewFootballQuestion shows it again.
void frmSoccer::hideSlot(int i) {
    for (Control* c : std::initializer_list<Control*>{pbtextLabel2(i), pbtextLabel3(i), pbtextLabel2Cover(i),
                                                      pbtextImage1(i)}) {
        c->setVisible(false);
        c->Tag = SetTagVisible(c->Tag, false);
    }
}

// The holder index is mirrored for the other side: holder 3 becomes 7, and 5 stays 5.
void frmSoccer::passToOtherSide() {
    BallSide = football::OtherSide(BallSide);
    placeBigBall();
    BallHolder = 10 - BallHolder;
}

// Left and top are read first so the label keeps its place. The text is then autosized on one bold
// line from 20 scaled points, shrunk to fit, and finally fixed to a 7815 by 495 box.
void frmSoccer::fitPrompt() {
    const double s = LayoutScale;
    const double left = pbtextLabel1->Left(), top = pbtextLabel1->Top();
    const double width = 7815 * s;
    pbtextLabel1->setFontBold(true);
    pbtextLabel1->setWordWrap(false);
    pbtextLabel1->setFontSize(basic::CInt(20 * s));
    pbtextLabel1->setAutoSize(true);
    // Never below the smallest size the fitting allows: a prompt too long
    // for any size stays readable.
    ShrinkLabelToWidthAtLeast(pbtextLabel1, pbtextLabel1->Caption(), width, FitFontFloor);
    pbtextLabel1->setAutoSize(false);
    pbtextLabel1->Move(left, top, width, 495 * s);
    panelRecord(pbtextLabel1, true);
}

// Rows start under slot 0's picture by default, under the Play button (plus 120) for KindCode 30,
// and under the left picture (plus 180) for KindCode 20. With s 1, t0 1440 and h 600, row 2 starts
// at 1440 + 2 × 720 = 2880.
void frmSoccer::fitTextSlots() {
    const double s = LayoutScale;
    const int n = FootballChoiceCount;
    double t0 = pbtextImage1(0)->Top();
    if (KindCode == 30) t0 = pbtextCommand2->Top() + pbtextCommand2->Height() + 120 * s;
    if (KindCode == 20) t0 = pbtextLeftPicImage->Top() + pbtextLeftPicImage->Height() + 180 * s;
    const int h = football::TextRowHeight(pbtextCommand7->Top(), t0, n, s);
    for (int i = 0; i < n; ++i) {
        Label* number = pbtextLabel3(i);
        Label* row = pbtextLabel2Cover(i);
        Label* text = pbtextLabel2(i);
        const double rowTop = t0 + i * (120 * s + h);
        row->setCaption(QByteArray());
        // The cover label is emptied and sent behind, so it serves as the row's background under
        // the text label.
        row->ZOrder(1);
        row->Move(number->Left(), rowTop, 5415 * s, h);
        text->setBackStyle(0);
        text->setAutoSize(true);
        text->setWordWrap(true);
        // Width is set before fitting so the word-wrapped text is measured at 5055. It is set
        // again after, because autosize may have changed it.
        text->setWidth(5055 * s);
        text->setLeft(number->Left() + number->Width() + 60 * s);
        text->setFontBold(true);
        // The fitting starts at 28 minus the choice count, scaled, so four choices start at 24
        // points. The text is then centred vertically in its row.
        text->setFontSize(FitFontToBox(text->Caption(), text->Width(), h, basic::CInt(s * (28 - n)), 1));
        text->setWidth(5055 * s);
        text->setTop(rowTop + (h - text->Height()) / 2);
        number->Move(number->Left(), rowTop, number->Width(), h);
        panelRecord(row, false);
        panelRecord(text, true);
        panelRecord(number, false);
    }
}

// Each picture slot gets a white frame label that reaches 120 scaled units past the picture on
// every side. A 255-square number sits on the frame's top-left corner, and the picture and number
// are raised above the frame.
void frmSoccer::layOutPictureSlots() {
    const double s = LayoutScale;
    const int n = FootballChoiceCount;
    const double available = pbtextCommand1->Top() - 1440 * s;
    for (int i = 0; i < n; ++i) {
        Image* pic = pbtextImage1(i);
        const football::Box b = football::PictureSlotBox(n, i, s, LayoutOffsetX, available, panelPictureDesign(i),
                                                         pbtextCommand2->Left(), pbtextCommand2->Width());
        pic->Move(b.left, b.top, b.width, b.height);
        Label* frame = pbtextLabel2(i);
        frame->setAutoSize(false);
        frame->setCaption(QByteArray());
        frame->setBackStyle(1);
        frame->setBackColor(LongToColor(0xFFFFFF));
        frame->Move(b.left - 120 * s, b.top - 120 * s, b.width + 240 * s, b.height + 240 * s);
        Label* number = pbtextLabel3(i);
        number->Move(frame->Left(), frame->Top(), 255 * s, 255 * s);
        pic->setVisible(true);
        pic->ZOrder(0);
        number->ZOrder(0);
        ShowPicture(pic, FootballChoices[size_t(i)]);
        panelRecord(pic, false);
        panelRecord(frame, false);
        panelRecord(number, false);
        pic->Tag = SetTagVisible(pic->Tag, true);
    }
}

// Copies the pitch difficulty labels' font sizes. The value goes where Label13 is, and its caption
// is placed 100 scaled units to its left.
void frmSoccer::placeDifficultyOnPanel() {
    const double s = LayoutScale;
    pbtextLabel12->setFontSize(Label12->FontSize());
    pbtextLabel13->setFontSize(Label13->FontSize());
    pbtextLabel12->setAutoSize(true);
    pbtextLabel13->setAutoSize(true);
    pbtextLabel13->Move(Label13->Left(), Label13->Top());
    pbtextLabel12->Move(pbtextLabel13->Left() - (pbtextLabel12->Width() + 100 * s), Label12->Top());
    panelRecord(pbtextLabel12, true);
    panelRecord(pbtextLabel13, true);
}

void frmSoccer::NewFootballQuestion() {
    const int itemCount = int(FootballAnswers.size());
    // Shows the panel for the next question. Order matters here: captions are set before fitPrompt
    // and fitTextSlots measure them, and the clock is armed before the panel is raised.
    FootballChoiceCount = football::ChoiceCountFor(itemCount);
    pbtext->setEnabled(true);
    pbtextHelpPic->setToolTipText(UI(80));
    ShowAsInterfaceText(pbtextHelpPic);
    pbtextCommand1->setCaption(LabelText(102));
    pbtextCommand7->setCaption(Command7->Caption());
    pbtextCommand2->setCaption(LabelText(191));
    for (Control* c : std::initializer_list<Control*>{pbtextCommand1, pbtextCommand7, pbtextCommand2})
        ShowAsLabel(c);

    FootballQuestion = Deck.NextQuestion();
    const football::Slots drawn = football::DrawSlots(FootballAnswers, FootballQuestion);
    FootballChoices = drawn.choices;

    // Every slot starts afresh: a slot hidden by the last question's wrong
    // answer comes back.
    for (int i = 0; i < 12; ++i) {
        const bool used = i < FootballChoiceCount;
        for (Control* c : std::initializer_list<Control*>{pbtextLabel2(i), pbtextLabel3(i)}) {
            c->setVisible(used);
            c->Tag = SetTagVisible(c->Tag, used);
        }
        // Cover rows serve only text answers. Images of used slots are left for layOutPictureSlots
        // to show.
        const bool row = used && KindCode != 1004;
        pbtextLabel2Cover(i)->setVisible(row);
        pbtextLabel2Cover(i)->Tag = SetTagVisible(pbtextLabel2Cover(i)->Tag, row);
        if (!used || KindCode != 1004) {
            pbtextImage1(i)->setVisible(false);
            pbtextImage1(i)->Tag = SetTagVisible(pbtextImage1(i)->Tag, false);
        }
    }

    const QByteArray prompt = FootballPrompts[size_t(FootballQuestion)];
    if (textPrompt()) {
        pbtextLabel1->setCaption(prompt);
    } else if (KindCode == 20) {
        ShowPicture(pbtextLeftPicImage, prompt);
    } else if (soundPrompt()) {
        pbtextCommand2->setVisible(true);
        pbtextCommand2->Tag = SetTagVisible(pbtextCommand2->Tag, true);
        pbtextLabel1->setVisible(false);
        pbtextLabel1->Tag = SetTagVisible(pbtextLabel1->Tag, false);
        // For sound prompts the Play button replaces the prompt label.
        PlayPrompt(prompt);
    }
    if (KindCode == 1004) layOutPictureSlots();
    for (int i = 0; i < FootballChoiceCount; ++i)
        if (KindCode != 1004) pbtextLabel2(i)->setCaption(FootballChoices[size_t(i)]);
    if (textPrompt()) fitPrompt();
    if (KindCode != 1004) fitTextSlots();

    if (MatchMode == "timedgame") {
        // Copies the pitch clock's text, or builds one from MatchTimeLeft when that text is still
        // empty.
        pbtextLabel11->setCaption(Label11->Caption().isEmpty() ? football::MatchClockText(MatchTimeLeft)
                                                               : Label11->Caption());
        pbtextLabel11->setVisible(true);
        pbtextLabel11->Tag = SetTagVisible(pbtextLabel11->Tag, true);
    }
    placeBigBall();
    pbtextLabel12->setCaption(LabelText(121));
    ShowAsLabel(pbtextLabel12);
    pbtextLabel13->setCaption(QByteArray::number(Difficulty));
    placeDifficultyOnPanel();
    handToTop();
    pbtextTimer1->setInterval(football::AnswerClockInterval(Difficulty));
    // For sound prompts the answer clock stays off here, and SoundEnded starts it once the sound
    // finishes.
    pbtextTimer1->setEnabled(!soundPrompt());
    PanelShown = true;
    // Step 0 makes the first tick enable the slots.
    AnswerClockStep = 0;
    pbtext->setBackColor(BackColor());
    // The panel is stretched over the whole form and raised to the top.
    pbtext->Move(0, 0, ScaleWidth(), ScaleHeight());
    pbtext->ZOrder(0);
    pbtext->setVisible(true);
    pbtext->Tag = SetTagVisible(pbtext->Tag, true);
}

// Step 0 enables the slots, and each step below TimeUpStep moves the hand. At TimeUpStep the ball
// passes, and the step becomes -1 so the increment brings it back to 0. For KindCode 30 the clock
// stops and the sound replays.
void frmSoccer::AnswerClockTick() {
    if (AnswerClockStep == 0) {
        enableSlots(true, true);
    } else if (AnswerClockStep < football::TimeUpStep) {
        moveHand(football::HandOffset(AnswerClockStep));
    } else {
        moveHand(football::HandOffset(football::TimeUpStep));
        passToOtherSide();
        AnswerClockStep = -1;
        if (KindCode == 30) {
            pbtextTimer1->setEnabled(false);
            PlayPrompt(promptSound());
        }
        // Disables only the number and text labels.
        enableSlots(false, false);
    }
    ++AnswerClockStep;
}

void frmSoccer::SlotClick(int i) {
    // Ignores clicks when the panel is hidden, the index is outside the drawn choices, or the slot
    // is disabled or hidden. Picture questions compare the stored choice; text questions compare
    // the label's caption.
    if (!PanelShown || i < 0 || i >= FootballChoiceCount) return;
    Control* target = KindCode == 1004 ? static_cast<Control*>(pbtextImage1(i)) : pbtextLabel2(i);
    if (!target->Enabled() || !target->Visible()) return;
    const QByteArray chosen = KindCode == 1004 ? FootballChoices[size_t(i)] : pbtextLabel2(i)->Caption();
    if (football::IsRightAnswer(chosen, FootballAnswers[size_t(FootballQuestion)])) {
        // On a right answer, the ball goes beside the holder on the pitch, Timer5 stops and the
        // panel closes.
        putBallBeside(BallSide, BallHolder);
        Timer5->setEnabled(false);
        CloseQuestionPanel();
        return;
    }
    // On a wrong answer, the ball passes, that slot is hidden, and the clock restarts from step 0
    // with the hand up. Sound prompts first disable the slots and replay, and SoundEnded resumes
    // the clock.
    passToOtherSide();
    hideSlot(i);
    pbtextTimer1->setEnabled(false);
    if (soundPrompt()) {
        enableSlots(false, true);
        PlayPrompt(promptSound());
    }
    AnswerClockStep = 0;
    handToTop();
    if (!soundPrompt()) pbtextTimer1->setEnabled(true);
}

void frmSoccer::PlayClick() {
    // A press during playback is ignored, so the sound is not restarted.
    if (MediaPlayer1->PlayState() == MediaPlayer::mpPlaying) return;
    PlayPrompt(promptSound());
}

void frmSoccer::SoundEnded() {
    // Restarts the answer clock only while the panel is shown and the clock is stopped.
    if (PanelShown && !pbtextTimer1->Enabled()) pbtextTimer1->setEnabled(true);
}

void frmSoccer::CloseQuestionPanel() {
    MediaPlayer1->Stop();
    // The null checks let this run before the panel's controls exist.
    if (pbtextTimer1) pbtextTimer1->setEnabled(false);
    if (!pbtext) return;
    pbtext->setVisible(false);
    pbtext->setEnabled(false);
    pbtext->Tag = SetTagVisible(pbtext->Tag, false);
    PanelShown = false;
}

void frmSoccer::PanelHelp() {
    // Both clocks stop while help is up. The help number is picked by KindCode and stored minus
    // 10000, and after each box self is checked, so a form deleted meanwhile is not touched.
    pbtextTimer1->setEnabled(false);
    Timer5->setEnabled(false);
    QPointer<frmSoccer> self(this);
    int english = 9854;
    if (KindCode == 20) english = 9828;
    else if (KindCode == 30) english = 9850;
    else if (KindCode == 1004) english = 9838;
    HelpText = english - 10000;
    HelpBox();
    if (!self) return;
    HelpText = 9842 - 10000;
    ShowOwnMessageBox(this, UI(478), UI(447), "Okay", " ", " ", " ", "");
    if (self) Restart();
}
