#pragma once
// Base of every control on a form. Geometry is kept in twips as set (doubles)
// and drawn at the nearest pixel; texts are single-byte and shown through the
// code page of the control's FontCharset. Events are plain std::function
// handlers that the form assigns.
//
// Writing a new kind (e.g. the media player): derive from Control, call the
// protected constructor with your ControlKind, create your QWidget with
// parentWidget() as its parent and hand it to attachWidget(). The base then
// places it, applies font/colours/visibility and raises the mouse, key, focus
// and drag events. Override copyFrom() to copy your own properties when a
// control array loads a new member.
#include "platform/Colors.h"
#include "platform/TextMetrics.h"
#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cmath>
#include <functional>

class QWidget;
class QEvent;
class QMouseEvent;
class QKeyEvent;
class Form;

enum class ControlKind { Label, TextBox, CommandButton, OptionButton, CheckBox, ListBox, ComboBox,
    FileListBox, DriveListBox, DirListBox, Image, PictureBox, Shape, Line, VScrollBar, HScrollBar,
    MediaPlayer, Timer, Menu, Frame };

class Control : public QObject {
    Q_OBJECT
public:
    ~Control() override;

    ControlKind kind() const { return kind_; }
    Form* form() const { return form_; }
    Form* Parent() const { return form_; }
    QString Name;
    int Index = -1;             // >= 0 for members of a control array

    // The control that contains this one (a PictureBox or Frame), or nullptr
    // when it sits on the form itself. Geometry is relative to the container.
    Control* Container() const { return container_; }
    void setContainer(Control* container);

    // Geometry in twips relative to the form's client area (or the container's).
    virtual double Left() const { return left_; }
    virtual double Top() const { return top_; }
    virtual double Width() const { return width_; }
    virtual double Height() const { return height_; }
    virtual void setLeft(double v);
    virtual void setTop(double v);
    virtual void setWidth(double v);
    virtual void setHeight(double v);
    void Move(double left, double top = NAN, double width = NAN, double height = NAN);

    QByteArray Tag;             // free text; the layout record lives here

    // The flag as set (a control of a hidden form keeps its own flag).
    bool Visible() const { return visible_; }
    virtual void setVisible(bool v);
    // For a layout pass on screen, with painting frozen: the Visible flag
    // changes but the window part stays as it is until syncVisible, so a
    // control hidden and shown again in the pass is never unmapped.
    void setVisibleFlag(bool v) { visible_ = v; }
    void syncVisible();
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool v);
    QByteArray ToolTipText() const { return toolTip_; }
    void setToolTipText(const QByteArray& t);

    // Font (text controls and picture boxes).
    QString FontName() const { return font_.name; }
    void setFontName(const QString& n);
    double FontSize() const { return font_.size; }
    void setFontSize(double points);
    bool FontBold() const { return font_.bold; }
    void setFontBold(bool b);
    bool FontItalic() const { return font_.italic; }
    void setFontItalic(bool b);
    bool FontUnderline() const { return font_.underline; }
    void setFontUnderline(bool b);
    bool FontStrikethru() const { return font_.strikethru; }
    void setFontStrikethru(bool b);
    int FontCharset() const { return font_.charset; }
    void setFontCharset(int cs);
    const FontSpec& fontSpec() const { return font_; }
    void setFontSpec(const FontSpec& spec);
    QFont qfont() const { return textmetrics::font(font_); }

    QColor BackColor() const { return backColor_; }
    virtual void setBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    virtual void setForeColor(const QColor& c);

    // 0 default, 1 arrow, 2 cross, 3 I-beam, 5/15 size all, 6..9 sizing,
    // 10 up arrow, 11 hourglass, 12 no drop, 13 arrow+hourglass, 14 help, 99 custom (MouseIcon)
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int p);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icon);

    // 0 front, 1 back. Labels, images, shapes and lines always lie below the
    // other controls of their container; ZOrder sorts within those layers.
    void ZOrder(int position = 0);
    void SetFocus();
    // Paints the control now.
    virtual void Refresh();
    int TabIndex = 0;
    bool TabStop = true;

    // Manual drag: Drag(1) begins (the drag icon, or an outline of the
    // control, follows the mouse), Drag(0) cancels, Drag(2) drops at the
    // mouse. DragMode 1: the drag starts by itself on a left mouse press.
    int DragMode = 0;
    void setDragIcon(const QPixmap& icon) { dragIcon_ = icon; }
    QPixmap DragIcon() const { return dragIcon_; }
    void Drag(int action = 1);

    QWidget* widget() const { return widget_; }

    // Events; x, y in twips relative to the control.
    std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int button, int shift, double x, double y)> MouseDown, MouseUp, MouseMove;
    // The mouse wheel; delta 120 per notch, positive away from the user.
    // Without a handler, a wheel over a label, image, shape or line goes to
    // the form's Form_MouseWheel (other kinds use it themselves, if at all).
    std::function<void(int delta, int shift, double x, double y)> MouseWheel;
    std::function<void(int& keyAscii)> KeyPress;                 // set keyAscii = 0 to swallow
    std::function<void(int& keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(Control* source, double x, double y)> DragDrop;
    std::function<void(Control* source, double x, double y, int state)> DragOver; // 0 enter, 1 leave, 2 over

    // --- toolkit side ---
    // The control that owns a widget (or one of its ancestors up to the form).
    static Control* fromWidget(const QWidget* w);
    // Labels, images, shapes and lines: drawn on their container, below the rest.
    bool isGraphical() const;
    // Copies what a control array copies into a new member: geometry, font,
    // colours, Tag, tool tip, enabled, mouse pointer, drag settings, and the
    // kind's own properties (captions, pictures, styles). Not Visible.
    virtual void copyFrom(const Control& other);
    // Widget children (contained controls) go here, offset by clientOrigin().
    virtual QWidget* containerWidget() const { return widget_; }
    virtual QPoint clientOrigin() const { return QPoint(0, 0); }
    // Pixel position in the widget -> twips relative to the control.
    virtual QPointF pxToTwipsLocal(const QPointF& p) const;
    // Raise the events from code or tests.
    void fireClick() { if (Click) Click(); }
    void fireChange() { if (Change) Change(); }
    // Puts the widget at its place again (after a container or form change).
    virtual void applyGeometry();

protected:
    Control(Form* form, ControlKind kind, const QString& name, int index);
    // The parent for this control's widget: the container's or the form's client area.
    QWidget* parentWidget() const;
    // Adopts the widget: geometry, font, colours, tool tip, visibility, events.
    // A second call replaces the earlier widget (which is deleted).
    void attachWidget(QWidget* w);
    // Extra widgets whose events count as the control's (viewports, inner editors).
    void watchWidget(QWidget* w);
    virtual void applyFont();
    virtual void applyColors();
    // The text colour of an enabled control; a disabled one shows grey text.
    static void setTextColor(QPalette& pal, QPalette::ColorRole role, const QColor& c);
    virtual void applyMousePointer();
    virtual void applyToolTip();
    // Called after the size in twips changed.
    virtual void sizeChanged() {}
    // Called after a font property changed (after applyFont()).
    virtual void fontChanged() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Key handling shared by the kinds: KeyPreview of the form, Default and
    // Cancel buttons, KeyDown/KeyPress/KeyUp. Returns true to swallow.
    virtual bool handleKeyPress(QKeyEvent* e);
    virtual bool handleKeyRelease(QKeyEvent* e);
    // Enter belongs to the control (multi-line text boxes): no Default button.
    virtual bool wantsReturnKey() const { return false; }
    bool isFocusWidget(const QWidget* w) const;
    // A typed character after KeyPress changed it (text boxes insert it).
    virtual void insertTypedChar(int keyAscii) { (void)keyAscii; }
    // Whether a left click on the widget raises Click by itself (labels, images,
    // picture boxes, frames); buttons and lists raise Click from their own signals.
    virtual bool clickOnMouseRelease() const;

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    QByteArray toolTip_;
    FontSpec font_;
    QColor backColor_;
    QColor foreColor_;
    int mousePointer_ = 0;
    QPixmap mouseIcon_;
    QPixmap dragIcon_;

private:
    friend class Form;
    template <class T> friend class ControlArray;
    void placeInLayer(bool front);
    ControlKind kind_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    QPointer<QWidget> widget_;
    bool pressedInside_ = false;
};
