/*
 * Front page for picture-and-sound files, built on FrontPage's shared controls. The constructor
 * adds a panel Label8 holding five framed picture slots, a hidden MediaPlayer and a VoiceRecorder.
 * With more than five items, setUpPreview fills every slot and hands scrolling to
 * setUpPreviewScroll; otherwise it hides the unused slots and narrows the panel and title box so
 * the strip ends at stripRight(). Clicking a slot outlines it red and gives its sound file to the
 * player, and scrolling moves PreviewTop and refills the slots.
 */
#include "match/frmPSFront.h"
#include "match/FrontPage.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include <QFile>

using namespace fronts;

namespace {
// Label3 and Image2 each get exactly this many elements in the constructor.
constexpr int Slots = 5;
}

frmPSFront::frmPSFront() : FrontPage("frmPSFront", FrontKind::PicSound) {
    setFrontColors(RGB(28, 134, 118), RGB(18, 100, 88));
    Shape3->Move(240, 840, 5295, 1215);
    Label6->Move(360, 990, 5055, 435);
    Text2->Move(360, 1440, 5055, 495);
    Label8 = new Label(this, "Label8");
    Label8->Move(5640, 840, 5955, 1215);
    Label8->setBackStyle(1);
    Label8->setBackColor(RGB(214, 238, 232));
    for (int i = 0; i < Slots; ++i) {
        Label* f = new Label(this, "Label3", i);
        // Frames sit on a 1140-twip pitch and are 1095 wide, so slot 2 starts at 7980; each
        // picture is inset 30 twips inside its frame.
        f->Move(5700 + 1140 * i, 900, 1095, 1095);
        f->setBackStyle(1);
        f->setBackColor(RGB(255, 255, 255));
        Label3.add(f);
    }
    for (int i = 0; i < Slots; ++i) {
        Image* p = new Image(this, "Image2", i);
        p->setStretch(true);
        p->Move(5730 + 1140 * i, 930, 1035, 1035);
        p->Click = [this, i] { Image2_Click(i); };
        Image2.add(p);
    }
    VScroll1->Move(11400, 840, 255, 1215);
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(2220, 7620, 2295, 375);
    MediaPlayer1->setVisible(false);
    // The record button is at left 8040 and the play button at 8520, on the hidden player's top of
    // 7620.
    Recorder = new VoiceRecorder(this, 8040, 8520, 7620);
    // The status line keeps the place recording gave it through a relayout.
    Recorder->StatusPlaced = [](Label* status) {
        status->Tag = SetTagLeftTop(status->Tag, status->Left(), status->Top());
    };
}

void frmPSFront::previewToolTips(const QByteArray& tip) {
    for (Image* p : Image2) p->setToolTipText(tip);
    Label6->setToolTipText(tip);
}

void frmPSFront::setOwnCaptions() { Recorder->LoadTexts(); }

double frmPSFront::stripRight() const { return Shape4(0)->Left() + Shape4(0)->Width(); }

void frmPSFront::showSlotPicture(int slot, int item) {
    Image* p = Image2(slot);
    // An item outside ItemCount or the path list, or with an empty path, clears the slot instead.
    if (item < 0 || item >= ItemCount || size_t(item) >= PicSoundPicturePaths.size()
        || PicSoundPicturePaths[size_t(item)].isEmpty()) {
        p->setPicture(QPixmap());
        return;
    }
    p->setPicture(PictureForBox(QFile::decodeName(PicSoundPicturePaths[size_t(item)]), p->Width(), p->Height()));
}

// Slots in a panel that ends on the title strip's right edge (scale 1 at
// load; the relayout uses the current scale).
void frmPSFront::placeStrip(int count) {
    const double frameW = Label3(0)->Width();
    // Each picture is inset by half the gap on each side, which at scale 1 is the 30 twips used in
    // setUpPreview.
    const double gap = 60 * LayoutScale;
    for (int i = 0; i < count; ++i) {
        Label* f = Label3(i);
        f->setLeft(StripFrameLeft(Label8->Left(), i, frameW, LayoutScale));
        Image2(i)->Move(f->Left() + gap / 2, f->Top() + gap / 2, f->Width() - gap, f->Height() - gap);
    }
}

void frmPSFront::setUpPreview() {
    const int n = ItemCount;
    PreviewTop = 0;
    // With more than five items every slot is filled, and the scroll bar pages through the rest.
    if (n > Slots) {
        for (int i = 0; i < Slots; ++i) {
            Label* f = Label3(i);
            Image2(i)->Move(f->Left() + 30, f->Top() + 30, f->Width() - 60, f->Height() - 60);
            showSlotPicture(i, i);
        }
        setUpPreviewScroll(n);
        return;
    }
    VScroll1->setVisible(false);
    // A negative ItemCount shows no slots.
    const int shown = n < 0 ? 0 : n;
    for (int i = shown; i < Slots; ++i) {
        Label3(i)->setVisible(false);
        Image2(i)->setVisible(false);
    }
    // The panel is sized to the shown frames and right-aligned on stripRight(); the title box then
    // ends 120 twips before it, and Label6 and Text2 are 240 narrower.
    Label8->setWidth(StripPanelWidth(shown, Label3(0)->Width()));
    Label8->setLeft(stripRight() - Label8->Width());
    Shape3->setWidth(Label8->Left() - 120 - Shape3->Left());
    Label6->setWidth(Shape3->Width() - 240);
    Text2->setWidth(Label6->Width());
    placeStrip(shown);
    for (int i = 0; i < shown; ++i) showSlotPicture(i, i);
}

void frmPSFront::relayoutPreview() {
    VScroll1->setLeft(stripRight() - VScroll1->Width());
    // Only the scrolling layout is realigned here; the short strip keeps the place it got at load.
    if (ItemCount <= Slots) return;
    Label8->setWidth(StripPanelWidth(Slots, Label3(0)->Width(), LayoutScale));
    Label8->setLeft(VScroll1->Left() - Label8->Width());
    Shape3->setWidth(Label8->Left() - 120 * LayoutScale - Shape3->Left());
    Label6->setWidth(Shape3->Width() - 240 * LayoutScale);
    Text2->setWidth(Label6->Width());
    placeStrip(Slots);
}

void frmPSFront::Image2_Click(int slot) {
    MediaPlayer1->Stop();
    for (int i = 0; i < Slots; ++i) Label3(i)->setBackColor(i == slot ? RGB(255, 0, 0) : RGB(255, 255, 255));
    // An item with no sound path changes only the outline; the player stays stopped with its
    // previous file.
    const int item = PreviewTop + slot;
    if (item < 0 || size_t(item) >= PicSoundSoundPaths.size()) return;
    MediaPlayer1->setFileName(PicSoundSoundPaths[size_t(item)]);
}

void frmPSFront::VScroll1_Change() {
    // The scroll value becomes the item shown in slot 0, and each slot i then shows item
    // PreviewTop + i.
    PreviewTop = PreviewTopFor(kind_, VScroll1->Value());
    for (int i = 0; i < Slots; ++i) {
        Label3(i)->setBackColor(RGB(255, 255, 255));
        showSlotPicture(i, PreviewTop + i);
    }
    focusBlankButton();
}

void frmPSFront::stopSound() { MediaPlayer1->Stop(); }

void frmPSFront::Form_Unload(int& cancel) {
    ItemCount = 0;
    FrontPage::Form_Unload(cancel);
}
