/*
 * Runs a Click and Match round on a picture-and-sound file: the constructor builds every control
 * once through build(), Form_Load deals the pairs and lays them out, and clicks then drive the
 * game. Form_Load fills PairOfSound (the file pair behind each sound square), SoundAtPlace (which
 * sound's picture each place shows) and PairCount, and builds pairing_ from the pictures in both
 * orders. SoundClick asks pairing_ to select a sound and loads its file into the hidden player.
 * PictureClick asks pairing_ to try the selected sound against a place, marking right pairs and
 * dropping the yellow highlight. Form_Load must run before any click, since the click handlers
 * index these vectors.
 */
#include "match/frmPicSoundOut.h"
#include "match/ClickMatchMarks.h"
#include "match/ClickMatchFrame.h"
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

using namespace clickmatch;

namespace {
const QColor PicSoundFormColour = RGB(33, 126, 154);
const QColor PicSoundBandColour = RGB(43, 165, 200);
const QColor PicSoundWhite = RGB(255, 255, 255);
const QColor PicSoundYellow = RGB(255, 255, 0);
const QColor PicSoundTextGrey = RGB(64, 64, 64);
// Shared top of the bottom bar: the hidden player, the item bar and the end buttons all sit at
// this height.
constexpr double PicSoundBarTop = 7680;
}

frmPicSoundOut::frmPicSoundOut() : ClickMatchForm(QStringLiteral("frmPicSoundOut")) { build(); }

void frmPicSoundOut::build() {
    setCaption("Pic-Sound");
    Move(0, 0, 12000, 8714);
    setBackColor(PicSoundFormColour);

    Shape6 = MakeBand(this, PicSoundBandColour);

    // All MaxPairs picture tiles are made here; Form_Load hides the ones past the dealt count.
    for (int i = 0; i < MaxPairs; ++i) MakePictureTile(this, i, "Label2", Label2, Image1, Label3);
    // Only index 0 of the squares and covers is created here; Form_Load calls Load for each dealt
    // index.
    auto* square = new Label(this, "ShapeLabel1", 0);
    square->Move(600, 840, 705, 705);
    square->setBackStyle(1);
    square->setBackColor(PicSoundFormColour);
    ShapeLabel1.add(square);
    for (int i = 0; i < MaxPairs; ++i) {
        auto* num = new Label(this, "Label1", i);
        num->Move(600, 840, 705, 400);
        // The caption is i + 1, so square 0 shows "1"; PictureClick marks a right picture with the
        // same sound + 1.
        num->setCaption(QByteArray::number(i + 1));
        num->setAlignment(2);
        num->setBackStyle(0);
        num->setFontBold(true);
        num->setForeColor(PicSoundWhite);
        Label1.add(num);
    }
    auto* cover = new Label(this, "CoverLabel1", 0);
    cover->Move(600, 840, 705, 705);
    cover->setBackStyle(0);
    CoverLabel1.add(cover);

    Label4 = new Label(this, "Label4");
    Label4->Move(240, 120, 11415, 420);
    Label4->setBackStyle(0);
    Label4->setAutoSize(true);
    Label4->setFontBold(true);
    Label4->setFontSize(12);
    Label4->setForeColor(PicSoundWhite);

    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(3600, PicSoundBarTop, 2400, 375);
    MediaPlayer1->setVisible(false);

    NoOfItemsLabel = MakeItemBar(this, PicSoundBarTop, PicSoundWhite, cmdless, cmdmore);

    buildBarEnd(PicSoundBarTop, "Command3", "Command2", Command3, Command2);
    setFrontRule(FrontRule::Fixed, "frmPSFront");
    HelpText = -173;

    for (int i = 0; i < MaxPairs; ++i) {
        // A click on the number acts just like a click on the cover above the square.
        Label1(i)->Click = [this, i] { SoundClick(i); };
        Image1(i)->Click = [this, i] { PictureClick(i); };
        // The frame counts while a sound waits for its picture, the tag while
        // its picture is still open.
        Label2(i)->Click = [this, i] {
            // The frame forwards only while a sound is selected; PictureClick checks this again
            // along with the range and Enabled.
            if (pairing_.selectedSound() >= 0) PictureClick(i);
        };
        Label3(i)->Click = [this, i] {
            if (Image1(i)->Enabled()) PictureClick(i);
        };
    }
}

void frmPicSoundOut::setSquare(int i, const QColor& back, const QColor& number) {
    ShapeLabel1(i)->setBackColor(back);
    Label1(i)->setForeColor(number);
}

void frmPicSoundOut::Form_Load() {
    // At least one pair and at most MaxPairs, and never more than the file holds; ItemsInPlay 0
    // still asks for 1.
    int n = std::clamp(std::min(ItemsInPlay, ItemCount), 1, MaxPairs);
    FrameLoadStart(195);
    basic::Random::randomize();
    PairOfSound = dealPairs(ItemCount, n);
    // PairCount is the number dealPairs actually returned, which can be fewer than asked; every
    // later loop and the click guards use it.
    PairCount = n = static_cast<int>(PairOfSound.size());

    for (int i = 0; i < n; ++i) {
        Label* sq = ShapeLabel1.Load(i);
        Label* cov = CoverLabel1.Load(i);
        sq->setVisible(true);
        cov->setVisible(true);
        cov->setCaption("");
        // The cover ends up on top (see the ZOrder calls below), so it takes the clicks over the
        // square.
        cov->Click = [this, i] { SoundClick(i); };
        Label1(i)->setBackStyle(0);
        Label1(i)->setBorderStyle(0);
        // Each ZOrder(0) brings a control to the front, so the order square, number, cover leaves
        // the cover topmost.
        sq->ZOrder(0);
        Label1(i)->ZOrder(0);
        cov->ZOrder(0);
    }

    // Pictures in a random order of places.
    auto at = [](const TextList& l, int i) { return i >= 0 && i < int(l.size()) ? l[i] : QByteArray(); };
    SoundAtPlace = randomPlaces(n);
    std::vector<QByteArray> soundPictures(n), placePictures(n);
    for (int i = 0; i < n; ++i) soundPictures[i] = at(PicSoundPicturePaths, PairOfSound[i]);
    for (int k = 0; k < n; ++k) {
        // Place k shows the picture of sound SoundAtPlace[k]; with SoundAtPlace = {2, 0, 1}, place
        // 0 shows sound 2's picture.
        placePictures[k] = soundPictures[SoundAtPlace[k]];
        // An empty path or a file that fails to load clears the image, so no earlier picture stays
        // on the tile.
        if (placePictures[k].isEmpty() || !Image1(k)->setPictureFile(QString::fromLocal8Bit(placePictures[k])))
            Image1(k)->setPicture(QPixmap());
        Label2(k)->setBackStyle(0);
    }
    for (int i = n; i < MaxPairs; ++i) {
        Image1(i)->setVisible(false);
        Label1(i)->setVisible(false);
        Label2(i)->setVisible(false);
        Label3(i)->setVisible(false);
    }
    for (int i = 0; i < MaxPairs; ++i) {
        Label3(i)->setBorderStyle(0);
        Label3(i)->setBackColor(BackColor());
        Label3(i)->setBackStyle(1);
        // Corner tags read A, B, C… by index (65 is 'A'), set on all MaxPairs tiles, including
        // hidden ones.
        Label3(i)->setCaption(QByteArray(1, char(65 + i)));
        Label3(i)->setForeColor(PicSoundWhite);
    }
    // Built only after both lists are complete, so the pairing sees the pictures in sound order
    // and in place order.
    pairing_ = SoundPicPairing(soundPictures, placePictures);
    Label4->setCaption(PicSoundInstruction);

    // Sound squares and the picture grid from the kept size pass.
    const PicSoundPlaces places = picSoundPlaces(n, ScaleWidth());
    for (int i = 0; i < n; ++i) {
        const clickmatch::Box& b = places.squares[i];
        ShapeLabel1(i)->Move(b.left, b.top, b.width, b.height);
        CoverLabel1(i)->Move(b.left, b.top, b.width, b.height);
        Label* num = Label1(i);
        // Number size is the square height / 45, rounded and held to 10–28; a 705-high square
        // gives 15.67, so 16.
        num->setFontSize(std::clamp(std::round(b.height / 45), 10.0, 28.0));
        // Sets left, top and width only; auto-size then gives the height that the next line uses
        // to centre.
        num->Move(b.left, b.top, b.width);
        num->setWordWrap(true);
        num->setAutoSize(true);
        // Vertical centring, e.g. top 840, square 705 and number 400 high puts the number at 840 +
        // 152.5.
        num->setTop(b.top + (b.height - num->Height()) / 2);
        setSquare(i, BackColor(), PicSoundWhite);
    }
    for (int k = 0; k < n; ++k) {
        const clickmatch::Box& f = places.frames[k];
        Label2(k)->Move(f.left, f.top, f.width, f.height);
        // The 330 × 330 letter tag sits in the frame's top-left corner.
        Label3(k)->Move(f.left, f.top, 330, 330);
        // The picture is inset 120 on every side of its frame.
        Image1(k)->Move(f.left + 120, f.top + 120, f.width - 240, f.height - 240);
    }
    // The instruction starts at the first number's left edge before it is fitted.
    Label4->setLeft(Label1(0)->Left());
    fitInstruction();

    for (CommandButton* b : {Command2, Command3}) FitButtonCaption(b);
    Shape6->Move(0, Shape6->Top(), Width());
    // ZOrder(1) sends the band behind the squares and pictures.
    Shape6->ZOrder(1);
    FrameLoadEnd(false);
}

void frmPicSoundOut::SoundClick(int i) {
    if (i < 0 || i >= PairCount) return;
    // Squares that are not white (matched squares are white) go back to the form colour, which
    // clears a yellow highlight left on another square.
    for (int k = 0; k < PairCount; ++k)
        if (k != i && ShapeLabel1(k)->BackColor() != PicSoundWhite) setSquare(k, BackColor(), PicSoundWhite);
    const SoundPicPairing::Result r = pairing_.clickSound(i);
    // Only a Selected result loads a sound; any other result leaves the player and the square as
    // they are.
    if (r.event != SoundPicPairing::Event::Selected) return;
    auto at = [](const TextList& l, int j) { return j >= 0 && j < int(l.size()) ? l[j] : QByteArray(); };
    MediaPlayer1->setFileName(at(PicSoundSoundPaths, PairOfSound[i]));
    // A matched (white) square is not turned yellow again.
    if (ShapeLabel1(i)->BackColor() != PicSoundWhite) setSquare(i, PicSoundYellow, PicSoundTextGrey);
}

void frmPicSoundOut::PictureClick(int k) {
    // Ignored out of range, with no sound selected, or on a disabled picture.
    if (k < 0 || k >= PairCount || pairing_.selectedSound() < 0 || !Image1(k)->Enabled()) return;
    MediaPlayer1->Stop();
    // The selected sound is read before clickPicture, which may change the selection.
    const int sound = pairing_.selectedSound();
    const SoundPicPairing::Result r = pairing_.clickPicture(k);
    if (r.event == SoundPicPairing::Event::Right) {
        // The right picture is marked with its sound's number, and the sound's square turns white
        // with grey text.
        MarkMatchedPicture(Image1(k), Label2(k), Label3(k), sound + 1, PicSoundTextGrey, 0);
        setSquare(sound, PicSoundWhite, PicSoundTextGrey);
    }
    // After a wrong try the yellow square goes back to the form colour; after a right one it is
    // white and stays so.
    if (ShapeLabel1(sound)->BackColor() != PicSoundWhite) setSquare(sound, BackColor(), PicSoundWhite);
}

void frmPicSoundOut::StopMedia() {
    // Does nothing while no player exists.
    if (MediaPlayer1) MediaPlayer1->Stop();
}

// The instruction stands above the band of the squares and pictures, fitted
// there as the sound form's is.
void frmPicSoundOut::fitInstruction() {
    fitInstructionAbove(Label4, ScaleWidth() - Label4->Left(), Shape6->Top() - Label4->Top(), 12 * LayoutScale);
}

void frmPicSoundOut::OnRelayout() {
    fitInstruction();
    // Item bar label is set to auto-size again after a relayout.
    NoOfItemsLabel->setAutoSize(true);
    Shape6->Move(0, Shape6->Top(), Width());
    Shape6->ZOrder(1);
}
