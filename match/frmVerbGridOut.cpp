/*
 * Runs a two-player game on the grid: a player picks a free cell and types that cell's answer; a
 * right answer claims the cell, and a wrong one passes the turn. GridGame game_ holds the rules
 * (free cells, claims, scores, the current player, the target and game over), while the form
 * handles display and typing. Noughts and crosses swaps a picked 3 × 3 part into the module grid,
 * and Form_Unload puts the saved grid back. Five counters first shows a chooser for the target.
 * The order is build in the constructor, Form_Load, Start_Click (direct or from the chooser), then
 * CellClick, OK_Click, and Timer1_Timer or passTurn for each turn.
 */
#include "match/frmVerbGridOut.h"
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <algorithm>

using namespace gridgame;

namespace {
const QColor GridFormColour = RGB(220, 58, 12);
const QColor GridBandColour = RGB(240, 90, 47);
const QColor GridHeadColour = RGB(252, 213, 201);
const QColor GridGrey = RGB(64, 64, 64);
const QColor GridWhite = RGB(255, 255, 255);
const QColor GridYellow = RGB(255, 255, 0);
const QColor GridXColour = RGB(33, 126, 154);
const QColor GridOColour = RGB(98, 133, 24);
// Own tag for a claimed cell; freeCell writes "-1" instead.
const char* const Done = "Done";

// Out-of-range indexes give an empty array, so short heading or cell lists show blanks.
QByteArray at(const TextList& l, int i) { return i >= 0 && i < int(l.size()) ? l[size_t(i)] : QByteArray(); }
}

frmVerbGridOut::frmVerbGridOut() : ActivityForm(QStringLiteral("frmVerbGridOut")) { build(); }

void frmVerbGridOut::build() {
    setCaption("Grid game");
    Move(0, 0, 12000, 8714);
    setBackColor(GridFormColour);
    // Lets Form_KeyDown catch Enter whichever control has the focus.
    KeyPreview = true;

    Shape4 = new Shape(this, "Shape4");
    Shape4->Move(0, 960, 12000, 6255);
    Shape4->setBackStyle(1);
    Shape4->setBackColor(GridBandColour);
    Shape4->setBorderStyle(0);

    Label13 = new Label(this, "Label13");
    Label13->Move(120, 8000, 300, 200);
    Label13->setBackColor(GridHeadColour);
    Label13->setVisible(false);

    // Columns are 1590 apart here; layoutBoard moves every heading to the game's column pitch.
    for (int c = 0; c < MaxColumns; ++c) {
        auto* bg = new Label(this, "Label7", c);
        bg->Move(3300 + c * 1590, 1080, 1545, 405);
        Label7.add(bg);
        auto* head = new Label(this, "TopLabel", c);
        head->Move(3330 + c * 1590, 1080, 1500, 405);
        head->setBackStyle(0);
        head->setFontBold(true);
        head->setForeColor(GridGrey);
        TopLabel.add(head);
    }
    for (int r = 0; r < MaxRows; ++r) {
        auto* bg = new Label(this, "Label8", r);
        bg->Move(600, 1530 + r * 450, 2655, 405);
        Label8.add(bg);
        auto* head = new Label(this, "LeftLabel", r);
        head->Move(630, 1530 + r * 450, 2595, 405);
        head->setBackStyle(0);
        head->setFontBold(true);
        head->setForeColor(GridGrey);
        LeftLabel.add(head);
    }
    // Each column has its own cell array named Label1, Label2… indexed by row, so Cells is column
    // first; cell() swaps the order.
    for (int c = 0; c < MaxColumns; ++c) {
        const QString name = QStringLiteral("Label%1").arg(c + 1);
        for (int r = 0; r < MaxRows; ++r) {
            auto* cellLabel = new Label(this, name, r);
            cellLabel->Move(3360 + c * 1590, 1530 + r * 450, 1545, 405);
            cellLabel->setBackColor(GridWhite);
            cellLabel->setBorderStyle(1);
            Cells[size_t(c)].add(cellLabel);
        }
        // Only row 0 of each column's captions exists now; Form_Load loads the rest.
        auto* caption = new Label(this, name + "Text", 0);
        caption->Move(3400 + c * 1590, 1560, 400, 285);
        caption->setFontSize(10);
        caption->setFontBold(true);
        caption->setForeColor(GridGrey);
        CellTexts[size_t(c)].add(caption);
    }

    // Index 1 is X and 2 is O; player numbers index Label30, Shape2, Label50 and the counters
    // directly.
    for (int p = 1; p <= 2; ++p) {
        auto* sym = new Label(this, "Label30", p);
        sym->Move(p == 1 ? 3300 : 4140, 120, 735, 735);
        sym->setCaption(p == 1 ? "X" : "O");
        sym->setAlignment(2);
        sym->setFontSize(32.25);
        sym->setFontBold(true);
        Label30.add(sym);
        auto* swatch = new Shape(this, "Shape2", p);
        // The swatch stays hidden; highlightSymbols reads its colour as the player's colour.
        swatch->Move(p == 1 ? 2400 : 2700, 8000, 200, 200);
        swatch->setBackStyle(1);
        swatch->setBackColor(p == 1 ? GridXColour : GridOColour);
        swatch->setVisible(false);
        Shape2.add(swatch);
        auto* score = new Label(this, "Label50", p);
        score->Move(p == 1 ? 2220 : 5100, 600, 855, 300);
        score->setCaption(p == 1 ? "X = 0" : "O = 0");
        score->setAlignment(1);
        score->setBackStyle(0);
        score->setFontSize(12);
        score->setFontBold(true);
        score->setForeColor(GridWhite);
        if (p == 2) score->setAlignment(0);
        Label50.add(score);
        ControlArray<Label>& counters = p == 1 ? Labelp1 : Labelp2;
        // Counter 1 is made here; Start_Click loads counters 2–5 in five-counter games.
        auto* counter = new Label(this, p == 1 ? "Labelp1" : "Labelp2", 1);
        counter->Move(0, 0, 200, 285);
        counter->setCaption("1");
        counter->setBackStyle(0);
        counter->setAutoSize(true);
        counter->setFontSize(12);
        counter->setFontBold(true);
        counter->setForeColor(GridYellow);
        counter->setVisible(false);
        counters.add(counter);
    }
    Label12 = new Label(this, "Label12");
    Label12->Move(600, 600, 2775, 300);
    Label12->setBackStyle(0);
    Label12->setFontSize(12);
    Label12->setFontBold(true);
    Label12->setForeColor(GridWhite);
    Label12->setVisible(false);

    // The chooser of five counters.
    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(0, 960, 12000, 6255);
    Shape1->setBackStyle(1);
    Shape1->setBackColor(GridBandColour);
    Shape1->setBorderStyle(0);
    Shape1->setVisible(false);
    Label23 = new Label(this, "Label23");
    Label23->Move(1200, 2940, 6000, 400);
    Label23->setBackStyle(0);
    Label23->setAutoSize(true);
    Label23->setFontSize(14);
    Label23->setFontBold(true);
    Label23->setForeColor(GridWhite);
    Label23->setVisible(false);
    Command6 = new CommandButton(this, "Command6");
    Command6->Move(7400, 2940, 375, 375);
    Command6->setCaption("<");
    Command6->setVisible(false);
    Label67 = new Label(this, "Label67");
    Label67->Move(7835, 2940, 495, 375);
    Label67->setAlignment(2);
    Label67->setBackStyle(0);
    Label67->setFontSize(14);
    Label67->setFontBold(true);
    Label67->setForeColor(GridWhite);
    Label67->setVisible(false);
    Command7 = new CommandButton(this, "Command7");
    Command7->Move(8390, 2940, 375, 375);
    Command7->setCaption(">");
    Command7->setVisible(false);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(5280, 4080, 1455, 495);
    Command3->setVisible(false);

    // The typing strip, answer box, OK and the accent buttons.
    Label6 = new Label(this, "Label6");
    Label6->Move(600, 7440, 9135, 495);
    Label6->setBackColor(GridWhite);
    Label6->setBorderStyle(1);
    Label6->setFontBold(true);
    Label6->setVisible(false);
    Text1 = new TextBox(this, "Text1");
    Text1->Move(720, 7440, 8775, 390);
    Text1->setBorderStyle(0);
    Text1->setFontSize(18);
    Text1->setFontBold(true);
    Text1->setVisible(false);
    Label9 = new Label(this, "Label9");
    Label9->Move(720, 7440, 8775, 390);
    Label9->setFontBold(true);
    Label9->setAutoSize(true);
    Label9->setVisible(false);
    // Button 0 stays hidden and serves as the anchor: buildAccentButtons places buttons 1… from
    // its position.
    auto* acc0 = new CommandButton(this, "accbutton", 0);
    acc0->Move(9840, 7440, 375, 495);
    acc0->setVisible(false);
    accbutton.add(acc0);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(9240, 7440, 495, 495);
    Command2->setCaption("OK");
    Command2->setVisible(false);
    // A 30 × 30 button that takes the focus after an answer; its click runs OK_Click like the OK
    // button.
    Command5 = new CommandButton(this, "Command5");
    Command5->Move(10455, 7725, 30, 30);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(10440, 7290, 1215, 375);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10440, 7710, 1215, 375);
    HelpPic = new Image(this, "HelpPic");
    HelpPic->setStretch(true);
    HelpPic->Move(9960, 7290, 375, 375);
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic = new Image(this, "ResizePic");
    ResizePic->setStretch(true);
    ResizePic->Move(9960, 7710, 375, 375);
    ResizePic->setPicture(exercisepictures::Resize());
    Line1 = new ::Line(this, "Line1");
    Line1->setBorderWidth(6);
    Line1->setBorderColor(RGB(255, 255, 255));
    Line1->setVisible(false);
    Timer1 = new Timer(this, "Timer1");
    // 500 ms pause after a right answer before the strip clears and the turn passes.
    Timer1->setInterval(500);
    Timer1->setEnabled(false);
    Timer2 = new Timer(this, "Timer2");

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command4);
    attachReturnButton(Command1);
    attachPlacementTimer(Timer2);
    attachCaptionButton(Command3, 122);
    setFrontRule(FrontRule::Fixed, "frmVGFront");

    Timer1->TimerEvent = [this] { Timer1_Timer(); };
    Command2->Click = [this] { OK_Click(); };
    Command5->Click = [this] { OK_Click(); };
    Command3->Click = [this] { Start_Click(); };
    Command6->Click = [this] { TargetDown_Click(); };
    Command7->Click = [this] { TargetUp_Click(); };
    Text1->Change = [this] { Text1_Change(); };
    for (int c = 0; c < MaxColumns; ++c)
        for (int r = 0; r < MaxRows; ++r) Cells[size_t(c)](r)->Click = [this, r, c] { CellClick(r, c); };
    // Only row 0 captions exist yet; Form_Load wires the click of rows above 0 after loading them.
    CellTexts[0](0)->Click = [this] { CellTextClick(0, 0); };
    for (int c = 1; c < MaxColumns; ++c) CellTexts[size_t(c)](0)->Click = [this, c] { CellTextClick(0, c); };
}

Label* frmVerbGridOut::cell(int row, int column) const { return Cells[size_t(column)](row); }
Label* frmVerbGridOut::cellText(int row, int column) const { return CellTexts[size_t(column)](row); }

QByteArray frmVerbGridOut::cellAnswer(int row, int column) const {
    // A display position maps to a file position through RowOrder and ColumnOrder; with RowOrder
    // {2, 0, 1}, display row 0 asks file row 2.
    const int fr = RowOrder[size_t(row)], fc = ColumnOrder[size_t(column)];
    // A bad column is covered by at(), which returns empty.
    if (fr < 0 || fr >= int(GridCells.size())) return QByteArray();
    // A teacher's Enter before or after a cell's text is no letter of the
    // answer: it takes no accent button and is not asked for.
    return WithoutOuterBlankLines(at(GridCells[size_t(fr)], fc));
}

std::vector<Timer*> frmVerbGridOut::GameTimers() const { return {Timer1}; }

// --- load ------------------------------------------------------------------------------

void frmVerbGridOut::Form_Load() {
    const Mode mode = modeFromCode(GridGameMode);
    // Noughts and crosses needs a 3 x 3 part of the grid.
    std::array<int, 3> pickedRows{}, pickedColumns{};
    // Without a usable 3 × 3 part the activity is declined and nothing else loads.
    if (mode == Mode::Oxo && !pickOxoPart(GridRows, GridColumns, pickedRows, pickedColumns)) {
        declined_ = true;
        ShowOwnMessageBox(Forms::find(QStringLiteral("frmVGFront")), UI(940), "Quillomat", "Okay", " ", " ", " ", "");
        DeclineActivity(UI(940));
        return;
    }

    // 0 means the mark size is not yet measured; markCell measures it once.
    MarkFontSize = 0;
    for (int c = 0; c < MaxColumns; ++c) {
        for (int r = 0; r < MaxRows; ++r) {
            cell(r, c)->setBorderStyle(0);
            Label* caption = CellTexts[size_t(c)].Load(r);
            // Row 0 captions were wired in build.
            if (r > 0) caption->Click = [this, r, c] { CellTextClick(r, c); };
            caption->setBackStyle(0);
            caption->setVisible(true);
            caption->ZOrder(0);
        }
    }
    for (int r = 0; r < MaxRows; ++r) cell(r, 0)->setLeft(BoardLeft);

    const int label = mode == Mode::ThreeInRow ? 328 : mode == Mode::FiveCounters ? 327 : 329;
    HelpText = mode == Mode::ThreeInRow ? -114 : mode == Mode::FiveCounters ? -113 : -112;
    FrameLoadStart(label);
    for (int p = 1; p <= 2; ++p) {
        Label30(p)->setForeColor(GridFormColour);
        Label30(p)->setBackColor(GridBandColour);
        Label50(p)->setVisible(false);
    }
    SelectedColumn = -1;

    if (mode == Mode::Oxo) {
        // The full grid is saved before the 3 × 3 pick overwrites it; Form_Unload restores it
        // while gridReplaced_ is set.
        savedRows_ = GridRows;
        savedColumns_ = GridColumns;
        savedCells_ = GridCells;
        savedRowHeads_ = GridRowHeads;
        savedColumnHeads_ = GridColumnHeads;
        gridReplaced_ = true;
        GridRows = 3;
        GridColumns = 3;
        for (int i = 0; i < 3; ++i) {
            GridRowHeads[size_t(i)] = at(savedRowHeads_, pickedRows[size_t(i)]);
            GridColumnHeads[size_t(i)] = at(savedColumnHeads_, pickedColumns[size_t(i)]);
            for (int k = 0; k < 3; ++k)
                GridCells[size_t(i)][size_t(k)] = at(savedCells_[size_t(pickedRows[size_t(i)])], pickedColumns[size_t(k)]);
        }
    }
    // Sizes are held to the board's capacity.
    const int rows = std::clamp(GridRows, 0, MaxRows);
    const int columns = std::clamp(GridColumns, 0, MaxColumns);
    game_ = GridGame(mode, rows, columns);
    game_.setTarget(LinesToWin);

    // Captions of rows past the game's rows are hidden.
    for (int r = rows; r < MaxRows; ++r)
        for (int c = 0; c < MaxColumns; ++c) cellText(r, c)->setVisible(false);
    for (int c = 0; c < MaxColumns; ++c) {
        for (int r = 0; r < MaxRows; ++r) {
            cell(r, c)->setCaption("");
            cell(r, c)->setAlignment(0);
            cell(r, c)->Tag.clear();
        }
    }
    for (int r = 0; r < MaxRows; ++r) Label8(r)->Move(600, Label8(r)->Top(), 2655);

    // Display orders of rows and columns.
    for (int i = 0; i < MaxRows; ++i) RowOrder[size_t(i)] = i;
    for (int i = 0; i < MaxColumns; ++i) ColumnOrder[size_t(i)] = i;
    // A value of -1 shuffles the rows; any other value keeps file order, and the same holds for
    // columns below.
    if (GridShuffleRows == -1) {
        const std::vector<int> o = randomOrder(rows);
        for (int i = 0; i < rows; ++i) RowOrder[size_t(i)] = o[size_t(i)];
    }
    if (GridShuffleColumns == -1) {
        const std::vector<int> o = randomOrder(columns);
        for (int i = 0; i < columns; ++i) ColumnOrder[size_t(i)] = o[size_t(i)];
    }

    // The board is laid out at scale 1.
    LayoutScale = 1;
    layoutBoard();
    buildAccentButtons();

    Label67->setCaption(QByteArray::number(LinesToWin));
    // Five counters waits for the chooser's Start; the other modes start straight away.
    if (mode == Mode::FiveCounters) showChooser();
    else Start_Click();

    for (CommandButton* b : {Command1, Command4, Command3}) FitButtonCaption(b);
    Shape4->Move(0, Shape4->Top(), Width());
    Shape4->ZOrder(1);
    FrameLoadEnd(true);
}

void frmVerbGridOut::fitHead(Label* text, Label* background) {
    const double s = LayoutScale;
    // The font is fitted to the background less 120 × s in width and to its full height.
    text->setFontSize(FitFontToBox(text->Caption(), background->Width() - 120 * s, background->Height(), 16 * s, 1));
    text->setWordWrap(true);
    text->setAutoSize(true);
    // With a 2655-wide background at s = 1 the text is 2595 wide at left + 30, matching the 630 /
    // 2595 of build.
    text->setWidth(background->Width() - 60 * s);
    text->setLeft(background->Left() + 30 * s);
    text->setTop(background->Top() + (background->Height() - text->Height()) / 2);
}

void frmVerbGridOut::centreCaption(Label* caption, Label* cellLabel) {
    caption->setWordWrap(false);
    caption->setAutoSize(true);
    caption->Move(cellLabel->Left() + (cellLabel->Width() - caption->Width()) / 2,
                  cellLabel->Top() + (cellLabel->Height() - caption->Height()) / 2);
}

void frmVerbGridOut::layoutBoard() {
    const int R = game_.rows(), C = game_.columns();
    const int pc = columnPitch(C), pr = rowPitch(R);
    const QColor headColour = Label13->BackColor();
    for (int c = 0; c < MaxColumns; ++c) {
        const bool shown = c < C;
        const double left = BoardLeft + c * pc;
        // Every box is 45 smaller than its pitch, which leaves a 45 gap.
        Label7(c)->Move(left, HeadTop, pc - 45, pr - 45);
        Label7(c)->setBackColor(headColour);
        TopLabel(c)->setForeColor(GridGrey);
        Label7(c)->setVisible(shown);
        TopLabel(c)->setVisible(shown);
        for (int r = 0; r < MaxRows; ++r) {
            // Row r of cells sits r + 1 pitches below HeadTop, because the headings take the first
            // pitch.
            cell(r, c)->Move(left, HeadTop + (r + 1) * pr, pc - 45, pr - 45);
            const bool cellShown = shown && r < R;
            cell(r, c)->setVisible(cellShown);
            cellText(r, c)->setVisible(cellShown);
            cell(r, c)->setForeColor(GridGrey);
            cellText(r, c)->setForeColor(GridGrey);
        }
    }
    for (int r = 0; r < MaxRows; ++r) {
        const bool shown = r < R;
        Label8(r)->Move(600, HeadTop + (r + 1) * pr, 2655, pr - 45);
        Label8(r)->setBackColor(headColour);
        LeftLabel(r)->setForeColor(GridGrey);
        Label8(r)->setVisible(shown);
        LeftLabel(r)->setVisible(shown);
    }
    for (int r = 0; r < R; ++r) {
        // Headings follow the display order, so they match cellAnswer's mapping.
        LeftLabel(r)->setCaption(at(GridRowHeads, RowOrder[size_t(r)]));
        fitHead(LeftLabel(r), Label8(r));
    }
    for (int c = 0; c < C; ++c) {
        TopLabel(c)->setCaption(at(GridColumnHeads, ColumnOrder[size_t(c)]));
        fitHead(TopLabel(c), Label7(c));
    }
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C; ++c) {
            Label* caption = cellText(r, c);
            caption->setCaption(QByteArray::number(cellNumber(r, c, C)));
            caption->setFontSize(10);
            centreCaption(caption, cell(r, c));
        }
    }
}

void frmVerbGridOut::buildAccentButtons() {
    std::vector<QByteArray> cells;
    for (int c = 0; c < game_.columns(); ++c)
        for (int r = 0; r < game_.rows(); ++r) cells.push_back(cellAnswer(r, c));
    AccentLetters = accentLetters(cells, FileCharset());
    // Every letter gets a button; the answer box keeps room for typing.
    CommandButton* last = accbutton(0);
    // The room left of the anchor once the box keeps MinTypingWidth plus 240, OK's width and a 120
    // gap; with the build's values (box 720, OK 495) this is 8265 − MinTypingWidth.
    const double room = last->Left() - (Text1->Left() + MinTypingWidth + 240 + Command2->Width() + 120);
    const AccentButtonLayout layout =
        accentButtonLayout(int(AccentLetters.size()), last->Left(), last->Top(), last->Width(), last->Height(), room);
    // Tracks the leftmost accent button so OK and the box end left of all of them.
    double leftmost = last->Left();
    for (int k = 1; k <= layout.count; ++k) {
        CommandButton* b = accbutton.Load(k);
        b->Move(layout.lefts[size_t(k - 1)], layout.tops[size_t(k - 1)], layout.width, layout.height);
        b->setCaption(AccentLetters[k - 1]);
        b->setFontCharset(FileCharset());
        b->setFontBold(true);
        b->setFontSize(layout.fontSize);
        b->setVisible(true);
        b->TabStop = false;
        b->Click = [this, k] { accbutton_Click(k); };
        leftmost = std::min(leftmost, b->Left());
    }
    // With leftmost 9000: OK at 9000 − 120 − 495 = 8385, box width 8385 − 240 − 720 = 7425, and
    // strip 7665.
    Command2->setLeft(leftmost - 120 - Command2->Width());
    Text1->setWidth(Command2->Left() - 240 - Text1->Left());
    Label6->setWidth(Text1->Width() + 240);
    Label9->setWidth(Text1->Width());
}



// --- the chooser and Start -------------------------------------------------------------------

void frmVerbGridOut::placeChooserLine() {
    const double gap = 120 * LayoutScale;
    const double total = Label23->Width() + gap + Command6->Width() + Label67->Width() + Command7->Width();
    // The whole line of text, arrows and number is centred on the form.
    const double left = (ScaleWidth() - total) / 2;
    Label23->setLeft(left);
    Command6->setLeft(Label23->Left() + Label23->Width() + gap);
    Label67->setLeft(Command6->Left() + Command6->Width());
    Command7->setLeft(Label67->Left() + Label67->Width());
}

void frmVerbGridOut::showChooser() {
    Shape1->Move(Shape4->Left(), Shape4->Top(), Shape4->Width(), Shape4->Height());
    Shape1->setVisible(true);
    Shape1->ZOrder(0);
    Label23->setCaption(LabelText(104) + " - " + LabelText(327) + " - " + LabelText(258));
    ShowAsLabel(Label23);
    // The chooser always opens at 5.
    LinesToWin = 5;
    game_.setTarget(LinesToWin);
    Label67->setCaption(QByteArray::number(LinesToWin));
    placeChooserLine();
    // Shown and brought above the chooser band.
    for (Control* c : std::initializer_list<Control*>{Label23, Command6, Label67, Command7, Command3}) {
        c->setVisible(true);
        c->ZOrder(0);
    }
}

void frmVerbGridOut::TargetDown_Click() {
    LinesToWin = targetDown(LinesToWin);
    Label67->setCaption(QByteArray::number(LinesToWin));
    Command3->setVisible(true);
    // Changing the target records the five-counter mode in GridGameMode.
    GridGameMode = "5counters";
    game_.setTarget(LinesToWin);
}

void frmVerbGridOut::TargetUp_Click() {
    LinesToWin = targetUp(LinesToWin);
    Label67->setCaption(QByteArray::number(LinesToWin));
    Command3->setVisible(true);
    GridGameMode = "5counters";
    game_.setTarget(LinesToWin);
}

void frmVerbGridOut::dimSymbols() {
    for (int p = 1; p <= 2; ++p) {
        Label30(p)->setBackColor(GridBandColour);
        Label30(p)->setForeColor(GridFormColour);
    }
}

void frmVerbGridOut::highlightSymbols(int current) {
    dimSymbols();
    CurrentPlayer = current;
    // The player's colour comes from the hidden swatch.
    CurrentPlayerColor = Shape2(current)->BackColor();
    Label30(current)->setBackColor(GridWhite);
    Label30(current)->setForeColor(CurrentPlayerColor);
}

bool frmVerbGridOut::symbolHighlighted() const {
    // Dimmed symbols have the form colour as foreground, so this is true once a player's symbol is
    // lit, from Start on.
    return Label30(1)->ForeColor() != BackColor() || Label30(2)->ForeColor() != BackColor();
}

void frmVerbGridOut::Start_Click() {
    for (Control* c : std::initializer_list<Control*>{Shape1, Label23, Command6, Label67, Command7, Command3})
        c->setVisible(false);
    // The first player is 1 or 2 at random.
    const int first = basic::Rnd() < 0.5 ? 1 : 2;
    // The target is set again, since the chooser may have changed it.
    game_.setTarget(LinesToWin);
    game_.start(first);
    highlightSymbols(first);
    if (game_.mode() != Mode::Oxo) {
        Label50(1)->setVisible(true);
        Label50(2)->setVisible(true);
    }
    if (game_.mode() == Mode::FiveCounters) {
        for (ControlArray<Label>* counters : {&Labelp1, &Labelp2}) {
            // Counters 2–5 are loaded hidden; placeCounters shows them on claimed cells.
            for (int k = 2; k <= 5; ++k) {
                Label* l = counters->Load(k);
                l->setCaption(QByteArray::number(k));
                l->setVisible(false);
            }
        }
        Label12->setCaption(LabelText(258) + QByteArray::number(LinesToWin));
        ShowAsLabel(Label12);
        TextMeasure& m = FontsMeasure();
        m.setBold(true);
        const double start = Label12->FontSize();
        // Takes the first size, counting down from the label's own, whose caption fits in 90% of
        // the label's width.
        const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, 1), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, Label12->Caption(), 0.9 * Label12->Width());
        });
        Label12->setFontSize(size);
        Label12->setVisible(true);
    }
}

// --- selecting and typing -----------------------------------------------------------------------

void frmVerbGridOut::centreBoxOnStrip() {
    Text1->setTop(Label6->Top() + (Label6->Height() - Text1->Height()) / 2);
    // The top is kept in the tag for later relayouts.
    Text1->Tag = SetTagTop(Text1->Tag, Text1->Top());
}

void frmVerbGridOut::CellClick(int row, int column) {
    // Ignored while the chooser shows, during the pause after a right answer, or once the game is
    // over.
    if (Shape1->Visible() || Timer1->Enabled() || game_.over()) return;
    if (row < 0 || row >= game_.rows() || column < 0 || column >= game_.columns()) return;
    if (!game_.isFree({row, column})) return;
    // Clears the yellow from other free cells; claimed cells keep their player colour.
    for (int c = 0; c < game_.columns(); ++c)
        for (int r = 0; r < game_.rows(); ++r)
            if (game_.isFree({r, c})) cell(r, c)->setBackColor(GridWhite);
    cell(row, column)->setBackColor(GridYellow);
    SelectedColumn = column;
    SelectedRow = row;
    centreBoxOnStrip();
    Label6->setVisible(true);
    Text1->setVisible(true);
    Command2->setVisible(true);
    Text1->SetFocus();
    // Puts the caret at the end, so a kept beginning can be typed on.
    Text1->setSelStart(static_cast<int>(Text1->Text().size()));
}

void frmVerbGridOut::CellTextClick(int row, int column) {
    // Caption clicks count only once a symbol is lit, from Start on.
    if (symbolHighlighted()) CellClick(row, column);
}

void frmVerbGridOut::Text1_Change() {
    const double s = LayoutScale;
    TextMeasure& m = FontsMeasure();
    m.setBold(true);
    const double size = FirstFittingSize(16 * s, 1, StepsWhileAbove(16 * s, 1, 1), [&](double v) {
        m.setSize(v);
        // The text must fit the box less 500 × s: 8775 − 500 = 8275 at s = 1.
        return !WiderThan(m, Text1->Text(), Text1->Width() - 500 * s);
    });
    Label9->setFontSize(size);
    // An empty box is measured with "X", so its height stays one line.
    Label9->setCaption(Text1->Text().isEmpty() ? QByteArray("X") : Text1->Text());
    Text1->setFontSize(size);
    // The box takes its height from the auto-sized Label9.
    Text1->setHeight(Label9->Height());
    centreBoxOnStrip();
    Label9->setTop(Text1->Top());
}

void frmVerbGridOut::accbutton_Click(int k) {
    // k counts from 1: button k inserts AccentLetters[k − 1].
    if (!Text1->Visible() || k < 1 || k > AccentLetters.size()) return;
    const QByteArray letter = AccentLetters[k - 1];
    const QByteArray text = Text1->Text();
    const int pos = std::clamp(Text1->SelStart(), 0, int(text.size()));
    const int len = std::clamp(Text1->SelLength(), 0, int(text.size()) - pos);
    // Replaces the selection: "cafe" with SelStart 3, SelLength 1 and letter "é" gives "caf" + "é"
    // and puts the caret after it.
    Text1->setText(text.left(pos) + letter + text.mid(pos + len));
    Text1->SetFocus();
    Text1->setSelStart(pos + int(letter.size()));
    Text1->setSelLength(0);
}

void frmVerbGridOut::Form_KeyDown(int& keyCode, int) {
    // Only Enter (13) is handled.
    if (keyCode != 13) return;
    // Enter on Restart, Return, Start or an accent button presses that button.
    if (auto* b = qobject_cast<CommandButton*>(ActiveControl()); b && b != Command2 && b != Command5) return;
    // Clearing the key code consumes the Enter before the answer is checked.
    keyCode = 0;
    OK_Click();
}

// --- the answer check ------------------------------------------------------------------------------

void frmVerbGridOut::markCell(Label* caption, Label* cellLabel) {
    const double s = LayoutScale;
    caption->setCaption(Label30(CurrentPlayer)->Caption());
    // Measured once per load: the first size from 48 × s whose height fits the cell less 60 × s,
    // stored divided by s; at s = 1.5 a fit of 54 is stored as 36.
    if (MarkFontSize == 0) {
        TextMeasure& m = FontsMeasure();
        m.setBold(true);
        const double size = FirstFittingSize(48 * s, 1, StepsWhileAbove(48 * s, 1, 1), [&](double v) {
            m.setSize(v);
            return !(m.height(caption->Caption()) > cellLabel->Height() - 60 * s);
        });
        MarkFontSize = size / s;
    }
    caption->setFontSize(s * MarkFontSize);
    // Size and position go into the tag for relayouts.
    caption->Tag = SetTagFontSize(caption->Tag, caption->FontSize());
    caption->setForeColor(GridWhite);
    centreCaption(caption, cellLabel);
    caption->Tag = SetTagLeftTop(caption->Tag, caption->Left(), caption->Top());
}

void frmVerbGridOut::freeCell(Cell c) {
    const double s = LayoutScale;
    Label* cellLabel = cell(c.row, c.column);
    // "-1" marks the cell free again, and its number caption comes back.
    cellLabel->Tag = SetOwnTag(cellLabel->Tag, "-1");
    cellLabel->setBackColor(GridWhite);
    Label* caption = cellText(c.row, c.column);
    caption->setCaption(QByteArray::number(cellNumber(c.row, c.column, game_.columns())));
    caption->setFontSize(10 * s);
    caption->Tag = SetTagFontSize(caption->Tag, caption->FontSize());
    caption->setForeColor(GridGrey);
    centreCaption(caption, cellLabel);
    caption->Tag = SetTagLeftTop(caption->Tag, caption->Left(), caption->Top());
}

void frmVerbGridOut::placeCounters(int player) {
    const double s = LayoutScale;
    ControlArray<Label>& counters = player == 1 ? Labelp1 : Labelp2;
    for (int k = 1; k <= 5; ++k) {
        const Cell c = game_.counterCell(player, k);
        Label* l = counters(k);
        // Skips counters not loaded and counters with no valid cell.
        if (!l || !c.valid()) continue;
        Label* under = cell(c.row, c.column);
        // A counter sits 30 × s inside its cell's top-left corner.
        l->Move(under->Left() + 30 * s, under->Top() + 30 * s);
        l->Tag = SetTagLeftTop(l->Tag, l->Left(), l->Top());
        l->setVisible(true);
        l->ZOrder(0);
    }
}

void frmVerbGridOut::drawOxoLine(const QByteArray& kind, int takenRow) {
    // The line ends come from the cells' current boxes through the callback.
    const LineEnds e = oxoLineEnds(kind, takenRow, [this](int r, int c) {
        Label* l = cell(r, c);
        return CellBox{l->Left(), l->Top(), l->Width(), l->Height()};
    });
    Line1->setEnds(e.x1, e.y1, e.x2, e.y2);
    // The tag takes both x values first and then both y values.
    Line1->Tag = SetTagLineEnds(Line1->Tag, e.x1, e.x2, e.y1, e.y2);
    Line1->setVisible(true);
}

void frmVerbGridOut::endGame() {
    // Every cell is disabled, hidden ones included, and the symbols are dimmed.
    for (int c = 0; c < MaxColumns; ++c)
        for (int r = 0; r < MaxRows; ++r) cell(r, c)->setEnabled(false);
    Command2->setEnabled(false);
    dimSymbols();
    ShowOwnLabelMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
}

void frmVerbGridOut::passTurn() {
    game_.passTurn();
    highlightSymbols(game_.currentPlayer());
}

void frmVerbGridOut::OK_Click() {
    // Needs a selected cell and a game not yet over.
    if (SelectedColumn < 0 || game_.over()) return;
    const double s = LayoutScale;
    const int row = SelectedRow, column = SelectedColumn;
    const QByteArray answer = cellAnswer(row, column);
    const QByteArray typed = Text1->Text();
    if (answerIsRight(answer, typed, FileCharset())) {
        // A right answer is shown in the strip, without its frame, in place of the box.
        Label6->setCaption(basic::Trim(answer));
        Label6->setFontSize(Text1->FontSize());
        Label6->setForeColor(GridWhite);
        Label6->setBackStyle(0);
        Label6->setBorderStyle(0);
        Label6->setTop(Command2->Top());
        Label6->Tag = SetTagFontSize(SetTagTop(Label6->Tag, Label6->Top()), Label6->FontSize());
        Text1->setVisible(false);
        Text1->setFontSize(16 * s);

        const GridGame::Claim claim = game_.claim({row, column});
        // A claim can free another cell, which gets its number back before the new mark is drawn.
        if (claim.freed.valid()) freeCell(claim.freed);
        Label* cellLabel = cell(row, column);
        cellLabel->setBackColor(CurrentPlayerColor);
        markCell(cellText(row, column), cellLabel);
        cellLabel->Tag = SetOwnTag(cellLabel->Tag, Done);
        if (game_.mode() == Mode::FiveCounters) placeCounters(CurrentPlayer);
        SelectedColumn = -1;
        // The last SetFocus runs only if the form still exists by then.
        QPointer<frmVerbGridOut> self(this);
        if (game_.mode() == Mode::Oxo) {
            if (!claim.oxoLine.isEmpty()) drawOxoLine(claim.oxoLine, row);
        } else {
            Label50(CurrentPlayer)->setCaption(Label30(CurrentPlayer)->Caption() + " = " +
                                               QByteArray::number(game_.score(CurrentPlayer)));
        }
        // At game over there is no pause and no passed turn.
        if (claim.gameOver) {
            Command5->SetFocus();
            endGame();
            return;
        }
        // Otherwise Timer1_Timer clears the strip and passes the turn after the pause.
        Timer1->setEnabled(true);
        if (self) Command5->SetFocus();
        return;
    }

    // A wrong answer keeps its right beginning for the other player.
    const QByteArray kept = keptBeginning(typed, answer, FileCharset());
    // With nothing kept, the box is emptied, the selection is dropped and every free cell, the
    // selected one too, turns white again.
    if (kept.isEmpty()) {
        Text1->setText("");
        for (int c = 0; c < game_.columns(); ++c)
            for (int r = 0; r < game_.rows(); ++r)
                if (game_.isFree({r, c})) cell(r, c)->setBackColor(GridWhite);
        Command5->SetFocus();
        SelectedColumn = -1;
    } else {
        // The kept beginning stays in the box with the same cell still selected for the other
        // player.
        Text1->setText(kept);
        Text1->SetFocus();
        Text1->setSelStart(static_cast<int>(kept.size()));
    }
    // The box goes back to 16 × s and is refitted to its new text before the turn passes.
    Text1->setFontSize(16 * s);
    Text1_Change();
    passTurn();
    // The strip is hidden only when the selection was dropped.
    if (SelectedColumn == -1) {
        Text1->setVisible(false);
        Label6->setVisible(false);
    }
}

void frmVerbGridOut::Timer1_Timer() {
    // Fires once, since it disables itself, and puts the strip back to its empty framed look
    // before the turn passes.
    Text1->setText("");
    Label6->setCaption("");
    Label6->setVisible(false);
    Label6->setBackStyle(1);
    Label6->setBorderStyle(1);
    Label6->setForeColor(GridGrey);
    Label6->setTop(Command2->Top());
    Label6->Tag = SetTagTop(Label6->Tag, Label6->Top());
    centreBoxOnStrip();
    Command2->setVisible(false);
    Timer1->setEnabled(false);
    passTurn();
}

// --- relayout and unload ----------------------------------------------------------------------------------

void frmVerbGridOut::OnRelayout() {
    // Headings are refitted and cell captions recentred at the new scale.
    for (int r = 0; r < game_.rows(); ++r) fitHead(LeftLabel(r), Label8(r));
    for (int c = 0; c < game_.columns(); ++c) fitHead(TopLabel(c), Label7(c));
    Label23->setAutoSize(true);
    Label23->setLeft(Command6->Left() - Label23->Width() - 120 * LayoutScale);
    Shape4->Move(0, Shape4->Top(), Width());
    Shape4->ZOrder(1);
    if (Shape1->Visible()) Shape1->Move(0, Shape4->Top(), Width(), Shape4->Height());
    for (int c = 0; c < game_.columns(); ++c)
        for (int r = 0; r < game_.rows(); ++r) centreCaption(cellText(r, c), cell(r, c));
    // BackStyle 1 is the strip's typing look, which build and Timer1_Timer set and a right answer
    // clears; only then is it realigned.
    if (Label6->BackStyle() == 1) {
        Label6->setTop(Command2->Top());
        centreBoxOnStrip();
    }
    Text1_Change();
}

void frmVerbGridOut::Form_Unload(int& cancel) {
    (void)cancel;
    // Puts back the grid saved for noughts and crosses; cancel is not used.
    if (gridReplaced_) {
        GridRows = savedRows_;
        GridColumns = savedColumns_;
        GridCells = savedCells_;
        GridRowHeads = savedRowHeads_;
        GridColumnHeads = savedColumnHeads_;
        gridReplaced_ = false;
    }
}
