#include "match/FrontPage.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/Diagnostics.h"
#include "shell/FrontPageLoader.h"
#include "platform/Picture.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "shell/WindowPlacement.h"
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <exception>

using namespace fronts;
using basic::CLng;

QByteArray TempPictureFile;
QByteArray TempSoundFile;

namespace {

// Design of the tile area before the load lays it out: six to a row.
constexpr double DesignTileWidth = 1815, DesignTileHeight = 1215;
constexpr double DesignTileStepX = 1920, DesignTileStepY = 1320;

const QColor PanelColor = RGB(255, 250, 232);
const QColor InkColor = RGB(24, 44, 84);

QString pictureOfCode(const QByteArray& code, FrontKind kind) {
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
    if (code == "_mat_")
        return kind == FrontKind::Picture || kind == FrontKind::PicSound ? "clickmatch" : "dragmatch";
    return names.value(code);
}

QString tilePicturePath(const QString& name) { return ":/pictures/tile_" + name + ".svg"; }

} // namespace

QString FrontPage::TilePicturePath(const QByteArray& code, FrontKind kind) {
    const QString name = pictureOfCode(code, kind);
    return name.isEmpty() ? QString() : tilePicturePath(name);
}

QPixmap FrontPage::TilePicture(const QByteArray& code, FrontKind kind) {
    const QString path = TilePicturePath(code, kind);
    return path.isEmpty() ? QPixmap() : LoadPicture(path);
}

QPixmap FrontPage::FlowerPicture() { return LoadPicture(tilePicturePath("flower")); }

QPixmap FrontPage::PictureForBox(const QString& path, double boxWidth, double boxHeight) {
    const QPixmap src = LoadPicture(path);
    if (src.isNull() || boxWidth <= 0 || boxHeight <= 0) return src;
    const double boxRatio = boxWidth / boxHeight;
    const double ratio = double(src.width()) / double(src.height());
    int w = src.width(), h = src.height();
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
    : ActivityForm(name), kind_(kind) {
    tileCount_ = static_cast<int>(TileTable(kind).size());
    SavePlacementOnUnload = false;
    setBackColor(RGB(236, 241, 248));
    Move(0, 0, 12000, 8714);

    // Backgrounds first: later controls lie above them.
    const TileArea area = FrontTileArea(kind);
    BGShape.add(new Shape(this, "BGShape", 0));
    BGShape(0)->Move(0, 0, 12000, kind == FrontKind::PicSound ? 2175 : 2055);
    BGShape.add(new Shape(this, "BGShape", 1));
    BGShape(1)->Move(0, 7440, 12000, 3000);
    for (Shape* s : BGShape) {
        s->setBackStyle(1);
        s->setBorderStyle(0);
    }
    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(240, area.y0, 0, 0);
    Shape2->setVisible(false);
    Shape5.add(new Shape(this, "Shape5", 0));
    Shape5(0)->Move(240, area.y0, 0, 0);
    Shape5(0)->setVisible(false);
    Shape6 = new Shape(this, "Shape6");
    Shape6->Move(area.x0, area.y0 - 90, area.x1 - area.x0, area.y1 - area.y0 + 15);
    Shape6->setBackStyle(1);
    Shape6->setBackColor(RGB(255, 255, 255));
    Shape6->setBorderColor(RGB(190, 204, 222));
    Shape6->setShape(4);

    Shape4.add(new Shape(this, "Shape4", 0));
    Shape4(0)->Move(240, 120, 11415, 615);
    Shape4(0)->setBackStyle(1);
    Shape4(0)->setBorderStyle(0);
    Shape4(0)->setShape(4);
    Label5.add(new Label(this, "Label5", 1));
    Label5(1)->Move(240, 120, 11415, 615);
    Label5(1)->setBackStyle(0);
    Label5(1)->setBorderStyle(0);
    Label5.add(new Label(this, "Label5", 0));
    Label5(0)->Move(240, 120, 11415, 615);
    Label5(0)->setBackStyle(0);
    Label5(0)->setAlignment(2);
    Label5(0)->setFontSize(26.25);
    Label5(0)->setFontBold(true);
    Label5(0)->setForeColor(RGB(255, 255, 255));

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
    Text2 = new TextBox(this, "Text2");
    Text2->setMultiLine(true);
    Text2->setScrollBars(2);
    Text2->setLocked(true);
    Text2->Move(360, 1335, 4095, 570);
    Text2->setFontSize(8.25);
    Text2->setForeColor(RGB(40, 40, 40));
    Text2->setBackColor(PanelColor);
    Text2->setBorderStyle(0);
    Text2->TabStop = false;

    buildTiles(captionName);

    flowerpic = new Image(this, "flowerpic");
    flowerpic->setStretch(true);
    flowerpic->Move(0, 0, 1815, 1215);
    flowerpic->setPictureSource(tilePicturePath("flower"));
    flowerpic->setVisible(false);

    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11400, 840, 255, 1095);
    VScroll1->setVisible(false);
    VScroll1->TabStop = false;

    Command1 = new CommandButton(this, "Command1");
    Command1->Move(9840, 7560, 1815, 495);
    Command1->setFontBold(true);
    Command1->Click = [this] { Command1_Click(); };
    ResizePic = new Image(this, "ResizePic");
    ResizePic->setStretch(true);
    ResizePic->setPictureFile(":/pictures/front_resize.svg");
    ResizePic->Move(9360, 7620, 375, 375);
    attachResizePic(ResizePic);
    cmdPreview = new CommandButton(this, "cmdPreview");
    cmdPreview->Move(7920, 7560, 1335, 495);
    blankbutton = new CommandButton(this, "blankbutton");
    blankbutton->Move(0, 0, 15, 15);
    attachBlankButton(blankbutton);
    Timer1 = new Timer(this, "Timer1");
    attachPlacementTimer(Timer1);
}

void FrontPage::buildTiles(const QString& captionName) {
    const TileArea area = FrontTileArea(kind_);
    auto designBox = [&](int i) {
        const double left = area.x0 + (i % 6) * DesignTileStepX;
        const double top = area.y0 + (i / 6) * DesignTileStepY;
        return Box{left, top, DesignTileWidth, DesignTileHeight};
    };
    // Created back to front: cover, note, third label, picture, band, caption.
    for (int i = 0; i < tileCount_; ++i) {
        const Box b = designBox(i);
        Label* cover = new Label(this, "Label101", i);
        cover->Move(b.left, b.top, b.width, b.height);
        Label101.add(cover);
        Label* note = new Label(this, "Label100", i);
        note->Move(b.left, b.top, b.width, b.height);
        note->setAlignment(2);
        note->setFontBold(true);
        note->setFontSize(9.75);
        Label100.add(note);
        Label* third = new Label(this, "Label102", i);
        third->Move(b.left, b.top, b.width, b.height);
        Label102.add(third);
        for (Label* l : {cover, note, third}) {
            l->setBackStyle(1);
            l->MouseDown = [this, i](int, int, double, double) { tileMouse(i, true); };
            l->MouseUp = [this, i](int, int, double, double) { tileMouse(i, false); };
        }
    }
    const auto& table = TileTable(kind_);
    for (int i = 0; i < tileCount_; ++i) {
        const Box b = designBox(i);
        Image* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(b.left, b.top, b.width, b.height);
        pic->setPictureSource(TilePicturePath(table[size_t(i)].code, kind_));
        pic->Click = [this, i] { LaunchActivity(i); };
        Image1.add(pic);
    }
    for (int i = 0; i < tileCount_; ++i) {
        const Box b = designBox(i);
        Shape* band = new Shape(this, captionName + "Shape", i);
        band->Move(b.left, b.bottom() - 195, b.width, 195);
        band->setBackStyle(1);
        band->setBackColor(RGB(255, 255, 255));
        band->setBorderWidth(1);
        Label10Shape.add(band);
    }
    for (int i = 0; i < tileCount_; ++i) {
        const Box b = designBox(i);
        Label* cap = new Label(this, captionName, i);
        cap->Move(b.left, b.bottom() - 195, b.width, 195);
        cap->setAlignment(2);
        cap->setFontSize(6.75);
        cap->setFontBold(true);
        cap->setForeColor(InkColor);
        cap->Click = [this, i] {
            if (Image1(i)->Visible()) LaunchActivity(i);
        };
        Label10.add(cap);
    }
}

void FrontPage::setFrontColors(const QColor& band, const QColor& bandDark) {
    BGShape(0)->setBackColor(band);
    BGShape(1)->setBackColor(band);
    Shape4(0)->setBackColor(bandDark);
}

QColor FrontPage::bandBorderColor() const { return Label6->ForeColor(); }
QColor FrontPage::coverBackColor() const { return Shape3->BackColor(); }
QColor FrontPage::noteForeColor() const { return Label6->ForeColor(); }

FrontFacts FrontPage::frontFacts() const {
    FrontFacts f;
    f.itemCount = ItemCount;
    f.joinedText = JoinedTextFlag != 0;
    return f;
}

bool FrontPage::tileOffered(int i) const {
    Image* p = Image1(i);
    return p && p->Visible();
}

QByteArray FrontPage::tileNote(int i) const {
    Label* n = Label100(i);
    return n ? n->Caption() : QByteArray();
}

// --- the load ------------------------------------------------------------------------

void FrontPage::Form_Load() {
    beforeTiles();
    const auto& table = TileTable(kind_);

    ResizePic->setToolTipText(UI(444));
    for (int i = 0; i < tileCount_; ++i) {
        const TileRow& row = table[size_t(i)];
        Image1(i)->setToolTipText(LabelText(TileLabel(row, HangmanStyle)));
        if (row.hangman && !UsesHangmanPicture(HangmanStyle)) Image1(i)->setPictureSource(flowerpic->pictureSource());
        Label10(i)->setCaption(Image1(i)->ToolTipText());
    }
    for (int i = 0; i < tileCount_; ++i) {
        Label101(i)->setVisible(true);
        Label100(i)->setVisible(true);
        Label102(i)->setVisible(true);
        Shape* band = Label10Shape(i);
        band->setVisible(true);
        band->ZOrder(0);
        Label10(i)->ZOrder(0);
        Label10(i)->setBackStyle(0);
        band->setBorderColor(bandBorderColor());
    }
    ApplyFormFont(this);
    for (int i = 0; i < tileCount_; ++i) {
        ShowAsLabel(Image1(i));
        ShowAsLabel(Label10(i));
    }
    ShowAsLabel(Text2);
    ShowAsLabel(Command1);
    cmdPreview->setVisible(false);

    const QByteArray countTip = ItemCountToolTip(ItemCount, LabelText(341));
    previewToolTips(countTip);
    Label6->setToolTipText(countTip);
    Text2->setToolTipText(countTip);
    Label5(0)->setToolTipText(countTip);

    cleanUpItems();

    // Which tiles are offered: their own conditions first, then the codes.
    EnabledActivityCodes = completedActivityCodes();
    TileCodeList = TileCodes(kind_);
    const std::vector<bool> visible = VisibleTilesAtLoad(kind_, frontFacts(), EnabledActivityCodes);
    for (int i = 0; i < tileCount_; ++i) {
        Image1(i)->setVisible(visible[size_t(i)]);
        Label100(i)->setCaption(QByteArray());
    }
    afterTilesChosen();

    layoutTiles();
    placeCovers();

    fitTitleAndFileName(true);
    const QByteArray kindName = UI(FrontKindNameText(kind_));
    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    setCaption(FrontWindowCaption(kindName, ProgramTitle, name));
    Text2->setText(LabelText(FrontDescriptionLabel(kind_)));
    Command1->setCaption("<<<  " + LabelText(CommandLine.trimmed().isEmpty() ? 106 : 268));
    setOwnCaptions();

    if (resetsLayoutScale()) LayoutScale = 1;
    PreviewTop = 0;
    setUpPreview();

    for (Shape* s : BGShape) {
        s->setLeft(0);
        s->setWidth(Width());
        s->ZOrder(1);
    }
    PlaceTileNotes();

    DesignWidth = static_cast<long>(CLng(Width()));
    DesignHeight = static_cast<long>(CLng(Height()));
    DesignScaleWidth = ScaleWidth();
    DesignScaleHeight = ScaleHeight();
    RecordFormLayout(this);
    if (FullScreen == 1) Move(0, -60, Screen::Width(), Screen::Height());
    else RestoreWindowPlacement(this, DesignWidth, DesignHeight);
    RelayoutFront();
    loadDone_ = true;

    directLaunch();
}

QByteArray FrontPage::completedActivityCodes() const {
    return CompleteEnabledCodes(kind_, EnabledActivityCodes, DirectActivityCode, OpenedFileName,
                                JoinedTextFlag != 0);
}

std::vector<TilePlace> FrontPage::visibleTilePlaces(int n) const {
    const TileArea area = FrontTileArea(kind_);
    const TileGeometry g = ComputeTileGeometry(kind_, n);
    std::vector<TilePlace> places;
    for (int k = 0; k < n; ++k) places.push_back(PlaceTile(g, area, k));
    return places;
}

Box FrontPage::tilePanelBox(int n) const { return TileFrameBox(FrontTileArea(kind_), n); }

DirectDecision FrontPage::directLaunchDecision() {
    return DecideDirectLaunch(kind_, DirectActivityCode, [this](int i) { return tileOffered(i); });
}

void FrontPage::layoutTiles() {
    int n = 0;
    for (int i = 0; i < tileCount_; ++i) n += Image1(i)->Visible() ? 1 : 0;
    if (n == 0) {
        for (int i = 0; i < tileCount_; ++i) {
            Label100(i)->setVisible(false);
            Label101(i)->setVisible(false);
            Label10(i)->setVisible(false);
            Label10Shape(i)->setVisible(false);
        }
        return;
    }
    const std::vector<TilePlace> places = visibleTilePlaces(n);
    size_t k = 0;
    for (int i = 0; i < tileCount_; ++i) {
        if (!Image1(i)->Visible()) {
            Label100(i)->setVisible(false);
            Label101(i)->setVisible(false);
            Label10(i)->setVisible(false);
            Label10Shape(i)->setVisible(false);
            continue;
        }
        const TilePlace p = k < places.size() ? places[k] : TilePlace{};
        ++k;
        Image1(i)->Move(p.picture.left, p.picture.top, p.picture.width, p.picture.height);
        Label10Shape(i)->Move(p.band.left, p.band.top, p.band.width, p.band.height);
    }
    fitCaptions();
    const Box frame = tilePanelBox(n);
    Shape6->setVisible(true);
    Shape6->ZOrder(1);
    Shape6->Move(frame.left, frame.top, frame.width, frame.height);
    Shape5(0)->ZOrder(1);
    Shape2->ZOrder(1);
}

void FrontPage::placeCovers() {
    for (int i = 0; i < tileCount_; ++i) {
        Label102(i)->setVisible(false);
        Label* cover = Label101(i);
        Label* note = Label100(i);
        Image* pic = Image1(i);
        cover->setCaption(QByteArray());
        const Box c = CoverBox({pic->Left(), pic->Top(), pic->Width(), pic->Height()}, Label10Shape(i)->Top());
        cover->Move(c.left, c.top, c.width, c.height);
        // An empty note waits under its own picture, not at its design place.
        if (note->Caption().isEmpty()) note->Move(c.left, c.top, c.width, c.height);
        cover->setToolTipText(UI(246));
        note->setToolTipText(UI(246));
        for (Label* l : {cover, note, Label102(i)}) {
            l->setBackColor(coverBackColor());
            l->setForeColor(noteForeColor());
        }
    }
}

void FrontPage::fitCaptions() {
    for (int i = 0; i < tileCount_; ++i) {
        Label* cap = Label10(i);
        Shape* band = Label10Shape(i);
        cap->setWordWrap(false);
        cap->setAutoSize(true);
        cap->setFontSize(FitFontToBox(cap->Caption(), static_cast<double>(CLng(band->Width())),
                                      static_cast<double>(CLng(band->Height())),
                                      CaptionStartSize(band->Height()), 1));
        cap->setLeft(band->Left() + (band->Width() - cap->Width()) / 2);
        cap->setTop(band->Top() + (band->Height() - cap->Height()) / 2);
    }
}

void FrontPage::fitTitleAndFileName(bool atLoad) {
    Label* title = Label5(0);
    Label* box = Label5(1);
    title->setAutoSize(true);
    const QByteArray titleText =
        atLoad ? FrontTitleCaption(UI(FrontKindNameText(kind_)), ProgramTitle, UnitCount) : title->Caption();
    ShrinkLabelToWidth(title, titleText, box->Width() - 120 * LayoutScale);
    title->setAutoSize(false);
    title->setLeft(box->Left());
    title->setWidth(box->Width());
    title->setTop(box->Top() + (box->Height() - title->Height()) / 2);

    const double w = Label6->Width(), h = Label6->Height();
    Label6->setWordWrap(false);
    Label6->setAutoSize(true);
    const QByteArray name = OpenedFileName.isEmpty() ? LabelText(186) : OpenedFileName;
    ShrinkLabelToWidth(Label6, atLoad ? " " + name + " " : Label6->Caption(), w - 30 * LayoutScale);
    Label6->setAutoSize(false);
    Label6->setWidth(w);
    Label6->setHeight(h);
}

void FrontPage::PlaceTileNotes() {
    setMousePointer(0);
    for (int i = 0; i < tileCount_; ++i) {
        Label* note = Label100(i);
        if (note->Caption().isEmpty()) continue;
        Label* cover = Label101(i);
        const Box c{cover->Left(), cover->Top(), cover->Width(), cover->Height()};
        const NoteFit f = NoteFitFor(c, Label10Shape(i)->Top(), LayoutScale);
        note->setVisible(false);
        note->setWordWrap(true);
        note->setAutoSize(true);
        note->setWidth(f.width);
        note->setFontSize(FitFontToBox(note->Caption(), f.fitWidth, f.fitHeight, f.startSize, 1));
        note->setWidth(f.width);
        note->setLeft(f.left);
        note->setTop(NoteTop(c, note->Height()));
        cover->ZOrder(1);
        note->setVisible(true);
    }
    Shape6->ZOrder(1);
    Shape5(0)->ZOrder(1);
    Shape2->ZOrder(1);
}

void FrontPage::RelayoutFront() {
    const bool wasVisible = Visible();
    // The page stays on screen: nothing is hidden while it moves, and it is
    // painted once, when everything is in place.
    const bool painting = updatesEnabled();
    if (painting) setUpdatesEnabled(false);
    NoteLabelsAndShapesVisibility(this);
    const long dsw = static_cast<long>(CLng(DesignScaleWidth));
    const long dsh = static_cast<long>(CLng(DesignScaleHeight));
    if (SteppedLayout) ScaleFormLayoutStepped(this, DesignWidth, DesignHeight, dsw, dsh);
    else ScaleFormLayout(this, DesignWidth, DesignHeight, dsw, dsh);
    relayoutPreview();
    fitTitleAndFileName(false);
    fitCaptions();
    for (Shape* s : BGShape) {
        s->setLeft(0);
        s->setWidth(Width());
        s->ZOrder(1);
    }
    PlaceTileNotes();
    ShowLabelsAndShapes(this);
    if (painting) setUpdatesEnabled(true);
    if (wasVisible) focusBlankButton();
}

void FrontPage::focusBlankButton() {
    if (blankbutton && Visible()) blankbutton->SetFocus();
}

void FrontPage::fitLabelInBox(Label* label, const QByteArray& text, double boxLeft, double boxTop,
                              double boxWidth, double boxHeight, double startSize) {
    label->setCaption(text);
    label->setAlignment(2);
    label->setWordWrap(true);
    label->setAutoSize(true);
    label->setWidth(boxWidth - 120 * LayoutScale);
    label->setFontSize(FitFontToBox(text, static_cast<double>(CLng(boxWidth - 180 * LayoutScale)),
                                    static_cast<double>(CLng(boxHeight)),
                                    static_cast<double>(CLng(startSize)), 1));
    label->setWidth(boxWidth - 120 * LayoutScale);
    label->setLeft(boxLeft + (boxWidth - label->Width()) / 2);
    label->setTop(boxTop + (boxHeight - label->Height()) / 2);
    label->ZOrder(0);
}

void FrontPage::fitLabelInControl(Label* label, const QByteArray& text, const Control* box, double startSize) {
    fitLabelInBox(label, text, box->Left(), box->Top(), box->Width(), box->Height(), startSize);
}

// --- launching -----------------------------------------------------------------------

void FrontPage::tileMouse(int tile, bool down) {
    if (Image* p = Image1(tile)) p->setVisible(down);
}

void FrontPage::markTileNote(int tile, const QByteArray& note) {
    // A tile hidden at load has no place to show a note in.
    if (!Label101(tile)->Visible()) {
        setMousePointer(0);
        return;
    }
    Image1(tile)->setVisible(false);
    Label100(tile)->setVisible(false);
    Label100(tile)->setCaption(note);
    PlaceTileNotes();
}

bool FrontPage::LaunchActivity(int tile) {
    if (tile < 0 || tile >= tileCount_) return false;
    setMousePointer(11);
    const LaunchSettings s = TileLaunchSettings(kind_, tile, ItemCount, HangmanStyle, frontFacts().wholeFileSound);
    ChosenActivityIndex = s.chosenIndex;
    if (ReseedsOnLaunch(kind_)) basic::Random::randomize();
    ItemsInPlay = ItemsInPlayFor(ItemCount);
    if (HasSoundPlayer(kind_) && DirectActivityCode.isEmpty()) stopSound();
    if (s.setsKindCode) KindCode = s.kindCode;
    ItemsInPlay = s.itemsInPlay;
    if (!s.threeInARowSide.isEmpty()) ThreeInARowSide = s.threeInARowSide;
    if (s.pelmanismPlayers) PelmanismPlayers = s.pelmanismPlayers;
    if (!s.gridGameMode.isEmpty()) GridGameMode = s.gridGameMode;
    if (s.setsTrainerMode) TrainerMode = s.trainerMode;
    if (s.setsPictureRevealCount) PictureRevealCount = s.pictureRevealCount;
    if (!s.loadsForm) {
        setMousePointer(0);
        return false;
    }
    return loadActivity(s, tile);
}

bool FrontPage::loadActivity(const LaunchSettings& s, int tile) {
    const QString formName = QString::fromLatin1(s.form);
    if (!Forms::hasType(formName)) {
        // The program does not have this activity yet: the tile declines.
        diag::ActivityDeclined(formName, "not available yet");
        markTileNote(tile, NotAvailableYetNote);
        return false;
    }
    QPointer<FrontPage> self(this);
    QPointer<Form> activity;
    bool failed = false;
    diag::ActivityLaunched(formName, Name());
    try {
        activity = Forms::get(formName);
    } catch (const std::exception& e) {
        failed = true;
        diag::ActivityDeclined(formName, "its load failed: " + QByteArray(e.what()));
    } catch (...) {
        failed = true;
        diag::ActivityDeclined(formName, "its load failed");
    }
    if (!self) return false;
    if (!activity) activity = Forms::find(formName); // a load that threw leaves its form behind
    if (!activity || !activity->isLoaded()) failed = true;
    if (failed) {
        // Whatever the load left behind goes, so that no half-built
        // activity stays on screen; the front stays where it was.
        if (activity && activity->isLoaded()) {
            activity->Hide();
            try {
                activity->Unload(1);
            } catch (...) {
            }
        }
        if (!self) return false;
        // (an activity that declined by itself has logged its own reason)
        if (s.reasonText) markTileNote(tile, UI(s.reasonText));
        else setMousePointer(0);
        return false;
    }
    Hide();
    if (activity && activity->isLoaded() && (s.shownBy == ShownBy::Front || !activity->Visible()))
        activity->Show();
    return true;
}

int FrontPage::declinedTileNote(int tile) const {
    const std::vector<TileRow>& rows = TileTable(kind_);
    return tile >= 0 && tile < int(rows.size()) ? rows[size_t(tile)].reasonText : 0;
}

void FrontPage::directLaunch() {
    // Any failure here shows the front.
    try {
        const DirectDecision d = directLaunchDecision();
        switch (d.action) {
        case DirectAction::ShowFront:
            Show();
            return;
        case DirectAction::UnloadFront:
            CloseDeclinedFront(this, declinedTileNote(d.tile));
            return;
        case DirectAction::Launch: {
            QPointer<FrontPage> self(this);
            const bool onScreen = LaunchActivity(d.tile);
            if (self && isLoaded() && !onScreen) Show();
            return;
        }
        }
    } catch (...) {
        if (isLoaded()) Show();
    }
}

// --- activation, closing --------------------------------------------------------------

void FrontPage::Form_Activate() {
    if (!loadDone_ || WindowState() == 1) return;
    setMousePointer(0);
    if (FullScreen == 1) {
        if (Width() < Screen::Width() || Height() < Screen::Height()) {
            Move(0, -60, Screen::Width(), Screen::Height());
            RelayoutFront();
        }
    } else {
        RestoreWindowPlacement(this, DesignWidth, DesignHeight);
        RelayoutFront();
    }
}

void FrontPage::Command1_Click() { Unload(1); }

void FrontPage::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return; the window box is not saved.
    (void)cancel;
    (void)unloadMode;
    stopSound();
}

void FrontPage::Form_Unload(int& cancel) {
    (void)cancel;
    if (IsSpecialEdition()) {
        if (Form* page = Forms::get(QStringLiteral("frmSpecialFront"))) {
            if (page->isLoaded()) page->Show();
        }
        return;
    }
    // Opened from the start page, the program goes on there.
    if (!OtherWindowShown(this)) EndProgram(0);
}
