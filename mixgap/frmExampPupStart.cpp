/*
 * Builds and runs the front page for a mix-and-gap file. The constructor places every control at
 * fixed design positions: the colour bars, a white panel behind the tile grid, the title, a media
 * strip, the text box with its "+" toggle, the tiles and the worksheet button. Form_Load stops
 * early when there are too few words. Otherwise it picks the offered tiles from facts read out of
 * the shared mix-gap state and grows the text by the room unused tiles leave. It then lays out the
 * grid and places the window, and only after that tries a direct launch. RelayoutForm rescales and
 * refits the same parts, LaunchActivity opens a tile's form, and Form_Unload empties the mix-gap
 * model.
 */
#include "mixgap/frmExampPupStart.h"
#include "platform/CodePage.h"
#include "platform/Diagnostics.h"
#include "match/FrontPage.h"
#include "mixgap/MixGapRules.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/FrontPageLoader.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "wordgames/WordGameKit.h"
#include <QPointer>

using namespace mixgap;
using basic::CLng;

namespace {
const QColor TopBar = RGB(147, 32, 57);
const QColor BottomBar = RGB(177, 48, 90);
const QColor MediaBar = RGB(250, 233, 238);
const QColor FileNameBack = RGB(128, 128, 255);
const QColor TextInk = RGB(79, 57, 65);
// Design positions shared by the constructor and layoutTiles: the first tile's top-left corner and
// the right edge the grid may reach.
constexpr double FirstTileLeft = 240, FirstTileTop = 2520, GridRight = 11655;

// Keeps MixGapTiles() order, so tile index i here is the same tile LaunchActivity reads as
// MixGapTiles()[i].
std::vector<FrontTile> mixGapFrontTiles() {
    std::vector<FrontTile> tiles;
    for (const MixGapTile& t : MixGapTiles())
        tiles.push_back({t.code, t.label, FrontPage::TilePicturePath(t.code, fronts::FrontKind::Text), t.reasonText});
    return tiles;
}
} // namespace

frmExampPupStart::frmExampPupStart() : TileFront("frmExampPupStart", mixGapFrontTiles()) {
    SavePlacementOnUnload = false;
    showAfterDecline_ = true;
    setBackColor(RGB(246, 236, 239));
    Move(0, 0, 12000, 8714);

    addBars(765, 7500);
    BGShape(0)->setBackColor(TopBar);
    BGShape(1)->setBackColor(BottomBar);
    Shape6 = new Shape(this, "Shape6");
    Shape6->Move(240, 3000, 11415, 4335);
    Shape6->setBackStyle(1);
    Shape6->setBackColor(RGB(255, 255, 255));
    Shape6->setBorderColor(RGB(220, 190, 200));
    backdrops_ = {Shape6, BGShape(0), BGShape(1)};

    addTitle(240, 90, 11415, 615, 24);

    Shape3 = new Shape(this, "Shape3");
    Shape3->Move(240, 840, 11415, 645);
    Shape3->setBackStyle(1);
    Shape3->setBackColor(MediaBar);
    Shape3->setBorderColor(RGB(200, 160, 175));
    Label6 = new Label(this, "Label6");
    Label6->Move(360, 960, 4215, 495);
    Label6->setBackStyle(1);
    Label6->setBackColor(FileNameBack);
    Label6->setForeColor(RGB(255, 255, 255));
    Label6->setFontSize(14);
    Label6->setAlignment(2);
    Label6->setFontBold(true);
    Text2 = new TextBox(this, "Text2");
    Text2->setMultiLine(true);
    Text2->setScrollBars(2);
    Text2->setLocked(true);
    Text2->setBorderStyle(0);
    Text2->Move(4680, 900, 4155, 525);
    Text2->setFontSize(8);
    Text2->setBackColor(MediaBar);
    Text2->setForeColor(RGB(60, 40, 48));
    Text2->TabStop = false;
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(8970, 855, 2235, 615);

    Recorder = new VoiceRecorder(this, 11280, 11280, 855);
    for (Image* i : Recorder->recbuttonimage) i->Move(11280, 855, 300, 300);
    for (Image* i : Recorder->playbuttonimage) i->Move(11280, 1170, 300, 300);
    Recorder->playbuttoninactive->Move(11280, 1170, 300, 300);
    Recorder->statuslabel->Move(10800, 540, 780, 210);

    // The bar spans the full width behind the text box; the box starts 360 further right, leaving
    // the bar's left end as a strip that holds Command2.
    Text1LeftBar = new Shape(this, "Text1LeftBar");
    Text1LeftBar->Move(240, 1560, 11415, 855);
    Text1LeftBar->setBackStyle(1);
    Text1LeftBar->setBackColor(BottomBar);
    Text1LeftBar->setBorderStyle(0);
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->Move(600, 1560, 11055, 855);
    Text1->setBackColor(RGB(255, 255, 255));
    Text1->setForeColor(TextInk);
    Text1->setFontSize(12);
    Text1->TabStop = false;
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(240, 1560, 255, 255);
    Command2->setCaption("+");
    Command2->setFontBold(true);
    Command2->Click = [this] { Command2_Click(); };

    TileDesign design;
    design.left = FirstTileLeft;
    design.top = FirstTileTop;
    design.bandHeight = 180;
    design.captionInk = TextInk;
    addTiles(design);

    Command4 = new CommandButton(this, "Command4");
    Command4->Move(240, 7620, 1815, 495);
    Command4->setFontBold(true);
    Command4->Click = [this] { Command4_Click(); };
    addReturnAndResize(7620, 7680);
    addFocusButtonAndTimer();
}

// bandBorderColor and noteForeColor both follow the file-name label's colour, and the tile covers
// follow the media strip's colour.
int frmExampPupStart::captionStartSize(double bandHeight) const { return MixGapCaptionStartSize(bandHeight); }
QColor frmExampPupStart::bandBorderColor() const { return Label6->BackColor(); }
QColor frmExampPupStart::coverBackColor() const { return Shape3->BackColor(); }
QColor frmExampPupStart::noteForeColor() const { return Label6->BackColor(); }

// --- the load ---------------------------------------------------------------------

void frmExampPupStart::Form_Load() {
    ResizePic->setToolTipText(UI(444));
    ShowAsInterfaceText(ResizePic);
    // The count is capped before the minimum is tested; a front with too few words closes with a
    // note and loads nothing more.
    MixGapWordCount = CappedWordCount(MixGapWordCount);
    if (TooFewWords(MixGapWordCount)) {
        CloseDeclinedFront(this, TooFewWordsNote);
        return;
    }
    nameTiles();
    Recorder->LoadTexts();
    showTileParts();
    ApplyFormFont(this);

    MixGapFacts facts;
    facts.wordCount = MixGapWordCount;
    facts.gapCount = GapCount;
    facts.findPairs = CompleteFindPairs(MixGapFindQuestions, MixGapFindAnswers);
    facts.multiGapCount = MultiGapCount;
    facts.altGapCount = AltGapCount;
    facts.promptGapCount = PromptGapCount;
    facts.longGapCount = LongGapCount;
    facts.rCompCount = RCompCount;
    // The completed code list is written back and used from then on, both for the tiles offered
    // here and for later launches.
    EnabledActivityCodes = CompleteMixGapCodes(EnabledActivityCodes, DirectActivityCode);
    TileCodeList = tileCodes();
    offerTiles(VisibleMixGapTiles(facts, EnabledActivityCodes));
    Command4->setVisible(WorksheetsShown(MixGapWordCount));

    const int v = visibleTileCount();
    // The text grows by the same drop that layoutTiles adds to the first tile's top, so fewer
    // visible tiles leave more room for the text. TextDesignHeight keeps this grown height for
    // Command2's "-" state.
    const double drop = TileAreaDrop(v);
    Text1->setHeight(Text1->Height() + drop);
    Text1LeftBar->setHeight(Text1->Height());
    TextDesignHeight = static_cast<long>(CLng(Text1->Height()));
    layoutTiles(v);

    Text1->setText(JoinWords(MixGapWords, MixGapWordCount, codepage::MostShownChars));

    // With no opened file, LabelText(186) stands in for the name in both the window caption and
    // the file-name label.
    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    setCaption(fronts::FrontWindowCaption(UI(-95), ProgramTitle, name));
    fitTitleAndFileName(true);

    // The label takes a third of the strip and the description starts 120 to its right. Example:
    // strip width 11415 gives a label 3805 wide; from left 360 the description starts at 4285 and,
    // with sound, ends 60 before the player at 8970, so it is 4625 wide.
    Label6->setWidth(Shape3->Width() / 3);
    Text2->setLeft(Label6->Left() + Label6->Width() + 120);
    if (!MixGapSoundPath.isEmpty()) {
        MediaPlayer1->setEnabled(true);
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
        Text2->setWidth(MediaPlayer1->Left() - 60 - Text2->Left());
    } else {
        MediaPlayer1->setEnabled(false);
        MediaPlayer1->setVisible(false);
        // Each ZOrder(0) lifts a control above the ones before it, so the strip comes up first and
        // the recorder images end on top of it.
        Shape3->ZOrder(0);
        Label6->ZOrder(0);
        Text2->ZOrder(0);
        // The description stops short of the recorder, which stays usable.
        Text2->setWidth(Recorder->recbuttonimage(0)->Left() - 60 - Text2->Left());
        for (Image* i : Recorder->recbuttonimage) i->ZOrder(0);
        for (Image* i : Recorder->playbuttonimage) i->ZOrder(0);
        Recorder->playbuttoninactive->ZOrder(0);
    }
    // The name is padded with a space on each side and fitted 30 inside the label, then the label
    // is centred vertically in the strip.
    fitFileName(" " + name + " ", Label6->Width() - 30);
    Label6->setTop(Shape3->Top() + (Shape3->Height() - Label6->Height()) / 2);
    Text2->setText(LabelText(289));
    Command1->setCaption("<<<  " + LabelText(CommandLine.trimmed().isEmpty() ? 106 : 268));
    Command4->setCaption(LabelText(275));
    placeBarsAcross();
    // The layout starts at design scale; later resizing changes LayoutScale, which Command2_Click
    // multiplies its heights by.
    LayoutScale = 1;
    LayoutUnavailableMessages();
    placeWindow();
    // Runs last, so a direct launch finds the offered tiles and the layout already in place.
    directLaunch();
}

void frmExampPupStart::layoutTiles(int v) {
    Image1(0)->setTop(FirstTileTop + TileAreaDrop(v));
    // With no visible tiles, every tile part, every third label and the white panel are hidden,
    // and nothing else is placed.
    if (v == 0) {
        // No grid is laid out, so no cover placing hides the third labels.
        for (int i = 0; i < TileCount; ++i) {
            hideTileParts(i);
            Label102(i)->setVisible(false);
        }
        Shape6->setVisible(false);
        return;
    }
    // The grid fills the space from the first tile's top-left corner to GridRight and down to the
    // top of the bottom bar.
    const MixGapGrid g = ComputeMixGapGrid(v, FirstTileLeft, Image1(0)->Top(), GridRight, BGShape(1)->Top());
    std::vector<fronts::TilePlace> places;
    for (int k = 0; k < v; ++k) places.push_back(PlaceMixGapTile(g, k));
    placeTiles(places);
    // Hidden tiles keep their bands in step with the picture height too.
    for (int i = 0; i < TileCount; ++i) {
        Shape* band = Label10Shape(i);
        // Each band is 15% of the grid's picture height and sits on the picture's bottom edge.
        // Example: g.h 1200 gives a band 180 high whose top is 1020 below the picture's top.
        band->setHeight(0.15 * static_cast<double>(g.h));
        band->setTop(Image1(i)->Top() + static_cast<double>(g.h) - band->Height());
    }
    fitCaptions();
    placeCovers();
    // The white panel lies behind the whole grid.
    Shape6->Move(g.left, g.top, GridRight - g.left, BGShape(1)->Top() - 60 - g.top);
    // ZOrder(1) sends the panel and then both bars to the back, behind the tiles just placed.
    Shape6->ZOrder(1);
    for (Shape* s : BGShape) s->ZOrder(1);
}

void frmExampPupStart::fitTitleAndFileName(bool atLoad) {
    // At load only the composed title is fitted, with a fixed 240 margin; Form_Load fits the file
    // name itself once Label6 has its width. Later calls refit the current captions with a margin
    // scaled by LayoutScale and centre Label6 in the strip again.
    if (atLoad) {
        fitTitle(fronts::FrontTitleCaption(UI(-95), ProgramTitle, UnitCount), Label5(1)->Width() - 240);
        return;
    }
    fitTitle(Label5(0)->Caption(), Label5(1)->Width() - 120 * LayoutScale);
    fitFileName(Label6->Caption(), Label6->Width() - 30);
    Label6->setTop(Shape3->Top() + (Shape3->Height() - Label6->Height()) / 2);
}

void frmExampPupStart::RelayoutForm() {
    const bool wasVisible = Visible();
    // Stays on screen, painted once when everything is in place.
    const bool painting = updatesEnabled();
    // Updates are turned back on only when this call turned them off, so a caller that already
    // suspended painting keeps control of it.
    if (painting) setUpdatesEnabled(false);
    NoteLabelsAndShapesVisibility(this);
    ScaleFormLayout(this, DesignWidth, DesignHeight, static_cast<long>(CLng(DesignScaleWidth)),
                    static_cast<long>(CLng(DesignScaleHeight)));
    fitTitleAndFileName(false);
    placeBarsAcross();
    fitCaptions();
    LayoutUnavailableMessages();
    ShowLabelsAndShapes(this);
    if (painting) setUpdatesEnabled(true);
    // A form shown before the relayout is shown again and gives focus to blankbutton.
    if (wasVisible) {
        setVisible(true);
        blankbutton->SetFocus();
    }
}

// --- launching ----------------------------------------------------------------------

bool frmExampPupStart::LaunchActivity(int tile) {
    // An index outside the tile table launches nothing.
    if (tile < 0 || tile >= TileCount) return false;
    const MixGapTile& t = MixGapTiles()[size_t(tile)];
    // The player keeps playing only during a direct launch.
    if (DirectActivityCode.isEmpty()) MediaPlayer1->Stop();
    setMousePointer(11);
    // The word games launch through their kit, which knows who shows each.
    if (!wordgames::WordGameLaunchOf(t.form) || !Forms::hasType(QString::fromLatin1(t.form)))
        return openTileForm(tile, t.form, !t.showsItself);
    // Launching can destroy this form, so self is checked before the failed tile is marked as
    // declined.
    QPointer<frmExampPupStart> self(this);
    if (wordgames::LaunchWordGame(t.form, this)) {
        diag::ActivityLaunched(QString::fromLatin1(t.form), Name());
        return true;
    }
    diag::ActivityDeclined(QString::fromLatin1(t.form), t.reasonText ? UI(t.reasonText) : QByteArray("its load failed"));
    if (self) declineTile(tile);
    return false;
}

fronts::DirectDecision frmExampPupStart::directLaunchDecision() {
    // The decision may only use tiles this page has actually offered.
    return DecideMixGapDirectLaunch(DirectActivityCode, [this](int i) { return tileOffered(i); });
}

// --- buttons --------------------------------------------------------------------------

void frmExampPupStart::Command2_Click() {
    // The caption doubles as the state. "+" stretches the text to 180 above Command1 (Command1 at
    // 7620 and text top 1560 give a height of 5880 at scale 1), and "-" returns it to the
    // load-time height at the current scale.
    if (Command2->Caption() == "+") {
        Text1->setHeight(Command1->Top() - 180 * LayoutScale - Text1->Top());
        Command2->setCaption("-");
    } else {
        Text1->setHeight(TextDesignHeight * LayoutScale);
        Command2->setCaption("+");
    }
    Text1LeftBar->setHeight(Text1->Height());
    // The new heights are written into the controls' layout tags, which scaling reads, so a
    // relayout keeps the chosen size.
    Text1->Tag = SetTagHeight(Text1->Tag, Text1->Height());
    Text1LeftBar->Tag = SetTagHeight(Text1LeftBar->Tag, Text1LeftBar->Height());
    // Bar, text and then button are brought forward in turn, so the button stays on top of the
    // enlarged text.
    Text1LeftBar->ZOrder(0);
    Text1->ZOrder(0);
    Command2->ZOrder(0);
}

void frmExampPupStart::Command4_Click() {
    const QString ws = QStringLiteral("frmMagWS");
    MediaPlayer1->Stop();
    // Without the worksheet form the page stays up and only shows a note.
    if (!Forms::hasType(ws)) {
        ShowOwnMessageBox(this, NotAvailableYetNote, LabelText(275), "Okay");
        return;
    }
    Hide();
    WorksheetAudience = "pupil";
    Form* f = Forms::get(ws);
    // The worksheet form is shown only if it is loaded; otherwise this page comes back.
    if (f && f->isLoaded()) f->Show();
    else Show();
}

void frmExampPupStart::StopMedia() { MediaPlayer1->Stop(); }

// --- closing ----------------------------------------------------------------------

void frmExampPupStart::Form_Unload(int& cancel) {
    ClearMixGapModel();
    // The model is cleared before the base unload runs; in the special edition the opened file's
    // name is forgotten as well.
    if (IsSpecialEdition()) OpenedFileName.clear();
    TileFront::Form_Unload(cancel);
}
