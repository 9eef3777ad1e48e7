#pragma once
// A form: a top-level window with controls, a persistent drawing surface
// (Canvas) and the load/show/unload lifecycle of the forms toolkit.
//
// Geometry: Left/Top/Width/Height are the outer box in twips; the client
// area (ScaleWidth x ScaleHeight) is smaller by a fixed frame stand-in, so
// layouts do not depend on the window manager:
//   BorderStyle 0 none: 0 x 0; 1, 2, 3: 90 x 479; 4, 5 tool windows: 90 x 375.
// A visible menu bar takes another MenuBarHeight twips from ScaleHeight.
// A box the size of the screen (or larger) at its top-left corner is the
// full-screen window: the real window then covers the screen's available
// area, frame included when the window manager draws one, and the client
// fills it; the twips sizes stay those of the box, while ScaleWidth and
// ScaleHeight are the client's real size.
//
// Lifecycle: Load() runs Form_Initialize and Form_Load once; Show(1) is modal
// (nested event loop) and returns when the form is hidden or unloaded;
// Unload() asks Form_QueryUnload and Form_Unload (cancel != 0 stops it), then
// hides the form and deletes it later (a modal form only after its Show(1)
// has returned, so the code that showed it can still read it). The close box asks
// Form_QueryUnload(cancel, 0) and unloads.
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/TextMetrics.h"
#include <QByteArray>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

class Image;
struct ShownPicturesJob;

class Control;
class QEventLoop;
class QMenuBar;
class FormClient;

class Form : public QWidget, public Canvas {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    QString Name() const { return name_; }
    QByteArray Tag;

    // --- lifecycle ---
    void Load();
    void Show(int modal = 0);
    void Hide();
    // unloadMode: 0 close box, 1 code, 2 program ending. False when cancelled.
    bool Unload(int unloadMode = 1);
    bool isLoaded() const { return loaded_; }
    bool isModal() const { return modalLoop_ != nullptr; }
    // Whether Form_Load has run (also after the form unloaded itself in it).
    bool wasLoaded() const { return everLoaded_; }

    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_KeyDown(int& keyCode, int shift) { (void)keyCode; (void)shift; }
    virtual void Form_KeyPress(int& keyAscii) { (void)keyAscii; }
    virtual void Form_KeyUp(int& keyCode, int shift) { (void)keyCode; (void)shift; }
    virtual void Form_GotFocus() {}
    virtual void Form_LostFocus() {}
    virtual void Form_MouseDown(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void Form_MouseUp(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void Form_MouseMove(int button, int shift, double x, double y) { (void)button; (void)shift; (void)x; (void)y; }
    // The mouse wheel over the form or over a label, image, shape or line
    // without a MouseWheel handler; delta 120 per notch, positive away from the user.
    virtual void Form_MouseWheel(int delta, int shift, double x, double y) { (void)delta; (void)shift; (void)x; (void)y; }
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_DragDrop(Control* source, double x, double y) { (void)source; (void)x; (void)y; }
    virtual void Form_DragOver(Control* source, double x, double y, int state) { (void)source; (void)x; (void)y; (void)state; }
    virtual void Form_Paint() {}

    // --- geometry, twips ---
    double Left() const { return left_; }
    double Top() const { return top_; }
    // Maximised, the outer box of the maximised window; otherwise the normal box.
    double Width() const;
    double Height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top = NAN, double width = NAN, double height = NAN);
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The scale the form's controls were last laid out at (1: as designed);
    // a box judged at one scale is that box times the ratio at another.
    double layoutScale() const { return layoutScale_; }
    void setLayoutScale(double s) { layoutScale_ = s > 0 ? s : 1; }
    // The frame stand-in for the current BorderStyle, twips.
    double frameWidth() const;
    double frameHeight() const;
    static constexpr double MenuBarHeight = 300;
    int WindowState() const { return windowState_; }  // 0 normal, 1 minimised, 2 maximised
    void setWindowState(int s);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);

    // --- appearance and behaviour ---
    bool KeyPreview = false;
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int p);
    void setMouseIcon(const QPixmap& icon);
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& c);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    bool setPictureFile(const QString& path);
    // Window style; plain members so a form can set them in its constructor.
    // They take effect when the form is shown; the setters apply them at once.
    int BorderStyle = 2;  // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool window
    bool ControlBox = true;
    bool MinButton = true;
    bool MaxButton = true;
    bool ShowInTaskbar = true;
    bool AlwaysOnTop = false;
    void setBorderStyle(int s);
    void setControlBox(bool b);
    void setMinButton(bool b);
    void setMaxButton(bool b);
    void setShowInTaskbar(bool b);
    void setAlwaysOnTop(bool b);
    bool Enabled() const { return isEnabled(); }
    bool AutoRedraw = true;   // the drawing always persists
    void Refresh() { repaint(); }
    // Activates the window (and gives it the keyboard).
    void SetFocus();
    // 0 in front of the other windows, 1 behind them.
    void ZOrder(int position = 0);

    // Form font (Print, TextWidth/TextHeight).
    QString FontName() const { return font_.name; }
    void setFontName(const QString& n) { font_.name = n; }
    double FontSize() const { return font_.size; }
    void setFontSize(double s) { font_.size = s; }
    bool FontBold() const { return font_.bold; }
    void setFontBold(bool b) { font_.bold = b; }
    bool FontItalic() const { return font_.italic; }
    void setFontItalic(bool b) { font_.italic = b; }
    bool FontUnderline() const { return font_.underline; }
    void setFontUnderline(bool b) { font_.underline = b; }
    int FontCharset() const { return font_.charset; }
    void setFontCharset(int cs);
    const FontSpec& fontSpec() const { return font_; }
    // TextWidth/TextHeight, Cls, Print, CurrentX/Y, Line, Circle, PSet,
    // PaintPicture come from Canvas.

    // --- controls ---
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* control(const QString& name, int index = -1) const;
    // Unloads (deletes) a control made at run time.
    void destroyControl(Control* c);
    Control* ActiveControl() const;

    bool Visible() const { return isVisible(); }

    // --- toolkit side ---
    QWidget* clientWidget() const;
    QMenuBar* menuBar();
    bool hasMenuBar() const;
    // Clicks the form's Default (Enter) or Cancel (Escape) button when there is
    // an enabled, visible one; true when it did.
    bool pressDefaultButton();
    bool pressCancelButton();
    // Keys that a control received, passed through KeyPreview first.
    // Returns true when the form's handler swallowed them.
    bool previewKeyDown(int& keyCode, int shift);
    bool previewKeyPress(int& keyAscii);
    bool previewKeyUp(int& keyCode, int shift);
    // The menu bar changed (entries shown or hidden): place the client again.
    void menusChanged() { applyOuterGeometry(); }
    // Puts every control at its place again (after the client size changed).
    void applyControlsGeometry();
    // The controls with a window part, from the bottom of the stack up
    // (kept by the controls as they are placed and restacked).
    const std::vector<Control*>& stackingOrder() const { return stack_; }
    // Draws the pictures of the shown images that are not yet drawn at
    // their size, several at once (before a paint that would draw them one
    // by one). Returns how many were drawn.
    int prepareShownPictures();
    // Starts drawing them on worker threads; the paint takes them.
    void startShownPictures();

protected:
    FontSpec canvasFont() const override { return font_; }
    QColor canvasForeColor() const override { return foreColor_; }
    QSize canvasSizePx() const override;
    void canvasChanged() override;

    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class Control;
    friend class FormClient;
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    void applyWindowFlags();
    void applyOuterGeometry();
    QRect screenToCover() const;
    void fitCoverToFrame();
    void layoutClient();
    void applyTabOrder();
    void endModal();
    void fireResize();
    std::vector<Image*> imagesToDraw(std::vector<std::pair<QString, QSize>>& wanted) const;

    QString name_;
    bool loaded_ = false;
    bool everLoaded_ = false;
    bool unloading_ = false;
    bool destroying_ = false;
    bool shownOnce_ = false;
    bool applyingGeometry_ = false;
    bool pendingDelete_ = false;
    bool covering_ = false;        // the window covers the screen (see above)
    QMargins coverFrame_;          // the frame the covering window was fitted with
    double left_ = 0, top_ = 0, width_ = 12000, height_ = 8714;
    int windowState_ = 0;
    double layoutScale_ = 1;
    double lastResizeW_ = NAN, lastResizeH_ = NAN;
    int lastResizeState_ = 0;
    QByteArray caption_;
    int mousePointer_ = 0;
    QPixmap mouseIcon_;
    QColor backColor_;
    QColor foreColor_;
    QPixmap picture_;
    FontSpec font_;
    std::vector<Control*> controls_;
    std::vector<Control*> stack_;
    FormClient* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    std::shared_ptr<ShownPicturesJob> drawing_;
};
