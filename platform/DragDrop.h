#pragma once
// The toolkit's own manual drag (not the system's drag and drop). While a
// control is dragged its drag icon (or an outline of the control) follows the
// mouse; DragOver goes to the control or form under the mouse (0 enter,
// 1 leave, 2 over) and releasing the button raises DragDrop there, with the
// source control and the point in the target's twips.
#include <QPoint>
#include <QPointer>

class Control;
class Form;
class QWidget;

namespace dragdrop {
void begin(Control* source);
void cancel();
// Drops at the current mouse position (Drag 2).
void end();
bool isDragging();
Control* source();
// Driving a drag from code or tests: move to / drop at a global pixel point.
void moveTo(const QPoint& globalPx);
void dropAt(const QPoint& globalPx);
// The control (or form, with control nullptr) under a global pixel point,
// and the point in its twips.
struct Target { Control* control = nullptr; Form* form = nullptr; double x = 0, y = 0; };
Target targetAt(const QPoint& globalPx);
// The toolkit notes where the mouse was last seen (press or move on a control
// or form), so that a drag begun in MouseDown grabs at the pressed point.
void notePointer(const QPoint& globalPx);
QPoint pointer();
// The widget that shows the drag icon (nullptr when not dragging).
QWidget* iconWidget();
}
