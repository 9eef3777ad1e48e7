/*
 * Builds and runs the two Space forms. The constructors place every control at design coordinates,
 * and Form_Load fills them from the loaded text, resets LayoutScale to 1 and fits font sizes. A
 * press turns the pointer into a caret index and passes it to the rules (SpaceGame for the single
 * box, SpaceLine per dialogue row), then redraws text and score. SpaceFormBase supplies the shared
 * title, counter, percentage and button frame. It also keeps the caret where a press left it
 * across the text box's own press and release handling. OnRelayout repeats the fitting at the
 * current LayoutScale.
 */
#include "wordgames/SpaceForms.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace wordgames {

namespace {
// All form colours pass through this wrapper of LongToColor.
QColor spaceColour(long v) { return LongToColor(v); }
constexpr long SpacePanelColour = 0xAF5F05;
} // namespace

// --- the command-button frame ----------------------------------------------------------

void ButtonFrameForm::buildButtonFrame(CommandButton* returnButton, CommandButton* restartButton, double helpLeft,
                                       double resizeLeft, double picturesTop, double mediaLeft, double mediaTop) {
    // Kept for cmdReturnButton and cmdRestartButton.
    returnButton_ = returnButton;
    restartButton_ = restartButton;
    buildCornerPictures({helpLeft, picturesTop}, {resizeLeft, picturesTop});
    buildMediaPlayer({mediaLeft, mediaTop});
    Timer1 = new Timer(this, "Timer1");   // no focus to keep: never enabled
    Timer2 = new Timer(this, "Timer2");
    attachPlacementTimer(Timer2);
    attachReturnButton(returnButton);
    attachRestartButton(restartButton);
}

// --- title, counter and percentage ---------------------------------------------------------

void SpaceFormBase::buildScoreBox(double titleTop, double counterTop, double percentTop, double boxTop,
                                  double buttonsTop) {
    // Shape3 is the box behind counter and percentage, added as index 0 of its control array.
    auto* box = new Shape(this, "Shape3", 0);
    box->Move(9960, boxTop, 1815, 1215);
    box->setFillStyle(0);
    box->setFillColor(spaceColour(0xE0E0E0));
    box->setBorderColor(spaceColour(0xE0E0E0));
    Shape3.add(box);
    Label3 = new Label(this, "Label3");
    Label3->Move(1200, titleTop, 6000, 855);
    Label3->setBackStyle(0);
    Label3->setFontSize(36);
    Label3->setForeColor(spaceColour(SpacePanelColour));
    // The title's width follows its caption; OnRelayout turns AutoSize on again.
    Label3->setAutoSize(true);
    Label5 = new Label(this, "Label5");
    Label5->Move(10080, counterTop, 1545, 330);
    Label2 = new Label(this, "Label2");
    Label2->Move(10200, percentTop, 1335, 615);
    // The counter and percentage share centred bold text and differ only in size: 11.25 and 24
    // points.
    for (Label* l : {Label5, Label2}) {
        l->setBackStyle(0);
        l->setAlignment(2);
        l->setFontBold(true);
        l->setFontSize(l == Label5 ? 11.25 : 24);
    }
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(7920, buttonsTop, 1335, 375);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(9360, buttonsTop, 1335, 375);
}

void SpaceFormBase::startScore() {
    // Only the found and click counts are reset. BreakTotal is kept, so callers set it before this
    // call.
    score.FoundCount = 0;
    score.ClickCount = 0;
    Label5->setCaption("0 " + LabelText(117) + " " + QByteArray::number(score.BreakTotal));
    Label2->setCaption("0%");
    const QByteArray mark(1, HiddenLetterMark);
    // The title caption is framed by HiddenLetterMark on each side.
    Label3->setCaption(mark + " " + LabelText(253) + " " + mark);
}

void SpaceFormBase::showScore() {
    // Once the score is finished, the counter shows the finished label instead of "found out of
    // total".
    Label5->setCaption(score.counterText(LabelText(117), LabelText(144)));
    Label2->setCaption(score.percentText());
}

// --- frmSpacedOut ------------------------------------------------------------------------

SpacedOutForm::SpacedOutForm() : SpaceFormBase(QStringLiteral("frmSpacedOut"), TextSource::MixGap) {
    setCaption("Space");
    Move(0, 0, 12000, 8714);
    setBackColor(spaceColour(0xFFFFFF));
    HelpText = -147;
    auto* panel = new Shape(this, "Shape1", 0);
    panel->Move(1200, 1680, 9495, 5175);
    panel->setFillStyle(0);
    panel->setFillColor(spaceColour(SpacePanelColour));
    panel->setBorderColor(spaceColour(SpacePanelColour));
    Shape1.add(panel);
    // Text1Label sits at the same place as Text1 but is narrower.
    Text1Label = new Label(this, "Text1Label");
    Text1Label->Move(1440, 1920, 8265, 4695);
    Text1Label->setBackColor(spaceColour(0x404000));
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->setBorderStyle(0);
    Text1->Move(1440, 1920, 9135, 4695);
    Text1->setBackColor(spaceColour(SpacePanelColour));
    Text1->setForeColor(spaceColour(0xFFFFFF));
    Text1->setFontSize(18);
    // The pointer position becomes a character index through CaretAt; watchPressCaret then
    // restores the caret the press chose on release.
    Text1->MouseDown = [this](int, int, double x, double y) { PressAt(Text1->CaretAt(x, y)); };
    watchPressCaret(Text1);
    // A hidden, wrapping, auto-sized label that fitText gives the same text and font, so its
    // height measures the text.
    invislabel = new Label(this, "invislabel");
    invislabel->Move(1440, 1440, 8865, 210);
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setVisible(false);
    // It measures the text box's running text, which shows a break at its
    // end as a line.
    invislabel->setSkipsOuterBlankLines(false);
    buildScoreBox(600, 360, 720, 240, 7200);
    buildButtonFrame(Command1, Command2, 7440, 6960, 7200, 1200, 7080);
}

void SpacedOutForm::Form_Load() {
    FrameLoadStart(253);
    // Words are taken from index 1 with this form's non-dialogue letter set. The game's score,
    // including its BreakTotal, is copied to the form before startScore zeroes the counts.
    game = SpaceGame(MixGapWords, MixGapWordCount, SpaceLetters(FileCharset(), false));
    score = game.score;
    Text1->setText(game.LetterText);
    startScore();
    // The media player is shown only when a sound name is set.
    MediaPlayer1->setVisible(!MixGapSoundName.isEmpty());
    if (!MixGapSoundName.isEmpty()) MediaPlayer1->setFileName(MixGapSoundPath);
    // Measured as far as the box could show: past a few thousand characters
    // the fit is at its floor whatever follows, and a huge word is not copied.
    measuredText_ = " ";
    // Index 0 of the word list is not used; the size check also stops at the end of the list if
    // the count is larger.
    for (int i = 1; i <= MixGapWordCount && size_t(i) < MixGapWords.size(); ++i) {
        if (measuredText_.size() >= codepage::MostShownChars) break;
        const QByteArray& word = MixGapWords[size_t(i)];
        measuredText_ += QByteArrayView(word).first(std::min(word.size(), codepage::MostShownChars));
        measuredText_ += ' ';
    }
    // The first fit is done at design scale.
    LayoutScale = 1;
    fitText();
    FrameLoadEnd(false);
}

void SpacedOutForm::fitText() {
    const double s = LayoutScale;
    // The starting size depends on the word count and is scaled and floored before fitting to the
    // box.
    const int start = RunningTextStartSize(MixGapWordCount);
    double size = FitLongTextToBox(measuredText_, Text1->Width(), Text1->Height(), std::floor(s * start), 0);
    // The size never goes below 18 points at scale 1, whatever the fit returns.
    if (size < 18 * s) size = 18 * s;
    Text1->setFontSize(size);
    invislabel->setFontSize(size);
    // Line-break markers become real breaks, so the label wraps as the box shows the text.
    invislabel->setCaption(QByteArray(measuredText_).replace("|vbCrLf|", "\r\n"));
    // When the text fills less than 80% of the box, the box moves down by a third of the spare
    // height and loses half of it. A 4695-high box with 3000 of text gets 1695 spare, moves 565
    // down and becomes 3847.5 high.
    if (0.8 * Text1->Height() > invislabel->Height()) {
        const double spare = Text1->Height() - invislabel->Height();
        Text1->Move(Text1->Left(), Text1->Top() + spare / 3, Text1->Width(), Text1->Height() - spare / 2);
    }
}

void SpacedOutForm::OnRelayout() {
    Label3->setAutoSize(true);
    // The box is reset to the panel inset before fitting, so the shift made in fitText does not
    // build up over relayouts.
    Text1->setTop(Shape1(0)->Top() + 240 * LayoutScale);
    Text1->setHeight(Shape1(0)->Height() - 480 * LayoutScale);
    fitText();
}

void SpacedOutForm::PressAt(int caret) {
    // Form and game scores are kept in step both ways around the press.
    game.score = score;
    const SpaceGame::PressResult r = game.press(caret);
    // An uncounted press (finished game) changes neither text nor score.
    if (!r.counted) return;
    score = game.score;
    if (r.inserted > 0) Text1->setText(game.LetterText);
    else if (Text1->Text() != game.LetterText) Text1->setText(game.LetterText);
    // r.caret is just after any text put back.
    placeCaretAfterPress(Text1, r.caret);
    showScore();
}

void SpaceFormBase::placeCaretAfterPress(TextBox* box, int caret) {
    // Remembered for the release handler in watchPressCaret.
    pressedBox_ = box;
    pressedCaret_ = caret;
    box->setSelStart(caret);
}

void SpaceFormBase::watchPressCaret(TextBox* box) {
    // Only the box that had the press reacts, and the stored caret is applied twice.
    box->MouseUp = [this, box](int, int, double, double) {
        if (pressedBox_ != box) return;
        box->setSelStart(pressedCaret_);
        // and again after the box's own handling of the release
        QTimer::singleShot(0, box, [this, box] {
            // pressedBox_ is a QPointer and the timer is tied to box, so a destroyed box is never
            // touched here.
            if (pressedBox_ == box) box->setSelStart(pressedCaret_);
            pressedBox_ = nullptr;
        });
    };
}

// --- frmDialSpace ------------------------------------------------------------------------

DialSpaceForm::DialSpaceForm() : SpaceFormBase(QStringLiteral("frmDialSpace"), TextSource::Dialogue) {
    setCaption("Space");
    Move(0, 0, 12000, 8714);
    setBackColor(spaceColour(0xFFFFFF));
    HelpText = -147;
    auto* frame = new Shape(this, "Shape1", 0);
    frame->Move(1200, 1440, 9495, 5655);
    frame->setFillStyle(0);
    frame->setFillColor(spaceColour(SpacePanelColour));
    frame->setBorderColor(spaceColour(SpacePanelColour));
    Shape1.add(frame);
    Label8 = new Label(this, "Label8");
    Label8->Move(1320, 1440, 9255, 5535);
    Label8->setBackColor(spaceColour(SpacePanelColour));
    // At least 7 rows, and enough for the longer of the two speakers' line lists.
    rowCount_ = std::max({7, DialogueLineCountA, DialogueLineCountB});
    for (int i = 0; i < rowCount_; ++i) {
        for (bool a : {true, false}) {
            // Rows are 720 apart, and B's box is 360 below A's, so the two interleave: A0 at 1680,
            // B0 at 2040, A1 at 2400.
            const double top = (a ? 1680 : 2040) + 720 * i;
            auto* box = new TextBox(this, a ? "Text1" : "Text2", i);
            box->setLocked(true);
            box->setBorderStyle(0);
            box->Move(1560, top, 8985, 375);
            box->setBackColor(spaceColour(SpacePanelColour));
            box->setForeColor(spaceColour(0xFFFFFF));
            box->setFontSize(15.75);
            // Speaker, row index and caret are captured per box.
            box->MouseDown = [this, a, i, box](int, int, double x, double y) { PressAt(a, i, box->CaretAt(x, y)); };
            watchPressCaret(box);
            // The "-" mark sits left of each box; row sizing and stacking use its height.
            auto* mark = new Label(this, a ? "Label6" : "Label7", i);
            mark->Move(1320, top, 255, 375);
            mark->setCaption("-");
            mark->setAlignment(2);
            mark->setBackColor(spaceColour(0x404000));
            mark->setForeColor(spaceColour(0xFFFFFF));
            mark->setFontSize(14.25);
            (a ? Text1 : Text2).add(box);
            (a ? Label6 : Label7).add(mark);
        }
    }
    buildScoreBox(480, 240, 600, 120, 7440);
    buildButtonFrame(Command1, Command2, 7440, 6960, 7440, 1200, 7320);
}

void DialSpaceForm::Form_Load() {
    FrameLoadStart(253);
    // The media player is shown only when the dialogue has a sound path.
    MediaPlayer1->setVisible(!DialogueSoundPath.isEmpty());
    if (!DialogueSoundPath.isEmpty()) MediaPlayer1->setFileName(DialogueSoundPath);
    const QByteArray letters = SpaceLetters(FileCharset(), true);
    // Lines and score are rebuilt from empty on each load.
    linesA.clear();
    linesB.clear();
    score = SpaceScore();
    for (int i = 0; i < rowCount_; ++i) {
        // Rows past a speaker's line count are hidden and get no SpaceLine, so linesA and linesB
        // index only visible rows.
        const bool shownA = i < DialogueLineCountA, shownB = i < DialogueLineCountB;
        Text1(i)->setVisible(shownA);
        Label6(i)->setVisible(shownA);
        Text2(i)->setVisible(shownB);
        Label7(i)->setVisible(shownB);
        if (shownA) linesA.emplace_back(DialogueLinesA[size_t(i)], letters);
        if (shownB) linesB.emplace_back(DialogueLinesB[size_t(i)], letters);
    }
    for (size_t i = 0; i < linesA.size(); ++i) {
        Text1(int(i))->setText(linesA[i].text);
        // BreakTotal is the sum over both speakers and is set before startScore, which keeps it.
        score.BreakTotal += linesA[i].breakCount();
    }
    for (size_t i = 0; i < linesB.size(); ++i) {
        Text2(int(i))->setText(linesB[i].text);
        score.BreakTotal += linesB[i].breakCount();
    }
    startScore();
    LayoutScale = 1;
    // Sizing starts from 24 points at design scale.
    sizeAndStackRows(24);
    FrameLoadEnd(true);
}

void DialSpaceForm::centreBoxOnMark(TextBox* box, Label* mark) {
    // Centres the box vertically on its mark: a 375-high mark and a 315-high box put the box 30
    // below the mark's top.
    box->setTop(mark->Top() + (mark->Height() - box->Height()) / 2);
}

void DialSpaceForm::sizeAndStackRows(double startSize) {
    const double s = LayoutScale;
    std::vector<SpaceRowSize> rows;
    std::vector<std::pair<TextBox*, Label*>> controls;
    // Rows are gathered as A then B, and controls are in the same order, so rows[k] belongs to
    // controls[k].
    for (size_t i = 0; i < linesA.size(); ++i) controls.push_back({Text1(int(i)), Label6(int(i))});
    for (size_t i = 0; i < linesB.size(); ++i) controls.push_back({Text2(int(i)), Label7(int(i))});
    for (auto [box, mark] : controls) {
        SpaceRowSize r;
        r.text = box->Text();
        r.markHeight = mark->Height();
        rows.push_back(r);
    }
    // SizeSpaceRows fills each row's size, box height and mark height to fit Label8's height and
    // returns the sum of mark heights.
    const double total = SizeSpaceRows(FontsMeasure(), rows, startSize, s, Label8->Height());
    for (size_t k = 0; k < rows.size(); ++k) {
        auto [box, mark] = controls[k];
        box->setFontBold(false);
        box->setFontSize(rows[k].size);
        box->setHeight(rows[k].boxHeight);
        mark->setHeight(rows[k].markHeight);
        box->setWidth(8985 * s);
    }
    // The stack is centred in Label8 and laid out in DialogueRunningOrder, each row starting where
    // the previous mark ends.
    double top = std::round(Label8->Top() + (Label8->Height() - total) / 2);
    for (const DialogueLineRef& ref : DialogueRunningOrder(int(linesA.size()), int(linesB.size()))) {
        TextBox* box = ref.speakerA ? Text1(ref.index) : Text2(ref.index);
        Label* mark = ref.speakerA ? Label6(ref.index) : Label7(ref.index);
        mark->setTop(top);
        centreBoxOnMark(box, mark);
        top += mark->Height();
        // The new place, size and font size are recorded in each control's Tag.
        for (Control* c : std::initializer_list<Control*>{box, mark}) {
            c->Tag = SetTagLeftTop(c->Tag, c->Left(), c->Top());
            c->Tag = SetTagSize(c->Tag, c->Width(), c->Height());
            c->Tag = SetTagFontSize(c->Tag, c->FontSize());
        }
    }
}

void DialSpaceForm::OnRelayout() {
    Label3->setAutoSize(true);
    double largest = 1;
    // Sizing restarts from the largest font size any visible row now has (at least 1), not from
    // 24.
    for (size_t i = 0; i < linesA.size(); ++i) largest = std::max(largest, Text1(int(i))->FontSize());
    for (size_t i = 0; i < linesB.size(); ++i) largest = std::max(largest, Text2(int(i))->FontSize());
    sizeAndStackRows(largest);
}

void DialSpaceForm::PressAt(bool speakerA, int line, int caret) {
    std::vector<SpaceLine>& lines = speakerA ? linesA : linesB;
    // A press on a row index with no line is ignored.
    if (line < 0 || line >= int(lines.size())) return;
    SpaceLine& l = lines[size_t(line)];
    const int put = l.press(caret);
    // A negative result means the line is complete: not counted. Zero counts as a click only; a
    // positive result is the number of characters put back and also counts as found.
    if (put < 0) return;
    ++score.ClickCount;
    if (put > 0) ++score.FoundCount;
    TextBox* box = speakerA ? Text1(line) : Text2(line);
    Label* mark = speakerA ? Label6(line) : Label7(line);
    box->setText(l.text);
    SpaceRowSize row;
    row.text = l.text;
    // The refit starts from the row's current size and may only shrink it to fit the row width.
    row.size = box->FontSize();
    RefitSpaceRow(FontsMeasure(), row, LayoutScale);
    box->setFontSize(row.size);
    box->setHeight(row.boxHeight);
    // Re-centred on its mark, which keeps its height, so the other rows do not move.
    centreBoxOnMark(box, mark);
    // The caret goes after the inserted text, clamped to the line's length.
    placeCaretAfterPress(box, std::min(caret + put, int(l.text.size())));
    // Only top, height and font size change here, so only those are updated in the Tag.
    box->Tag = SetTagTop(box->Tag, box->Top());
    box->Tag = SetTagHeight(box->Tag, box->Height());
    box->Tag = SetTagFontSize(box->Tag, box->FontSize());
    showScore();
}

} // namespace wordgames
