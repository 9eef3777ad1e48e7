/*
 * Builds and maintains the layout shared by the gap-section exercise forms. buildCommon creates
 * the band, the white box, the locked text, the labels, the player, help, resize, Restart and
 * Return, and setUpRecording and setUpInstruction then adjust that layout for each exercise.
 * Marked holds the gap text: showMarkedText copies it into Text1, SelectCurrentGap selects
 * CurrentItem's gap in it, GapAtSelection maps a selection back to a gap, and FillMarker rewrites
 * a gap and shows the text again. relayoutCommon restores the band and the white box after a
 * scaled relayout.
 */
#include "mixgap/SectionGapForm.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include <QPalette>
#include <QPlainTextEdit>

SectionGapForm::SectionGapForm(const QString& name) : ExerciseFrameForm(name) {
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
}

void SectionGapForm::buildCommon(const QColor& formColour, const QColor& bandColour, double backLeft,
                                 double backWidth, double text1Height, double instructTop) {
    setBackColor(formColour);
    Move(0, 0, 12000, 8714);
    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(0, 720, 12000, 6615);
    Shape1->setBackStyle(1);
    Shape1->setBorderStyle(0);
    Shape1->setBackColor(bandColour);
    text1back = new Shape(this, "text1back");
    // The white box is 120 taller than the text, which starts 60 lower at 1020, so there is a 60
    // margin above and below. The text also starts 240 further right and is 240 narrower, so both
    // end at backLeft + backWidth.
    text1back->Move(backLeft, 960, backWidth, text1Height + 120);
    text1back->setBackStyle(1);
    text1back->setBorderStyle(0);
    text1back->setBackColor(RGB(255, 255, 255));
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setBorderStyle(0);
    Text1->Move(backLeft + 240, 1020, backWidth - 240, text1Height);
    Text1->setFontSize(14.25);
    Text1->setForeColor(RGB(64, 64, 64));
    Text1->setBackColor(RGB(255, 255, 255));
    Text1->setLocked(true);
    // With HideSelection off, the selection survives losing the focus, and the palette below keeps
    // its active colours.
    Text1->HideSelection = false;
    if (QPlainTextEdit* e = Text1->plainEdit()) {
        // The current gap stays marked while the focus is in a row.
        QPalette p = e->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        e->setPalette(p);
    }
    instructlabel = new Label(this, "instructlabel");
    instructlabel->Move(backLeft, instructTop, backWidth, 255);
    instructlabel->setBackStyle(0);
    instructlabel->setForeColor(RGB(255, 255, 255));
    instructlabel->setFontSize(8.25);
    // The label stays hidden until setUpInstruction receives a non-blank instruction.
    instructlabel->setVisible(false);
    scorelabel = new Label(this, "scorelabel");
    scorelabel->Move(600, 240, 3255, 495);
    scorelabel->setBackStyle(0);
    scorelabel->setForeColor(RGB(255, 255, 255));
    scorelabel->setFontSize(15.75);
    Label5 = new Label(this, "Label5");
    Label5->Move(3480, 240, 7815, 495);
    Label5->setBackStyle(0);
    Label5->setForeColor(RGB(255, 255, 255));
    Label5->setFontSize(15.75);
    Label5->setAlignment(1);
    buildPlayer(600, 7440);
    buildHelpAndResize({9600, 7560, 9120, 7560, true, FrontResizePicture});
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(7800, 7560, 1215, 375);
    attachRestartButton(Command4);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(10080, 7560, 1215, 375);
    attachReturnButton(Command3);
    buildPlacementTimer();
}

void SectionGapForm::setUpRecording(bool shown) {
    // The player is shown only when the section asks for it and a sound name is set; every other
    // case hides it again.
    if (shown && !MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
}

void SectionGapForm::setUpInstruction(const QByteArray& instruction, double rise, double shrink,
                                      const Control* below) {
    if (basic::Trim(instruction).isEmpty()) return;
    instructlabel->setCaption(instruction);
    instructlabel->setTop(instructlabel->Top() - rise);
    instructlabel->setVisible(true);
    // The text and its box shrink by the same amount, so the box keeps its 120 extra height.
    Text1->setHeight(Text1->Height() - shrink);
    text1back->setHeight(text1back->Height() - shrink);
    // Lines of a field are made smaller until they stand above the rows.
    FitLinesAtEveryLayout(instructlabel, below->Top());
}

void SectionGapForm::showMarkedText() { Text1->setText(Marked.text); }

void SectionGapForm::SelectCurrentGap() {
    if (Marked.count() == 0) return;
    // Marked's selection start is 0-based while brackets are 1-based. For an open marker whose "["
    // is at 1-based 5, the selection starts at 0-based 5 and covers the 8 characters "nn......".
    Text1->setSelStart(Marked.selStart(CurrentItem));
    Text1->setSelLength(Marked.selLength(CurrentItem));
}

int SectionGapForm::GapAtSelection() const { return Marked.hit(Text1->SelStart(), Text1->SelLength()); }

void SectionGapForm::FillMarker(int gap, const QByteArray& tag, const QByteArray& answer) {
    // fill ignores a gap number that is out of range or already filled, but the text is still
    // shown again.
    Marked.fill(gap, tag, answer);
    showMarkedText();
}

void SectionGapForm::relayoutCommon() {
    MediaPlayer1->setTop(Command3->Top());
    // After Text1 has moved or been resized, these lines restore the 60 and 120 margins from
    // buildCommon, scaled by LayoutScale.
    text1back->setTop(Text1->Top() - 60 * LayoutScale);
    text1back->setHeight(Text1->Height() + 120 * LayoutScale);
    Shape1->setLeft(0);
    Shape1->setWidth(Width());
    Shape1->ZOrder(1);
}

