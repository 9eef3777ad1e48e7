/*
 * Builds and runs the front page of a sound-match file on top of FrontPage. The constructor adds
 * three preview rows (frame, answer label, Play button), a hidden player and the voice recorder.
 * cleanUpItems makes sure every item has a sound, pointing empty paths at a placeholder file.
 * setUpPreview, relayoutPreview and VScroll1_Change lay out and refill the rows for the items from
 * PreviewTop on. Command4_Click highlights a row and loads its item's sound. beforeTiles must save
 * the row colours first, since every row highlight and scroll restores them from
 * PreviewRowColours.
 */
#include "match/frmSoundFront.h"
#include "shell/TextFitting.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/PlayerConfig.h"
#include "shell/StartupTexts.h"
#include <QFile>

using namespace fronts;

frmSoundFront::frmSoundFront() : FrontPage("frmSoundFront", FrontKind::Sound) {
    SteppedLayout = true;
    setFrontColors(RGB(118, 62, 160), RGB(86, 40, 122));
    Shape3->Move(240, 840, 5655, 1095);
    Label6->Move(360, 930, 5415, 495);
    Text2->Move(360, 1380, 5415, 495);
    // Rows 0 and 2 share a colour and row 1 has its own; beforeTiles saves these so highlights can
    // be undone.
    const QColor frames[3] = {RGB(255, 248, 214), RGB(232, 222, 248), RGB(255, 248, 214)};
    for (int i = 0; i < 3; ++i) {
        Shape* f = new Shape(this, "Label4Shape", i);
        // Rows are 360 apart: row 2 starts at 840 + 720 = 1560.
        f->Move(6900, 840 + 360 * i, 4380, 375);
        f->setBackStyle(1);
        f->setBackColor(frames[i]);
        f->setBorderColor(RGB(170, 150, 200));
        Label4Shape.add(f);
    }
    for (int i = 0; i < 3; ++i) {
        Label* l = new Label(this, "Label4", i);
        l->Move(6840, 840 + 360 * i, 4575, 375);
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setFontSize(9.75);
        l->setAlignment(2);
        l->setForeColor(RGB(24, 44, 84));
        Label4.add(l);
        CommandButton* b = new CommandButton(this, "Command4", i);
        b->Move(6000, 840 + 360 * i, 855, 345);
        b->setFontBold(true);
        // The button passes its row, not its item; Command4_Click adds PreviewTop.
        b->Click = [this, i] { Command4_Click(i); };
        Command4.add(b);
    }
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(2220, 7620, 2295, 375);
    MediaPlayer1->setVisible(false);
    Recorder = new VoiceRecorder(this, 8400, 8880, 7620);
}

void frmSoundFront::beforeTiles() {
    // Colours are read back from the frames before any row is turned yellow.
    for (int i = 0; i < 3; ++i) PreviewRowColours[i] = Label4Shape(i)->BackColor();
}

void frmSoundFront::previewToolTips(const QByteArray& tip) {
    for (int i = 0; i < 3; ++i) {
        Command4(i)->setToolTipText(tip);
        Label4(i)->setToolTipText(tip);
    }
}

void frmSoundFront::setOwnCaptions() {
    Recorder->LoadTexts();
    for (int i = 0; i < 3; ++i) {
        Command4(i)->setCaption(LabelText(191));
        ShowAsLabel(Command4(i));
    }
}

// The leading :: calls the global function of this name, which the member would otherwise hide.
void frmSoundFront::LoadDataIntoFile(int DataName, const QByteArray& FileName) {
    ::LoadDataIntoFile(DataName, FileName);
}

void frmSoundFront::cleanUpItems() {
    // A negative item count is taken as zero.
    const size_t n = size_t(ItemCount > 0 ? ItemCount : 0);
    EnsureEntries(SoundPaths, n);
    EnsureEntries(SoundNames, n);
    EnsureEntries(AnswerItems, n);
    bool missing = false;
    // The placeholder file is written at most once, and only when some sound path is empty.
    for (size_t i = 0; i < n; ++i) missing = missing || SoundPaths[i].isEmpty();
    if (missing) {
        TempSoundFile = PlaceholderFilePath("tempsound.wav");
        LoadDataIntoFile(500, TempSoundFile);
    }
    for (size_t i = 0; i < n; ++i) {
        if (SoundPaths[i].isEmpty()) {
            // Empty paths point at the placeholder, so every Play button has a file to load.
            SoundPaths[i] = TempSoundFile;
            SoundNames[i] = "tempsound.wav";
        }
        AnswerItems.showAsItem(i);
    }
}

int frmSoundFront::rowsInUse() const { return PreviewRowsShown(kind_, ItemCount); }

double frmSoundFront::stripRight() const { return Shape4(0)->Left() + Shape4(0)->Width(); }

void frmSoundFront::fitRow(int row) {
    // The item is PreviewTop + row; with PreviewTop 4, row 2 shows item 6, and rows past the last
    // item are skipped.
    const int item = PreviewTop + row;
    if (item < 0 || item >= ItemCount) return;
    fitLabelInControl(Label4(row), AnswerItems[size_t(item)], Label4Shape(row), 12 * LayoutScale);
}

void frmSoundFront::setUpPreview() {
    const int n = ItemCount;
    // The first row's height is passed to the layout of every row.
    const double firstHeight = Label4(0)->Height();
    for (int r = 0; r < 3; ++r) {
        // Rows with no item are hidden; with 2 items, row 2 and its Play button go.
        if (r >= n) {
            Label4(r)->setVisible(false);
            Label4Shape(r)->setVisible(false);
            Command4(r)->setVisible(false);
            continue;
        }
        const Label* l = Label4(r);
        const SoundRow s = SoundPreviewRow(n, r, {l->Left(), l->Top(), l->Width(), l->Height()}, stripRight(),
                                           firstHeight);
        Label4Shape(r)->Move(s.frame.left, s.frame.top, s.frame.width, s.frame.height);
        Command4(r)->setTop(s.buttonTop);
        Command4(r)->setHeight(s.buttonHeight);
    }
    setUpPreviewScroll(n);
    for (int r = 0; r < rowsInUse(); ++r) fitRow(r);
}

void frmSoundFront::relayoutPreview() {
    VScroll1->setLeft(stripRight() - VScroll1->Width());
    for (int r = 0; r < rowsInUse(); ++r) {
        // With more than three items the scroll bar is in use, so each frame is cut to end 60 ×
        // scale left of it.
        if (ItemCount > 3) {
            Shape* f = Label4Shape(r);
            f->setWidth(VScroll1->Left() - 60 * LayoutScale - f->Left());
        }
        // Refits each row's current caption into its frame.
        fitLabelInControl(Label4(r), Label4(r)->Caption(), Label4Shape(r), 12 * LayoutScale);
    }
}

void frmSoundFront::Command4_Click(int row) {
    const int item = PreviewTop + row;
    if (item < 0 || item >= ItemCount) return;
    for (int r = 0; r < 3; ++r)
        Label4Shape(r)->setBackColor(r == row ? RGB(255, 255, 0) : PreviewRowColours[r]);
    MediaPlayer1->setFileName(SoundPaths[size_t(item)]);
}

void frmSoundFront::VScroll1_Change() {
    // The scroll value is turned into the first item shown; every row loses its highlight.
    PreviewTop = PreviewTopFor(kind_, VScroll1->Value());
    for (int r = 0; r < 3; ++r) {
        Label4Shape(r)->setBackColor(PreviewRowColours[r]);
        const int item = PreviewTop + r;
        if (item < 0 || item >= ItemCount) continue;
        // Each label is hidden while refitted to its new item and then shown again; rows past the
        // last item are left as they were.
        Label4(r)->setVisible(false);
        fitRow(r);
        Label4(r)->setVisible(true);
    }
    focusBlankButton();
}

void frmSoundFront::stopSound() { MediaPlayer1->Stop(); }
