#pragma once
// What the five match front pages share: the tiles with their captions,
// bands, covers and notes; the title, file name and description; Return (or
// Close), the full-screen picture and the placement timer; the load that
// chooses, lays out and names the tiles; the tile click that sets the launch
// settings and opens the activity; the direct launch; the relayout; closing
// back to the unit page or out of the program. Each front adds its preview
// and what its own kind needs through the hooks below.
#include "match/TileRules.h"
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ScrollBar.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include <QByteArray>
#include <QPixmap>

// Placeholder files the picture and sound fronts put in for missing media.
extern QByteArray TempPictureFile;
extern QByteArray TempSoundFile;

class FrontPage : public ActivityForm {
    Q_OBJECT
public:
    // Note of a tile whose activity form the program does not have yet.
    static constexpr UiTextRef NotAvailableYetNote{939};

    FrontPage(const QString& name, fronts::FrontKind kind, const QString& captionName = "Label10");

    fronts::FrontKind frontKind() const { return kind_; }
    int tileCount() const { return tileCount_; }

    // --- controls every front has ------------------------------------------------------
    ControlArray<Image> Image1;        // tile pictures
    ControlArray<Label> Label10;       // tile captions (Label15 on the picture front)
    ControlArray<Shape> Label10Shape;  // caption bands (Label15Shape on the picture front)
    ControlArray<Label> Label100;      // notes: why a tile is not available
    ControlArray<Label> Label101;      // covers over the picture area
    ControlArray<Label> Label102;      // third label per tile, hidden
    ControlArray<Label> Label5;        // 0 title, 1 its box
    ControlArray<Shape> BGShape;       // top and bottom bands
    ControlArray<Shape> Shape4;        // 0: the title strip
    ControlArray<Shape> Shape5;        // 0: kept behind the tiles
    Label* Label6 = nullptr;           // file name
    TextBox* Text2 = nullptr;          // description of the kind
    Shape* Shape3 = nullptr;           // info panel behind file name and description
    CommandButton* Command1 = nullptr; // Return / Close
    Image* ResizePic = nullptr;
    VScrollBar* VScroll1 = nullptr;
    Timer* Timer1 = nullptr;
    CommandButton* blankbutton = nullptr;
    Shape* Shape6 = nullptr;           // panel behind the tiles
    Shape* Shape2 = nullptr;
    Image* flowerpic = nullptr;
    CommandButton* cmdPreview = nullptr;

    int PreviewTop = 0;

    // --- operations ----------------------------------------------------------------------
    // The tile click. True when the activity is on screen afterwards.
    bool LaunchActivity(int tile);
    void PlaceTileNotes();
    void RelayoutFront();
    void Command1_Click();
    // Whether tile i is offered (its picture shows).
    bool tileOffered(int i) const;
    // The reason written into tile i's note ("" while it is offered).
    QByteArray tileNote(int i) const;

    void RelayoutForm() override { RelayoutFront(); }
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    // The picture of a tile's activity, shared by all fronts.
    // The drawing of a tile's activity ("" for none), and that drawing
    // loaded at its own size.
    static QString TilePicturePath(const QByteArray& code, fronts::FrontKind kind);
    static QPixmap TilePicture(const QByteArray& code, fronts::FrontKind kind);
    static QPixmap FlowerPicture();
    // A file's picture on a transparent ground of the box's proportions, so
    // that a stretched image control shows it undistorted.
    static QPixmap PictureForBox(const QString& path, double boxWidth, double boxHeight);

protected:
    // --- what each front adds ------------------------------------------------------------
    // First step of the load (the grid turns its table into pairs here).
    virtual void beforeTiles() {}
    // Tool tips of the preview controls (the count of items).
    virtual void previewToolTips(const QByteArray& tip) { (void)tip; }
    // The front's clean-up of its items and placeholder media.
    virtual void cleanUpItems() {}
    // Facts for the tile conditions (joined text, whole-file sound).
    virtual fronts::FrontFacts frontFacts() const;
    // After the tiles are chosen (the text front's whole-file sound).
    virtual void afterTilesChosen() {}
    // The preview at load and again after every relayout.
    virtual void setUpPreview() {}
    virtual void relayoutPreview() {}
    // The front's own captions (Worksheets, Play, recorder texts).
    virtual void setOwnCaptions() {}
    virtual void stopSound() {}
    // Colours the tiles take from the front's design.
    virtual QColor bandBorderColor() const;
    virtual QColor coverBackColor() const;
    virtual QColor noteForeColor() const;
    // Whether the load sets LayoutScale to 1 before the preview.
    virtual bool resetsLayoutScale() const { return true; }
    // The places of the visible tiles, in index order, and the panel behind
    // them (a front that lays its tiles around other content overrides both).
    virtual std::vector<fronts::TilePlace> visibleTilePlaces(int visibleTiles) const;
    virtual fronts::Box tilePanelBox(int visibleTiles) const;
    // EnabledActivityCodes as the load completes it.
    virtual QByteArray completedActivityCodes() const;
    // What the direct launch does with DirectActivityCode.
    virtual fronts::DirectDecision directLaunchDecision();

    // Loads the tile's form and puts it on screen; false when it is not on
    // screen afterwards (a front whose games launch another way overrides it).
    virtual bool loadActivity(const fronts::LaunchSettings& s, int tile);

    // Helpers for the fronts.
    // Hides a tile's picture and writes why into its note.
    void markTileNote(int tile, const QByteArray& note);
    // A label sized with word wrap, fitted into a box and centred on it.
    void fitLabelInBox(Label* label, const QByteArray& text, double boxLeft, double boxTop,
                       double boxWidth, double boxHeight, double startSize);
    void fitLabelInControl(Label* label, const QByteArray& text, const Control* box, double startSize);
    void focusBlankButton();
    void setFrontColors(const QColor& band, const QColor& bandDark);

    fronts::FrontKind kind_;
    int tileCount_ = 0;

private:
    void buildTiles(const QString& captionName);
    void layoutTiles();
    void placeCovers();
    void fitCaptions();
    void fitTitleAndFileName(bool atLoad);
    void directLaunch();
    // The UI text a tile's table gives for its decline, or 0.
    int declinedTileNote(int tile) const;
    void tileMouse(int tile, bool down);

    bool loadDone_ = false;
};
