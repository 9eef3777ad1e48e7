#pragma once
// What the five match front pages (and the dialogue front) add to the tile
// front: the tile table of their kind with its launch settings, the title
// strip and info panel, the preview's scroll bar, the flower picture; the
// load that chooses, lays out and names the tiles; the tile click that sets
// the launch settings and opens the activity; the relayout. Each front adds
// its preview and what its own kind needs through the hooks below.
#include "match/TileRules.h"
#include "shell/TileFront.h"
#include "platform/ScrollBar.h"
#include <QByteArray>
#include <QPixmap>

// Placeholder files the picture and sound fronts put in for missing media.
extern QByteArray TempPictureFile;
extern QByteArray TempSoundFile;

class FrontPage : public TileFront {
    Q_OBJECT
public:
    FrontPage(const QString& name, fronts::FrontKind kind, const QString& captionName = "Label10");

    fronts::FrontKind frontKind() const { return kind_; }

    // --- controls of the match fronts besides the tile front's ---------------------------
    ControlArray<Shape> Shape4;        // 0: the title strip
    ControlArray<Shape> Shape5;        // 0: kept behind the tiles
    VScrollBar* VScroll1 = nullptr;
    Shape* Shape2 = nullptr;
    Image* flowerpic = nullptr;
    CommandButton* cmdPreview = nullptr;

    int PreviewTop = 0;

    // The preview's scroll (both its events); the fronts with a preview show
    // the items from the new value.
    virtual void VScroll1_Change() {}

    // --- operations ----------------------------------------------------------------------
    // The tile click. True when the activity is on screen afterwards.
    bool LaunchActivity(int tile) override;
    void RelayoutFront();

    void RelayoutForm() override { RelayoutFront(); }
    void Form_Load() override;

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
    // Colours the tiles take from the front's design.
    QColor bandBorderColor() const override;
    QColor coverBackColor() const override;
    QColor noteForeColor() const override;
    int tileLabel(int tile) const override;
    int captionStartSize(double bandHeight) const override;
    // Whether the load sets LayoutScale to 1 before the preview.
    virtual bool resetsLayoutScale() const { return true; }
    // The places of the visible tiles, in index order, and the panel behind
    // them (a front that lays its tiles around other content overrides both).
    virtual std::vector<fronts::TilePlace> visibleTilePlaces(int visibleTiles) const;
    virtual fronts::Box tilePanelBox(int visibleTiles) const;
    // EnabledActivityCodes as the load completes it.
    virtual QByteArray completedActivityCodes() const;
    // What the direct launch does with DirectActivityCode.
    fronts::DirectDecision directLaunchDecision() override;

    // Loads the tile's form and puts it on screen; false when it is not on
    // screen afterwards (a front whose games launch another way overrides it).
    virtual bool loadActivity(const fronts::LaunchSettings& s, int tile);

    // Helpers for the fronts.
    // A label sized with word wrap, fitted into a box and centred on it.
    void fitLabelInBox(Label* label, const QByteArray& text, double boxLeft, double boxTop,
                       double boxWidth, double boxHeight, double startSize);
    void fitLabelInControl(Label* label, const QByteArray& text, const Control* box, double startSize);
    void setFrontColors(const QColor& band, const QColor& bandDark);
    // The preview's scroll bar for the items: shown, with its range, or hidden.
    void setUpPreviewScroll(int itemCount);
    // The Worksheets button of the text, picture and grid fronts.
    CommandButton* addWorksheetsButton(std::function<void()> click);
    void openWorksheets(const QString& formName);

    fronts::FrontKind kind_;

private:
    void layoutTiles();
    void fitTitleAndFileName(bool atLoad);
};
