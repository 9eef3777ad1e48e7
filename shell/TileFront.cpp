/*
 * Builds and runs the shared part of the tile front pages: a front first calls the add* builders
 * to create its controls, then during its load names, shows, offers and places the tiles, fits the
 * texts and places the window, and ends with directLaunch. All tile controls live in parallel
 * control arrays indexed by tile number, so tile i is Image1(i), Label10(i), Label10Shape(i),
 * Label100(i), Label101(i) and Label102(i). The load steps depend on their order: placeCovers
 * reads the positions that placeTiles set, PlaceTileNotes reads the covers that placeCovers set,
 * and Form_Activate compares the window against the snapshot that placeWindow takes. Launching
 * goes through openTileForm, which either hides the front and shows the activity or calls
 * declineTile, and declineTile writes the tile's note through markTileNote and PlaceTileNotes;
 * declinedNote_ carries that note's number to directLaunch.
 */
#include "shell/TileFront.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Diagnostics.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/FrontPageLoader.h"
#include "shell/LayoutTag.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "shell/WindowPlacement.h"
#include <QPointer>
#include <QScopedValueRollback>
#include <exception>

using namespace fronts;
using basic::CLng;

namespace {
// Design of the tile area before the load lays it out: six to a row.
constexpr double DesignTileWidth = 1815, DesignTileHeight = 1215;
// The step minus the size leaves a 105-unit gap between neighbouring tiles, both across and down.
constexpr double DesignTileStepX = 1920, DesignTileStepY = 1320;
} // namespace

// tileCount() is the size of this table, and addTiles creates exactly one control of each array
// per entry, so every index below tileCount() is valid in every tile array.
TileFront::TileFront(const QString& name, std::vector<FrontTile> tiles)
    : ActivityForm(name), tiles_(std::move(tiles)) {}

// The list is in table order, so position k in it is tile k.
QList<QByteArray> TileFront::tileCodes() const {
    QList<QByteArray> codes;
    for (const FrontTile& t : tiles_) codes << t.code;
    return codes;
}

// --- building -----------------------------------------------------------------------

void TileFront::addBars(double topHeight, double bottomTop) {
    // Bar 0 is the top bar, from 0 down to topHeight; bar 1 starts at bottomTop and is 3000 tall;
    // both take the 12000 design width until placeBarsAcross stretches them to the window.
    BGShape.add(new Shape(this, "BGShape", 0));
    BGShape(0)->Move(0, 0, 12000, topHeight);
    BGShape.add(new Shape(this, "BGShape", 1));
    BGShape(1)->Move(0, bottomTop, 12000, 3000);
    for (Shape* s : BGShape) {
        s->setBackStyle(1);
        s->setBorderStyle(0);
    }
}

void TileFront::addTitle(double left, double top, double width, double height, double fontSize) {
    // The box, Label5(1), is created before the title so that it lies behind it; both share one
    // rectangle, which fitTitle later uses to centre the title vertically.
    Label5.add(new Label(this, "Label5", 1));
    Label5(1)->Move(left, top, width, height);
    Label5(1)->setBackStyle(0);
    Label5(1)->setBorderStyle(0);
    Label5.add(new Label(this, "Label5", 0));
    Label5(0)->Move(left, top, width, height);
    Label5(0)->setBackStyle(0);
    Label5(0)->setAlignment(2);
    Label5(0)->setFontSize(fontSize);
    Label5(0)->setFontBold(true);
    Label5(0)->setForeColor(RGB(255, 255, 255));
    ShowAsInterfaceText(Label5(0));   // the kind's name from the interface table
}

// Whatever captionName the front chooses, the captions still go into Label10 and the bands, named
// captionName + "Shape", into Label10Shape, so the rest of the class uses only those two arrays.
void TileFront::addTiles(const TileDesign& d, const QString& captionName) {
    design_ = d;
    auto designBox = [&](int i) {
        // Tile i sits at column i % 6 and row i / 6; for example tile 7 is at column 1, row 1,
        // that is d.left + 1920 and d.top + 1320.
        return Box{d.left + (i % 6) * DesignTileStepX, d.top + (i / 6) * DesignTileStepY, DesignTileWidth,
                   DesignTileHeight};
    };
    // Created back to front: cover, note, third label, picture, band, caption.
    for (int i = 0; i < tileCount(); ++i) {
        const Box b = designBox(i);
        Label* cover = new Label(this, "Label101", i);
        Label101.add(cover);
        Label* note = new Label(this, "Label100", i);
        note->setAlignment(2);
        note->setFontBold(true);
        // A size of 0 keeps the form's font, and the same holds for captionFontSize below.
        if (d.noteFontSize > 0) note->setFontSize(d.noteFontSize);
        Label100.add(note);
        // A tile's note and tool tip are interface texts.
        ShowAsInterfaceText(cover);
        ShowAsInterfaceText(note);
        Label* third = new Label(this, "Label102", i);
        Label102.add(third);
        for (Label* l : {cover, note, third}) {
            l->Move(b.left, b.top, b.width, b.height);
            l->setBackStyle(1);
            // Pressing on a cover, note or third label shows that tile's picture and releasing
            // hides it again; these labels are only uncovered when the picture is hidden.
            l->MouseDown = [this, i](int, int, double, double) { tileMouse(i, true); };
            l->MouseUp = [this, i](int, int, double, double) { tileMouse(i, false); };
        }
    }
    for (int i = 0; i < tileCount(); ++i) {
        const Box b = designBox(i);
        Image* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(b.left, b.top, b.width, b.height);
        pic->setPictureSource(tiles_[size_t(i)].picture);
        pic->Click = [this, i] { LaunchActivity(i); };
        Image1.add(pic);
    }
    for (int i = 0; i < tileCount(); ++i) {
        const Box b = designBox(i);
        Shape* band = new Shape(this, captionName + "Shape", i);
        // The band covers the bottom bandHeight of the design box, and the caption below gets the
        // same rectangle.
        band->Move(b.left, b.bottom() - d.bandHeight, b.width, d.bandHeight);
        band->setBackStyle(1);
        band->setBackColor(RGB(255, 255, 255));
        Label10Shape.add(band);
    }
    for (int i = 0; i < tileCount(); ++i) {
        const Box b = designBox(i);
        Label* cap = new Label(this, captionName, i);
        cap->Move(b.left, b.bottom() - d.bandHeight, b.width, d.bandHeight);
        cap->setAlignment(2);
        if (d.captionFontSize > 0) cap->setFontSize(d.captionFontSize);
        cap->setFontBold(true);
        cap->setForeColor(d.captionInk);
        // Launching from the caption is allowed only while the picture shows, so a tile whose
        // picture markTileNote hid ignores clicks on its caption.
        cap->Click = [this, i] {
            if (Image1(i)->Visible()) LaunchActivity(i);
        };
        Label10.add(cap);
    }
}

void TileFront::addReturnAndResize(double buttonTop, double resizeTop) {
    Command1 = new CommandButton(this, "Command1");
    // 9840 + 1815 = 11655 keeps the button inside the 12000 design width.
    Command1->Move(9840, buttonTop, 1815, 495);
    Command1->setFontBold(true);
    Command1->Click = [this] { Command1_Click(); };
    ResizePic = new Image(this, "ResizePic");
    ResizePic->setStretch(true);
    ResizePic->setPictureFile(":/pictures/front_resize.svg");
    ResizePic->Move(9360, resizeTop, 375, 375);
    attachResizePic(ResizePic);
}

void TileFront::addFocusButtonAndTimer() {
    blankbutton = new CommandButton(this, "blankbutton");
    blankbutton->Move(0, 0, 15, 15);
    attachBlankButton(blankbutton);
    Timer1 = new Timer(this, "Timer1");
    attachPlacementTimer(Timer1);
}

// --- state ------------------------------------------------------------------------------

bool TileFront::tileOffered(int i) const {
    // A missing picture counts as not offered.
    const Image* p = Image1(i);
    return p && p->Visible();
}

QByteArray TileFront::tileNote(int i) const {
    const Label* n = Label100(i);
    return n ? n->Caption() : QByteArray();
}

int TileFront::visibleTileCount() const {
    int n = 0;
    // The count includes only tiles whose picture shows, so a tile that declines and has its
    // picture hidden by markTileNote drops out of it.
    for (int i = 0; i < tileCount(); ++i) n += tileOffered(i) ? 1 : 0;
    return n;
}

// --- the load ---------------------------------------------------------------------------

void TileFront::nameTiles() {
    for (int i = 0; i < tileCount(); ++i) {
        // The caption copies the tool tip, so both show LabelText of tileLabel(i), which a front
        // may override.
        Image1(i)->setToolTipText(LabelText(tileLabel(i)));
        Label10(i)->setCaption(Image1(i)->ToolTipText());
    }
}

void TileFront::showTileParts() {
    for (int i = 0; i < tileCount(); ++i) {
        Label101(i)->setVisible(true);
        Label100(i)->setVisible(true);
        Label102(i)->setVisible(true);
        Shape* band = Label10Shape(i);
        band->setVisible(true);
        // The band is raised first and the caption after it, so the caption ends up on top, and
        // back style 0 on the caption lets the white band show through.
        band->ZOrder(0);
        Label10(i)->ZOrder(0);
        Label10(i)->setBackStyle(0);
        band->setBorderColor(bandBorderColor());
    }
}

void TileFront::offerTiles(const std::vector<bool>& offered) {
    for (int i = 0; i < tileCount(); ++i) {
        // Tiles with no entry in offered are hidden: with 8 tiles and 6 flags, tiles 6 and 7 are
        // hidden. Every note is emptied, which lets placeCovers move each note under its own
        // picture.
        Image1(i)->setVisible(size_t(i) < offered.size() && offered[size_t(i)]);
        Label100(i)->setCaption(QByteArray());
    }
}

void TileFront::hideTileParts(int i) {
    Label100(i)->setVisible(false);
    Label101(i)->setVisible(false);
    Label10(i)->setVisible(false);
    Label10Shape(i)->setVisible(false);
}

void TileFront::placeTiles(const std::vector<TilePlace>& places) {
    // k counts only visible tiles, so places is consumed in visible order: with tiles 0 and 2
    // visible, tile 2 takes places[1]. A visible tile beyond the end of places gets a default
    // TilePlace.
    size_t k = 0;
    for (int i = 0; i < tileCount(); ++i) {
        if (!Image1(i)->Visible()) {
            hideTileParts(i);
            continue;
        }
        const TilePlace p = k < places.size() ? places[k] : TilePlace{};
        ++k;
        Image1(i)->Move(p.picture.left, p.picture.top, p.picture.width, p.picture.height);
        Label10Shape(i)->Move(p.band.left, p.band.top, p.band.width, p.band.height);
    }
}

void TileFront::placeCovers() {
    for (int i = 0; i < tileCount(); ++i) {
        Label102(i)->setVisible(false);
        Label* cover = Label101(i);
        Label* note = Label100(i);
        const Image* pic = Image1(i);
        cover->setCaption(QByteArray());
        // The cover is derived from the picture's placed rectangle and the band's top, so this
        // must run after placeTiles.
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

void TileFront::fitCaptions() {
    for (int i = 0; i < tileCount(); ++i) {
        Label* cap = Label10(i);
        const Shape* band = Label10Shape(i);
        // Word wrap is turned off before the fit so the caption stays on one line; the band's size
        // is rounded by CLng; the caption is then centred on the band using its auto-sized width
        // and height, e.g. a band at 100 wide 1800 with a caption 1000 wide puts the caption at
        // 100 + 400 = 500.
        cap->setWordWrap(false);
        cap->setAutoSize(true);
        cap->setFontSize(FitFontToBox(cap->Caption(), static_cast<double>(CLng(band->Width())),
                                      static_cast<double>(CLng(band->Height())),
                                      captionStartSize(band->Height()), 1));
        cap->setLeft(band->Left() + (band->Width() - cap->Width()) / 2);
        cap->setTop(band->Top() + (band->Height() - cap->Height()) / 2);
    }
}

void TileFront::fitTitle(const QByteArray& text, double room) {
    Label* title = Label5(0);
    const Label* box = Label5(1);
    title->setAutoSize(true);
    // AutoSize stays on while the font shrinks so that the height follows the font; the title then
    // takes the box's left and width and is centred in it, e.g. a box at 200 tall 600 with a title
    // 400 tall gives top 300.
    ShrinkLabelToWidth(title, text, room);
    title->setAutoSize(false);
    title->setLeft(box->Left());
    title->setWidth(box->Width());
    title->setTop(box->Top() + (box->Height() - title->Height()) / 2);
}

void TileFront::fitFileName(const QByteArray& text, double room) {
    // The box is saved before AutoSize can change it and restored afterwards, so only the font
    // changes.
    const double w = Label6->Width(), h = Label6->Height();
    Label6->setWordWrap(false);
    Label6->setAutoSize(true);
    ShrinkLabelToWidth(Label6, text, room);
    Label6->setAutoSize(false);
    Label6->setWidth(w);
    Label6->setHeight(h);
}

void TileFront::placeBarsAcross() {
    for (Shape* s : BGShape) {
        s->setLeft(0);
        s->setWidth(Width());
        // ZOrder(1) sends the bars behind every other control.
        s->ZOrder(1);
    }
}

void TileFront::placeWindow() {
    // The design size is recorded before the window moves, because RestoreWindowPlacement here and
    // in Form_Activate needs it.
    DesignWidth = static_cast<long>(CLng(Width()));
    DesignHeight = static_cast<long>(CLng(Height()));
    DesignScaleWidth = ScaleWidth();
    DesignScaleHeight = ScaleHeight();
    RecordFormLayout(this);
    if (FullScreen == 1) Move(0, -60, Screen::Width(), Screen::Height());
    else RestoreWindowPlacement(this, DesignWidth, DesignHeight);
    RelayoutForm();
    // The snapshot is taken after the layout, and loadDone_ is set last because Form_Activate does
    // nothing until then.
    loadLayout_ = laidOut();
    loadDone_ = true;
}

TileFront::LaidOut TileFront::laidOut() const {
    // The comparison uses the defaulted ==, so any change in position, size, window state,
    // full-screen flag, scale or offset makes Form_Activate lay the page out again.
    return {Left(), Top(), Width(), Height(), WindowState(), FullScreen, LayoutScale, LayoutOffsetX};
}

void TileFront::PlaceTileNotes() {
    setMousePointer(0);
    for (int i = 0; i < tileCount(); ++i) {
        Label* note = Label100(i);
        // Only tiles carrying a note are handled, and those are exactly the tiles written by
        // markTileNote.
        if (note->Caption().isEmpty()) continue;
        Label* cover = Label101(i);
        const Box c{cover->Left(), cover->Top(), cover->Width(), cover->Height()};
        const NoteFit f = NoteFitFor(c, Label10Shape(i)->Top(), LayoutScale);
        note->setVisible(false);
        note->setWordWrap(true);
        note->setAutoSize(true);
        // The width is set before the fit so that word wrap breaks at it, and set again afterwards
        // because fitting the font with AutoSize on can change it.
        note->setWidth(f.width);
        note->setFontSize(FitFontToBox(note->Caption(), f.fitWidth, f.fitHeight, f.startSize, 1));
        note->setWidth(f.width);
        note->setLeft(f.left);
        note->setTop(NoteTop(c, note->Height()));
        // The cover is sent back so that the note shows over it, and afterwards backdrops_ are
        // sent behind the covers.
        cover->ZOrder(1);
        note->setVisible(true);
    }
    for (Control* c : backdrops_) c->ZOrder(1);
}

void TileFront::focusBlankButton() {
    if (blankbutton && Visible()) blankbutton->SetFocus();
}

// --- launching ---------------------------------------------------------------------------

void TileFront::tileMouse(int tile, bool down) {
    if (Image* p = Image1(tile)) p->setVisible(down);
}

void TileFront::markTileNote(int tile, const QByteArray& note) {
    // A tile hidden at load has no place to show a note in.
    if (!Label101(tile)->Visible()) {
        setMousePointer(0);
        return;
    }
    // The picture is hidden so that the cover and note show through; the note is hidden while its
    // caption changes, and PlaceTileNotes fits it and shows it again together with every other
    // note.
    Image1(tile)->setVisible(false);
    Label100(tile)->setVisible(false);
    Label100(tile)->setCaption(note);
    PlaceTileNotes();
}

void TileFront::declineTile(int tile) {
    // An out-of-range tile or a tile without a declineNote gets note 0, so only the pointer is
    // reset; declinedNote_ keeps the value for directLaunch.
    const int note = tile >= 0 && tile < tileCount() ? tiles_[size_t(tile)].declineNote : 0;
    declinedNote_ = note;
    if (note) markTileNote(tile, UI(note));
    else setMousePointer(0);
    if (showAfterDecline_ && !Visible()) Show();
}

bool TileFront::openTileForm(int tile, const QByteArray& form, bool frontShows) {
    const QString formName = QString::fromLatin1(form);
    if (!Forms::hasType(formName)) {
        // The program does not have this activity yet: the tile declines.
        diag::ActivityDeclined(formName, "not available yet");
        declinedNote_ = int(NotAvailableYetNote.number);
        markTileNote(tile, NotAvailableYetNote);
        return false;
    }
    // The activity's load can destroy the front, so self is checked after each step that runs
    // foreign code, and the method returns false without touching members once self is gone.
    QPointer<TileFront> self(this);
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
    // A form that exists but is not loaded counts as a failure, including one that unloaded itself
    // while loading.
    if (!activity || !activity->isLoaded()) failed = true;
    if (failed) {
        // Whatever the load left behind goes, so that no half-built
        // activity stays on screen; the front stays where it was.
        if (activity && activity->isLoaded()) {
            activity->Hide();
            try {
                // Errors from the unload are swallowed so that the tile still gets its note below.
                activity->Unload(1);
            } catch (...) {
            }
        }
        if (!self) return false;
        // (an activity that declined by itself has logged its own reason)
        declineTile(tile);
        return false;
    }
    // The front hides before the activity shows; an activity that already made itself visible is
    // shown again only when frontShows is set.
    Hide();
    if (activity && activity->isLoaded() && (frontShows || !activity->Visible())) activity->Show();
    return true;
}

void TileFront::directLaunch() {
    // Any failure here shows the front.
    try {
        const DirectDecision d = directLaunchDecision();
        switch (d.action) {
        case DirectAction::ShowFront: {
            // showingAfterLoad_ is true only for the duration of this Show(), so an activation
            // caused by that Show can compare against loadLayout_ and skip the second layout.
            const QScopedValueRollback<bool> showing(showingAfterLoad_, true);
            Show();
            return;
        }
        case DirectAction::UnloadFront:
            CloseDeclinedFront(this, d.tile >= 0 && d.tile < tileCount() ? tiles_[size_t(d.tile)].declineNote : 0);
            return;
        case DirectAction::Launch: {
            QPointer<TileFront> self(this);
            declinedNote_ = 0;
            // While this flag is set, setVisible ignores requests to show the front.
            directLaunching_ = true;
            // A declining activity may say why in its own box.
            HideSplash();
            // If the count of own boxes changes during the launch, the activity showed its own
            // message.
            const int boxesBefore = OwnBoxReplies::shownCount;
            bool onScreen = false;
            try {
                onScreen = LaunchActivity(d.tile);
            } catch (...) {
                // The flag is cleared before the rethrow so that the outer catch can still show
                // the front.
                if (self) directLaunching_ = false;
                throw;
            }
            if (!self) return;
            directLaunching_ = false;
            // The file was opened for this activity alone: when it declines,
            // the user is told why and the front closes unseen, as for a
            // tile the file does not offer. An activity that showed its own
            // message has told him; the front adds no box of its own.
            if (isLoaded() && !onScreen) CloseDeclinedFront(this, declinedNote_, OwnBoxReplies::shownCount != boxesBefore);
            return;
        }
        }
    } catch (...) {
        // Any exception, including the rethrown one, ends here, and the front is shown as long as
        // it is still loaded.
        if (isLoaded()) Show();
    }
}

// --- activation, closing ------------------------------------------------------------------

void TileFront::Form_Activate() {
    // Nothing happens before the load is done or while the window state is 1. In full screen the
    // window is enlarged and laid out again only if it has become smaller than the screen.
    if (!loadDone_ || WindowState() == 1) return;
    setMousePointer(0);
    if (FullScreen == 1) {
        if (Width() < Screen::Width() || Height() < Screen::Height()) {
            Move(0, -60, Screen::Width(), Screen::Height());
            RelayoutForm();
        }
    } else {
        RestoreWindowPlacement(this, DesignWidth, DesignHeight);
        // Shown by its own load, which has just laid it out for this very
        // window: a second layout would fit every text again to the same.
        if (showingAfterLoad_ && laidOut() == loadLayout_) {
            focusBlankButton();
            return;
        }
        RelayoutForm();
    }
}

void TileFront::setVisible(bool visible) {
    // Only requests to show are blocked; hiding the front always passes through.
    if (visible && directLaunching_) return;
    ActivityForm::setVisible(visible);
}

void TileFront::Command1_Click() { Unload(1); }

void TileFront::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return; the window box is not saved.
    (void)cancel;
    (void)unloadMode;
    // stopSound does nothing by default; fronts that play sound override it.
    stopSound();
}

void TileFront::Form_Unload(int& cancel) {
    (void)cancel;
    // In the special edition, closing returns to frmSpecialFront if it is loaded; otherwise the
    // program ends only when no other window of it is shown.
    if (IsSpecialEdition()) {
        if (Form* page = Forms::get(QStringLiteral("frmSpecialFront"))) {
            if (page->isLoaded()) page->Show();
        }
        return;
    }
    // Opened from the start page, the program goes on there.
    if (!OtherWindowShown(this)) EndProgram(0);
}
