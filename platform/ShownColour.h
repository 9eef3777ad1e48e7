#pragma once
// What a form shows at a point: its back colour, its drawing and picture,
// and every visible control with its pictures, read from a render of the
// client area in exact colours (no antialiasing asked for, no dithering).
// The render is kept and redone only after something on the form changed
// (a repaint was asked for, the form was shown, hidden or resized) or after
// invalidate(), so that many probes in one event cost one render.
#include <QColor>
#include <QImage>
#include <QObject>

class Form;

class ShownColours : public QObject {
    Q_OBJECT
public:
    explicit ShownColours(Form* form);

    // The colour at a point of the client area, in twips; black outside it.
    QColor at(double x, double y);
    // The same as &HBBGGRR.
    long valueAt(double x, double y);
    // The next read renders again (the caller changed something it knows of).
    void invalidate() { valid_ = false; }
    // Renders made so far.
    int renders() const { return renders_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void render();
    Form* form_;
    QImage image_;
    bool valid_ = false;
    int renders_ = 0;
};
