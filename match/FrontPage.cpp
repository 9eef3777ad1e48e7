/*
 * Builds the match front pages on top of the tile front: backdrop shapes, title strip, info panel,
 * tiles, flower picture, preview scroll bar and the Return, resize and preview buttons. Form_Load
 * runs a fixed sequence that calls the virtual hooks where each front adds its own parts. The
 * sequence is: prepare items, choose the tiles offered, lay them out, fit and set captions, set up
 * the preview, then run any direct launch. RelayoutFront repeats the scaling and fitting with
 * painting paused. LaunchActivity turns a tile click into launch settings and shared match state,
 * then loads the activity's form.
 */
#include "match/FrontPage.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Picture.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include <QHash>
#include <QPainter>
#include <QPointer>

using namespace fronts;
using basic::CLng;

// Defined here for the header's extern declarations; both start empty.
QByteArray TempPictureFile;
QByteArray TempSoundFile;

namespace {

const QColor PanelColor = RGB(255, 250, 232);
const QColor InkColor = RGB(24, 44, 84);

QString pictureOfCode(const QByteArray& code, FrontKind kind) {
    // Maps a tile's activity code to its drawing's base name; a code not listed gives an empty
    // string.
    static const QHash<QByteArray, QString> names = {
        {"_fla_", "flashcards"}, {"_3ir_", "threeinrow"}, {"_clo_", "clock"},
        {"_pl1_", "pelmanism1"}, {"_pl2_", "pelmanism2"}, {"_tof_", "trueorfalse"},
        {"_mul_", "multimatch"}, {"_inv_", "invaders"}, {"_maz_", "maze"}, {"_ast_", "spin"},
        {"_tow_", "tower"}, {"_poo_", "pool"}, {"_typ_", "type"}, {"_foo_", "football"},
        {"_rev_", "reveal"}, {"_dor_", "doors"}, {"_hng_", "hangman"}, {"_mz2_", "maze2"},
        {"_tet_", "tetris"}, {"_sna_", "snake"}, {"_jum_", "jumbled"}, {"_jmp_", "voda"},
        {"_tra_", "trainer"}, {"_3r2_", "threeinrow2"}, {"_5cn_", "fivecounters"}, {"_oxo_", "oxo"},
        {"_3x3_", "tile3x3"}, {"_4x4_", "tile4x4"}, {"_5x5_", "tile5x5"}, {"_in3_", "oneinthree"},
        {"_gap_", "gapfill"}, {"_msi_", "mixsingle"}, {"_tmx_", "textmix"}, {"_nl1_", "nextletter1"},
        {"_nl2_", "nextletter2"}, {"_nwd_", "nextword"}, {"_mgp_", "multigaps"}, {"_wgp_", "writegaps"},
        {"_pgp_", "promptgaps"}, {"_lgp_", "longgaps"}, {"_com_", "comprehension"},
        {"_lnj_", "linejumble"}, {"_hfl_", "halflines"}, {"_g13_", "gapdialogue"},
        {"_clf_", "clickfill"}, {"_spa_", "space"}, {"_ana_", "anagrams"}, {"_wgu_", "wordguess"},
        {"_fin_", "findit"},
    };
    // The one code whose drawing depends on the front: picture and picture-with-sound fronts show
    // clickmatch, the others dragmatch.
    if (code == "_mat_")
        return kind == FrontKind::Picture || kind == FrontKind::PicSound ? "clickmatch" : "dragmatch";
    return names.value(code);
}

QString tilePicturePath(const QString& name) { return ":/pictures/tile_" + name + ".svg"; }

std::vector<FrontTile> tilesOf(FrontKind kind) {
    std::vector<FrontTile> tiles;
    // Each tile of the kind's table keeps its code, label and reason text and gets its drawing
    // path, which is empty when the code has no drawing.
    for (const TileRow& row : TileTable(kind))
        tiles.push_back({row.code, row.label, FrontPage::TilePicturePath(row.code, kind), row.reasonText});
    return tiles;
}

} // namespace

QString FrontPage::TilePicturePath(const QByteArray& code, FrontKind kind) {
    const QString name = pictureOfCode(code, kind);
    // An empty path marks a code without a drawing; callers test it rather than loading a missing
    // file.
    return name.isEmpty() ? QString() : tilePicturePath(name);
}

QPixmap FrontPage::TilePicture(const QByteArray& code, FrontKind kind) {
    const QString path = TilePicturePath(code, kind);
    // A code without a drawing gives a null pixmap and loads nothing.
    return path.isEmpty() ? QPixmap() : LoadPicture(path);
}

QPixmap FrontPage::FlowerPicture() { return LoadPicture(tilePicturePath("flower")); }

QPixmap FrontPage::PictureForBox(const QString& path, double boxWidth, double boxHeight) {
    const QPixmap src = LoadPicture(path);
    // A null picture, or a box with no width or height, comes back unchanged, so the ratios below
    // never divide by zero.
    if (src.isNull() || boxWidth <= 0 || boxHeight <= 0) return src;
    const double boxRatio = boxWidth / boxHeight;
    const double ratio = double(src.width()) / double(src.height());
    int w = src.width(), h = src.height();
    // The picture is padded, never scaled, to the box's ratio. A 200 by 100 picture for a square
    // box has ratio 2 > 1, so h becomes 200 and the picture is drawn at (0, 50). A 100 by 100
    // picture for a 2000 by 1000 box gets w = 200 and is drawn at (50, 0).
    if (ratio > boxRatio) h = qMax(1, qRound(src.width() / boxRatio));
    else w = qMax(1, qRound(src.height() * boxRatio));
    QPixmap out(w, h);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap((w - src.width()) / 2, (h - src.height()) / 2, src);
    return out;
}

FrontPage::FrontPage(const QString& name, FrontKind kind, const QString& captionName)
    : TileFront(name, tilesOf(kind)), kind_(kind) {
    // The front's placement is not saved on unload.
    SavePlacementOnUnload = false;
    setBackColor(RGB(236, 241, 248));
    Move(0, 0, 12000, 8714);

    // Backgrounds first: later controls lie above them.
    const TileArea area = FrontTileArea(kind);
    // The picture-with-sound front gets a taller bar than the other kinds.
    addBars(kind == FrontKind::PicSound ? 2175 : 2055, 7440);
    // Shape2 and Shape5(0) start hidden and with no size; with Shape6 they are the backdrops that
    // layoutTiles sends behind the tiles.
    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(240, area.y0, 0, 0);
    Shape2->setVisible(false);
    Shape5.add(new Shape(this, "Shape5", 0));
    Shape5(0)->Move(240, area.y0, 0, 0);
    Shape5(0)->setVisible(false);
    Shape6 = new Shape(this, "Shape6");
    // The white panel starts 90 above the tile area and 15 taller than it; layoutTiles later moves
    // it to the frame for the visible tile count.
    Shape6->Move(area.x0, area.y0 - 90, area.x1 - area.x0, area.y1 - area.y0 + 15);
    Shape6->setBackStyle(1);
    Shape6->setBackColor(RGB(255, 255, 255));
    Shape6->setBorderColor(RGB(190, 204, 222));
    Shape6->setShape(4);
    backdrops_ = {Shape6, Shape5(0), Shape2};

    Shape4.add(new Shape(this, "Shape4", 0));
    Shape4(0)->Move(240, 120, 11415, 615);
    Shape4(0)->setBackStyle(1);
    Shape4(0)->setBorderStyle(0);
    Shape4(0)->setShape(4);
    // The title label shares the strip's rectangle so that its text lies on Shape4(0).
    addTitle(240, 120, 11415, 615, 26.25);

    Shape3 = new Shape(this, "Shape3");
    Shape3->Move(240, 840, 4335, 1095);
    Shape3->setBackStyle(1);
    Shape3->setBackColor(PanelColor);
    Shape3->setBorderColor(RGB(205, 190, 140));
    Shape3->setShape(4);
    Label6 = new Label(this, "Label6");
    Label6->Move(360, 930, 4095, 495);
    Label6->setBackStyle(0);
    Label6->setFontSize(15.75);
    Label6->setFontBold(true);
    Label6->setForeColor(InkColor);
    // Text2 is the locked description text inside the info panel; it takes the panel colour and
    // has no border, so it reads as part of Shape3.
    Text2 = new TextBox(this, "Text2", true);
    Text2->setScrollBars(2);
    Text2->setLocked(true);
    Text2->Move(360, 1335, 4095, 570);
    Text2->setFontSize(8.25);
    Text2->setForeColor(RGB(40, 40, 40));
    Text2->setBackColor(PanelColor);
    Text2->setBorderStyle(0);
    Text2->TabStop = false;

    TileDesign design;
    design.left = area.x0;
    design.top = area.y0;
    design.bandHeight = 195;
    design.captionFontSize = 6.75;
    design.noteFontSize = 9.75;
    design.captionInk = InkColor;
    // addTiles runs after the backdrops and panel exist, so the tiles are made above them.
    addTiles(design, captionName);

    flowerpic = new Image(this, "flowerpic");
    flowerpic->setStretch(true);
    flowerpic->Move(0, 0, 1815, 1215);
    // The hidden flower image only holds the picture source that Form_Load gives hangman tiles
    // whose style has no hangman picture.
    flowerpic->setPictureSource(tilePicturePath("flower"));
    flowerpic->setVisible(false);

    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11400, 840, 255, 1095);
    VScroll1->setVisible(false);
    VScroll1->TabStop = false;
    // Both the scroll bar's change and scroll events go to the virtual VScroll1_Change, so a front
    // with a preview redraws its items while the thumb is dragged.
    VScroll1->Change = [this] { VScroll1_Change(); };
    VScroll1->Scroll = [this] { VScroll1_Change(); };

    addReturnAndResize(7560, 7620);
    cmdPreview = new CommandButton(this, "cmdPreview");
    cmdPreview->Move(7920, 7560, 1335, 495);
    addFocusButtonAndTimer();
}

void FrontPage::setFrontColors(const QColor& band, const QColor& bandDark) {
    // The two bars take the band colour and the title strip takes the darker one.
    BGShape(0)->setBackColor(band);
    BGShape(1)->setBackColor(band);
    Shape4(0)->setBackColor(bandDark);
}

// The band borders and the notes both use the file-name label's ink colour.
QColor FrontPage::bandBorderColor() const { return Label6->ForeColor(); }
QColor FrontPage::coverBackColor() const { return Shape3->BackColor(); }
QColor FrontPage::noteForeColor() const { return Label6->ForeColor(); }
// The tile's label comes from its row in this kind's table, using the current hangman style.
int FrontPage::tileLabel(int tile) const { return TileLabel(TileTable(kind_)[size_t(tile)], HangmanStyle); }
int FrontPage::captionStartSize(double bandHeight) const { return CaptionStartSize(bandHeight); }

FrontFacts FrontPage::frontFacts() const {
    FrontFacts f;
    f.itemCount = ItemCount;
    // Only the item count and joined-text flag are filled here; fronts that know about whole-file
    // sound override this.
    f.joinedText = JoinedTextFlag != 0;
    return f;
}

// --- the load ------------------------------------------------------------------------

void FrontPage::Form_Load() {
    // The front's first step runs before any tile work, because later steps read the items it may
    // rebuild.
    beforeTiles();
    const auto& table = TileTable(kind_);

    ResizePic->setToolTipText(UI(444));
    ShowAsInterfaceText(ResizePic);
    nameTiles();
    // Hangman tiles get the flower picture when the current hangman style has no picture of its
    // own; this happens before showTileParts shows the tile images.
    for (int i = 0; i < tileCount(); ++i)
        if (table[size_t(i)].hangman && !UsesHangmanPicture(HangmanStyle))
            Image1(i)->setPictureSource(flowerpic->pictureSource());
    showTileParts();
    ApplyFormFont(this);
    for (int i = 0; i < tileCount(); ++i) {
        ShowAsLabel(Image1(i));
        ShowAsLabel(Label10(i));
    }
    ShowAsLabel(Text2);
    ShowAsLabel(Command1);
    cmdPreview->setVisible(false);

    // Every preview control gets the same tool tip, built from the item count.
    const QByteArray countTip = ItemCountToolTip(ItemCount, LabelText(341));
    previewToolTips(countTip);
    Label6->setToolTipText(countTip);
    Text2->setToolTipText(countTip);
    Label5(0)->setToolTipText(countTip);

    // Items are cleaned up before the tiles are chosen, because the tile conditions read ItemCount
    // and the items.
    cleanUpItems();

    // Which tiles are offered: their own conditions first, then the codes.
    EnabledActivityCodes = completedActivityCodes();
    TileCodeList = tileCodes();
    offerTiles(VisibleTilesAtLoad(kind_, frontFacts(), EnabledActivityCodes));
    afterTilesChosen();

    // Tiles are placed before the covers and before the title and file name are fitted.
    layoutTiles();
    placeCovers();

    fitTitleAndFileName(true);
    const QByteArray kindName = UI(FrontKindNameText(kind_));
    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    setCaption(FrontWindowCaption(kindName, ProgramTitle, name));
    Text2->setText(LabelText(FrontDescriptionLabel(kind_)));
    // The button reads text 106 when the program got no command line and text 268 otherwise.
    Command1->setCaption("<<<  " + LabelText(CommandLine.trimmed().isEmpty() ? 106 : 268));
    setOwnCaptions();

    // PreviewTop goes back to 0 before the preview is built, so the preview starts at the first
    // item.
    if (resetsLayoutScale()) LayoutScale = 1;
    PreviewTop = 0;
    setUpPreview();

    placeBarsAcross();
    PlaceTileNotes();
    placeWindow();
    // The direct launch comes last, once the front is fully laid out and placed.
    directLaunch();
}

QByteArray FrontPage::completedActivityCodes() const {
    // The completed codes come from the current codes, the direct activity code, the opened file
    // name and the joined-text flag.
    return CompleteEnabledCodes(kind_, EnabledActivityCodes, DirectActivityCode, OpenedFileName,
                                JoinedTextFlag != 0);
}

std::vector<TilePlace> FrontPage::visibleTilePlaces(int n) const {
    const TileArea area = FrontTileArea(kind_);
    // The geometry is computed once for n tiles; each index from 0 to n-1 is then placed in it.
    const TileGeometry g = ComputeTileGeometry(kind_, n);
    std::vector<TilePlace> places;
    for (int k = 0; k < n; ++k) places.push_back(PlaceTile(g, area, k));
    return places;
}

Box FrontPage::tilePanelBox(int n) const { return TileFrameBox(FrontTileArea(kind_), n); }

DirectDecision FrontPage::directLaunchDecision() {
    // The decision asks, through this callback, whether each tile is offered.
    return DecideDirectLaunch(kind_, DirectActivityCode, [this](int i) { return tileOffered(i); });
}

void FrontPage::layoutTiles() {
    const int n = visibleTileCount();
    // With no tile offered, every tile's parts are hidden and the panel is left as it was.
    if (n == 0) {
        for (int i = 0; i < tileCount(); ++i) hideTileParts(i);
        return;
    }
    placeTiles(visibleTilePlaces(n));
    fitCaptions();
    const Box frame = tilePanelBox(n);
    Shape6->setVisible(true);
    // The three backdrops are sent back after the tiles are placed, so they lie under the tiles.
    Shape6->ZOrder(1);
    Shape6->Move(frame.left, frame.top, frame.width, frame.height);
    Shape5(0)->ZOrder(1);
    Shape2->ZOrder(1);
}

void FrontPage::fitTitleAndFileName(bool atLoad) {
    // At load the title is composed from the kind's name, the program title and the unit count. At
    // later calls the title already shown is refitted to the strip width less 120 scaled units.
    fitTitle(atLoad ? FrontTitleCaption(UI(FrontKindNameText(kind_)), ProgramTitle, UnitCount) : Label5(0)->Caption(),
             Label5(1)->Width() - 120 * LayoutScale);
    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    // At load the file name, or text 186 when no file is open, gets a space on each side. At later
    // calls the shown name is refitted to the label less 30 scaled units.
    fitFileName(atLoad ? " " + name + " " : Label6->Caption(), Label6->Width() - 30 * LayoutScale);
}

void FrontPage::RelayoutFront() {
    // Visibility is read before anything moves, because focus goes to the blank button only when
    // the page was already on screen.
    const bool wasVisible = Visible();
    // The page stays on screen: nothing is hidden while it moves, and it is
    // painted once, when everything is in place.
    const bool painting = updatesEnabled();
    // Painting is turned back on only if this call turned it off, so a caller that had it off
    // keeps it off.
    if (painting) setUpdatesEnabled(false);
    // The visibility noted here is restored by ShowLabelsAndShapes once fitting is done.
    NoteLabelsAndShapesVisibility(this);
    // The design scales are rounded to whole numbers before both scaling routines.
    const long dsw = static_cast<long>(CLng(DesignScaleWidth));
    const long dsh = static_cast<long>(CLng(DesignScaleHeight));
    // SteppedLayout chooses between two scaling routines; both take the design size and the
    // rounded design scales.
    if (SteppedLayout) ScaleFormLayoutStepped(this, DesignWidth, DesignHeight, dsw, dsh);
    else ScaleFormLayout(this, DesignWidth, DesignHeight, dsw, dsh);
    relayoutPreview();
    fitTitleAndFileName(false);
    fitCaptions();
    placeBarsAcross();
    PlaceTileNotes();
    ShowLabelsAndShapes(this);
    if (painting) setUpdatesEnabled(true);
    if (wasVisible) focusBlankButton();
}

void FrontPage::setUpPreviewScroll(int itemCount) {
    const ScrollSetup s = PreviewScroll(kind_, itemCount);
    VScroll1->setVisible(s.visible);
    // A hidden bar's range and value are left unchanged.
    if (!s.visible) return;
    VScroll1->setMin(s.min);
    VScroll1->setMax(s.max);
    VScroll1->setSmallChange(s.smallChange);
    VScroll1->setLargeChange(s.largeChange);
    VScroll1->setValue(s.value);
}

CommandButton* FrontPage::addWorksheetsButton(std::function<void()> click) {
    auto* b = new CommandButton(this, "Command4");
    b->Move(240, 7560, 1815, 495);
    b->setFontBold(true);
    // The click handler is moved into the button, which calls it on each click.
    b->Click = std::move(click);
    return b;
}

void FrontPage::openWorksheets(const QString& formName) {
    // The audience is set to pupil even when the worksheet form cannot be opened.
    WorksheetAudience = "pupil";
    // When no form of that name exists, a note is shown and the front stays up.
    if (!Forms::hasType(formName)) {
        ShowOwnMessageBox(this, NotAvailableYetNote, LabelText(275), "Okay");
        return;
    }
    Hide();
    Form* ws = Forms::get(formName);
    // When the form cannot be fetched or is not loaded, the front is shown again, so one of the
    // two is always on screen.
    if (ws && ws->isLoaded()) ws->Show();
    else Show();
}

void FrontPage::fitLabelInBox(Label* label, const QByteArray& text, double boxLeft, double boxTop,
                              double boxWidth, double boxHeight, double startSize) {
    label->setCaption(text);
    label->setAlignment(2);
    label->setWordWrap(true);
    label->setAutoSize(true);
    // The label is made 120 scaled units narrower than the box. The font is fitted to a width 180
    // narrower, so wrapped text keeps a margin. With a 3375-wide box at scale 1, the label is 3255
    // wide and the fit uses 3195.
    label->setWidth(boxWidth - 120 * LayoutScale);
    label->setFontSize(FitFontToBox(text, static_cast<double>(CLng(boxWidth - 180 * LayoutScale)),
                                    static_cast<double>(CLng(boxHeight)),
                                    static_cast<double>(CLng(startSize)), 1));
    // The width is set again because the autosizing label can change its width when the font
    // changes.
    label->setWidth(boxWidth - 120 * LayoutScale);
    // The label is centred on the box using its final width and autosized height.
    label->setLeft(boxLeft + (boxWidth - label->Width()) / 2);
    label->setTop(boxTop + (boxHeight - label->Height()) / 2);
    // ZOrder 0 puts the label above the cell shape it is centred on.
    label->ZOrder(0);
}

void FrontPage::fitLabelInControl(Label* label, const QByteArray& text, const Control* box, double startSize) {
    fitLabelInBox(label, text, box->Left(), box->Top(), box->Width(), box->Height(), startSize);
}

// --- launching -----------------------------------------------------------------------

bool FrontPage::LaunchActivity(int tile) {
    // A tile index out of range gives false before the pointer or any shared state changes.
    if (tile < 0 || tile >= tileCount()) return false;
    // The mouse pointer shows 11 while the launch runs; it goes back to 0 when no form loads.
    setMousePointer(11);
    const LaunchSettings s = TileLaunchSettings(kind_, tile, ItemCount, HangmanStyle, frontFacts().wholeFileSound);
    ChosenActivityIndex = s.chosenIndex;
    // Only kinds that ask for it reseed the random generator, before a new activity starts.
    if (ReseedsOnLaunch(kind_)) basic::Random::randomize();
    ItemsInPlay = ItemsInPlayFor(ItemCount);
    // The front's sound stops unless this launch comes from a direct activity code.
    if (HasSoundPlayer(kind_) && DirectActivityCode.isEmpty()) stopSound();
    // Optional settings are copied only when present, so values from earlier launches stay for the
    // fields a tile does not set.
    if (s.setsKindCode) KindCode = s.kindCode;
    ItemsInPlay = s.itemsInPlay;
    if (!s.threeInARowSide.isEmpty()) ThreeInARowSide = s.threeInARowSide;
    if (s.pelmanismPlayers) PelmanismPlayers = s.pelmanismPlayers;
    if (!s.gridGameMode.isEmpty()) GridGameMode = s.gridGameMode;
    if (s.setsTrainerMode) TrainerMode = s.trainerMode;
    if (s.setsPictureRevealCount) PictureRevealCount = s.pictureRevealCount;
    // Settings that load no form end the click here with false.
    if (!s.loadsForm) {
        setMousePointer(0);
        return false;
    }
    return loadActivity(s, tile);
}

bool FrontPage::loadActivity(const LaunchSettings& s, int tile) {
    // The form is put on screen by the front only when shownBy is Front.
    return openTileForm(tile, s.form, s.shownBy == ShownBy::Front);
}
