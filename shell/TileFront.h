#pragma once
// What the tile front pages share (the match fronts, the dialogue front and
// the mix-and-gap front): a table of tiles, each a picture with its caption,
// caption band, cover, note and a hidden third label; the top and bottom
// bars, the title in its box, the file name and the description; Return (or
// Close), the full-screen picture, the focus button and the placement timer.
// The base builds the tiles from the table, lays them on the places a front
// computes, fits captions, title, file name and notes, opens a tile's form
// and writes the note when the activity declines, runs the direct launch and
// closes back to the unit page. Each front builds its own page around it and
// keeps its own load, grid and extras.
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include "shell/TileFrontRules.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

// One tile of a front.
struct FrontTile {
    QByteArray code;      // activity code, as EnabledActivityCodes names it
    int label = 0;        // activity label of the caption and the tool tip
    QString picture;      // the tile's drawing
    int declineNote = 0;  // UI text of the note when the activity declines (0: none)
};

// How a front draws its tiles before the load lays them out: six to a row
// from the first tile's place.
struct TileDesign {
    double left = 0, top = 0;
    double bandHeight = 0;
    double captionFontSize = 0; // 0: the form's
    double noteFontSize = 0;    // 0: the form's
    QColor captionInk;
};

class TileFront : public ActivityForm {
    Q_OBJECT
public:
    // Note of a tile whose activity form the program does not have yet.
    static constexpr UiTextRef NotAvailableYetNote{939};

    TileFront(const QString& name, std::vector<FrontTile> tiles);

    int tileCount() const { return static_cast<int>(tiles_.size()); }
    const std::vector<FrontTile>& tiles() const { return tiles_; }
    QList<QByteArray> tileCodes() const;

    ControlArray<Image> Image1;        // tile pictures
    ControlArray<Label> Label10;       // tile captions (Label15 on the picture front)
    ControlArray<Shape> Label10Shape;  // caption bands (Label15Shape on the picture front)
    ControlArray<Label> Label100;      // notes: why a tile is not available
    ControlArray<Label> Label101;      // covers over the picture area
    ControlArray<Label> Label102;      // third label per tile, hidden
    ControlArray<Label> Label5;        // 0 title, 1 its box
    ControlArray<Shape> BGShape;       // top and bottom bars
    Label* Label6 = nullptr;           // file name
    TextBox* Text2 = nullptr;          // description of the kind
    Shape* Shape3 = nullptr;           // panel behind file name and description
    Shape* Shape6 = nullptr;           // panel behind the tiles
    CommandButton* Command1 = nullptr; // Return / Close
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;
    CommandButton* blankbutton = nullptr;

    // The tile click. True when the activity is on screen afterwards.
    virtual bool LaunchActivity(int tile) = 0;
    void PlaceTileNotes();
    void Command1_Click();
    // Whether tile i is offered (its picture shows).
    bool tileOffered(int i) const;
    // The reason written into tile i's note ("" while it is offered).
    QByteArray tileNote(int i) const;
    int visibleTileCount() const;

    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    // While a direct launch opens its activity the front stays off screen,
    // even when a declining activity asks for it.
    void setVisible(bool visible) override;

protected:
    // --- building the page, in the order of the front's design ---------------------
    void addBars(double topHeight, double bottomTop);
    void addTitle(double left, double top, double width, double height, double fontSize);
    void addTiles(const TileDesign& design, const QString& captionName = QStringLiteral("Label10"));
    void addReturnAndResize(double buttonTop, double resizeTop);
    void addFocusButtonAndTimer();

    // --- the load ----------------------------------------------------------------------
    // Tool tips and captions from the tiles' labels.
    void nameTiles();
    // Covers, notes, third labels and bands shown; captions on their bands.
    void showTileParts();
    // Pictures shown as offered; every note emptied.
    void offerTiles(const std::vector<bool>& offered);
    // The visible tiles go to their places (in index order); the hidden
    // tiles' parts are hidden.
    void placeTiles(const std::vector<fronts::TilePlace>& places);
    void hideTileParts(int tile);
    void placeCovers();
    void fitCaptions();
    void fitTitle(const QByteArray& text, double room);
    // Label6 shrinks its font until the name fits, and keeps its box.
    void fitFileName(const QByteArray& text, double room);
    // The bars run the width of the window, behind everything.
    void placeBarsAcross();
    // The design size is kept, the layout recorded, the window placed (full
    // screen or where it was) and the page laid out for it.
    void placeWindow();
    // The front shows itself or opens the tile the direct launch names.
    void directLaunch();

    // --- launching -----------------------------------------------------------------------
    // Loads the form and puts it on screen (the front when frontShows, else
    // only when the form did not show itself); false when it is not on
    // screen afterwards, with the tile's note written.
    bool openTileForm(int tile, const QByteArray& form, bool frontShows);
    // The tile's activity declined: its note, or the pointer back.
    void declineTile(int tile);
    // Hides a tile's picture and writes why into its note.
    void markTileNote(int tile, const QByteArray& note);
    void focusBlankButton();

    // --- what each front decides ----------------------------------------------------------
    virtual int tileLabel(int tile) const { return tiles_[size_t(tile)].label; }
    virtual int captionStartSize(double bandHeight) const = 0;
    virtual QColor bandBorderColor() const = 0;
    virtual QColor coverBackColor() const = 0;
    virtual QColor noteForeColor() const = 0;
    virtual fronts::DirectDecision directLaunchDecision() = 0;
    virtual void stopSound() {}

    // Shapes kept behind the tiles, sent back after the notes are placed.
    std::vector<Control*> backdrops_;
    // A front whose declining activity may have hidden it shows itself again.
    bool showAfterDecline_ = false;
    bool loadDone_ = false;
    // The UI text of the last note a declined tile got (0: none).
    int declinedNote_ = 0;

private:
    void tileMouse(int tile, bool down);
    bool directLaunching_ = false;
    // What the load laid the page out for: its window and the scale it got.
    // Showing the page at the end of its load activates it, and that
    // activation finds it laid out for the same window.
    struct LaidOut {
        double left, top, width, height;
        int windowState, fullScreen;
        double scale;
        long offsetX;
        bool operator==(const LaidOut&) const = default;
    };
    LaidOut laidOut() const;
    LaidOut loadLayout_{};
    bool showingAfterLoad_ = false;

    std::vector<FrontTile> tiles_;
    TileDesign design_;
};
