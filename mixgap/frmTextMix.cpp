#include "mixgap/frmTextMix.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/TextFitting.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

namespace {
const QColor TextMixFormColour = RGB(0, 128, 128);
// The instruction shrinks to fit one line, but never below this; then it wraps.
constexpr double TextMixInstructionFloor = 8;
constexpr double TextMixInstructionSize = 12;

// A text box whose text was dragged out of it keeps its auto-scroll timer
// running, since the drag took the button's release; each tick then starts
// a new drag as if the button were still held, and the window stops taking
// input. Once no button is down, the timer's tick is turned into the release
// the box missed.
class TextMixDragGuard : public QObject {
public:
    explicit TextMixDragGuard(QPlainTextEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::Timer &&
            QGuiApplication::mouseButtons() == Qt::NoButton && !releasing_) {
            releasing_ = true;
            QWidget* view = edit_->viewport();
            const QPointF at = view->mapFromGlobal(QCursor::pos());
            QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &release);
            releasing_ = false;
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit* edit_;
    bool releasing_ = false;
};

} // namespace

frmTextMix::frmTextMix() : ExerciseFrameForm("frmTextMix") {
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    HelpText = -141;
    Move(0, 0, 12000, 8714);
    setBackColor(TextMixFormColour);

    const QRectF frames[2] = {{480, 600, 10935, 3015}, {480, 4080, 10935, 3015}};
    for (int i = 0; i < 2; ++i) {
        auto* s = new Shape(this, "Shape1", i);
        s->Move(frames[i].left(), frames[i].top(), frames[i].width(), frames[i].height());
        s->setBackStyle(1);
        s->setBorderStyle(0);
        s->setBackColor(RGB(255, 255, 160));
        Shape1.add(s);
    }
    for (int i = 0; i < 2; ++i) {
        TextBox* t = new TextBox(this, i == 0 ? "Text2" : "Text1");
        t->setMultiLine(true);
        t->setScrollBars(2);
        t->Move(600, i == 0 ? 720 : 4200, 10695, 2775);
        t->setFontSize(15.75);
        if (QPlainTextEdit* edit = t->plainEdit()) edit->installEventFilter(new TextMixDragGuard(edit));
        (i == 0 ? Text2 : Text1) = t;
    }
    Label5 = new Label(this, "Label5");
    Label5->Move(600, 3660, 10695, 330);
    Label5->setBackStyle(0);
    Label5->setAutoSize(true);
    Label5->setForeColor(RGB(255, 255, 255));
    Label5->setFontBold(true);
    Label5->setFontSize(TextMixInstructionSize);
    // A teacher's Enter before or after the text adds no line to it.
    Label5->setSkipsOuterBlankLines(true);

    buildPlayer(600, 7320);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(5160, 7440, 1335, 495);
    attachAccentsButton(Command1);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(6600, 7440, 1335, 495);
    Command2->Click = [this] { Command2_Click(); };
    attachCaptionButton(Command2, 101);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(8880, 7440, 1095, 495);
    attachRestartButton(Command3);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(10080, 7440, 1215, 495);
    attachReturnButton(Command4);
    buildHelpAndResize({4560, 7500, 4080, 7500, true});
    buildPlacementTimer();
}

void frmTextMix::Form_Load() {
    FrameLoadStart(211);
    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
    // The lists grow with the text: no fixed limit on the cut words.
    QList<QByteArray> text;
    const int n = std::min<int>(MixGapWordCount, int(MixGapWords.size()) - 1);
    for (int i = 1; i <= n; ++i) text << MixGapWords[size_t(i)];
    Words = rebuild::TextMixRawWords(text);
    PlayWords.clear();
    for (const QByteArray& w : Words.raw) PlayWords << rebuild::WithoutMarks(w);

    ShuffledWordOrigins = rebuild::DealSlots(WordCount());
    ShuffledWords.clear();
    for (int slot = 0; slot < WordCount(); ++slot) ShuffledWords << PlayWords[ShuffledWordOrigins[size_t(slot)]];
    MixedListText = rebuild::TextMixList(ShuffledWords);
    Text1->setText(MixedListText);
    Text2->setText(QByteArray());
    RightCount = 0;

    Label5->setCaption(MixInstruction);
    fitInstruction();
    FrameLoadEnd(false);
}

void frmTextMix::fitInstruction() {
    const double s = LayoutScale;
    Label5->setWordWrap(false);
    Label5->setAutoSize(true);
    // Fitted afresh from its own size at every layout, not from the size an
    // earlier fitting left, which full screen and back would only shrink.
    Label5->setFontSize(TextMixInstructionSize * s);
    // Measured as the text is, not as a label held to an earlier box shows
    // it: at a relayout the line may fit again.
    ShrinkLabelToWidthAtLeast(Label5, Label5->Caption(), Text1->Width(), TextMixInstructionFloor * s);
    if (Label5->Clipped()) {
        // At the floor: wrap within the box's width.
        Label5->setWordWrap(true);
        Label5->setWidth(Text1->Width());
        Label5->setAutoSize(true);
        // No further down than the word list's box.
        HoldLabelToBox(Label5, Text1->Width(), Text1->Top() - Label5->Top());
    } else if (const double room = Shape1(1)->Top() - Label5->Top(); Label5->Height() > room) {
        // An instruction of several lines (a field may hold line breaks) is
        // made smaller until they fit above the word list's frame.
        Label5->setFontSize(
            FitFontToBox(WithoutOuterBlankLines(Label5->Caption()), Text1->Width(), room, Label5->FontSize(), 1));
    }
    Label5->Tag = SetTagFontSize(Label5->Tag, Label5->FontSize());
}

void frmTextMix::OnRelayout() {
    Label5->setAutoSize(true);
    fitInstruction();
}

int frmTextMix::Command2_Click() {
    const rebuild::TextMixResult r =
        rebuild::TextMixCheck(rebuild::ReadTypedWords(Text2->Text()), PlayWords, Words);
    RightCount = r.right;
    QPointer<frmTextMix> self(this);
    if (RightCount == WordCount()) {
        Text2->setText(r.upper);
        Text1->setText("   ");
        ShowOwnMessageBox(this, LabelText(140) + ' ' + LabelText(149), "", "Okay", " ", " ", " ", "");
    } else if (RightCount == 0) {
        ShowOwnMessageBox(this, LabelText(208), "", "Okay", " ", " ", " ", "");
        if (!self) return 0;
        Text2->setText(QByteArray());
        Text1->setText(MixedListText + "   ");
    } else {
        ShowOwnMessageBox(this, QByteArray::number(RightCount) + LabelText(209), "", "Okay", " ", " ", " ", "");
        if (!self) return RightCount;
        Text2->setText(r.upper);
        Text1->setText(rebuild::TextMixRemaining(ShuffledWords, ShuffledWordOrigins, RightCount));
    }
    if (!self) return RightCount;
    Text2->setSelStart(10000);
    Text2->SetFocus();
    return RightCount;
}
