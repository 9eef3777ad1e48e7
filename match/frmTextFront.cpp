/*
 * Builds and runs the front page of a text-match file on top of RowPreviewFront. The constructor
 * adds a hidden framed media player and an item-count label. The whole-file sound path decides
 * both the wholeFileSound fact and whether afterTilesChosen shows and loads the player. The three
 * colour overrides take their values from controls already on the page.
 */
#include "match/frmTextFront.h"
#include "shell/MatchState.h"

using namespace fronts;

frmTextFront::frmTextFront() : RowPreviewFront("frmTextFront", FrontKind::Text) {
    setFrontColors(RGB(36, 94, 166), RGB(24, 66, 122));
    Label8 = new Label(this, "Label8");
    Label8->Move(2160, 7560, 2415, 495);
    Label8->setBackStyle(1);
    Label8->setBackColor(RGB(24, 66, 122));
    Label8->setVisible(false);
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(2220, 7620, 2295, 375);
    MediaPlayer1->setVisible(false);
    NoOfItemsLabel = new Label(this, "NoOfItemsLabel");
    NoOfItemsLabel->Move(7200, 7560, 540, 210);
    NoOfItemsLabel->setBackStyle(0);
}

FrontFacts frmTextFront::frontFacts() const {
    FrontFacts f = FrontPage::frontFacts();
    // The flag is true exactly when a whole-file sound path is set.
    f.wholeFileSound = !WholeFileSoundPath.isEmpty();
    return f;
}

void frmTextFront::afterTilesChosen() {
    // With no whole-file sound, the player and its frame stay hidden.
    if (WholeFileSoundPath.isEmpty()) return;
    MediaPlayer1->setVisible(true);
    Label8->setVisible(true);
    MediaPlayer1->setFileName(WholeFileSoundPath);
}

void frmTextFront::setOwnCaptions() {
    RowPreviewFront::setOwnCaptions();
    // Runs after the base captions, so the item-count label ends up empty.
    NoOfItemsLabel->setCaption(QByteArray());
}

void frmTextFront::stopSound() { MediaPlayer1->Stop(); }

// Band border, cover and note colours are read from existing controls rather than stored.
QColor frmTextFront::bandBorderColor() const { return Text2->ForeColor(); }
QColor frmTextFront::coverBackColor() const { return Label4Shape(2)->BackColor(); }
QColor frmTextFront::noteForeColor() const { return Label4(0)->ForeColor(); }
