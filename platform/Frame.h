#pragma once
// A captioned group box; a container (children relative to its top-left).
// Option buttons inside it form their own group.
#include "platform/Control.h"

class Frame : public Control {
    Q_OBJECT
public:
    Frame(Form* form, const QString& name, int index = -1);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int s);
    void copyFrom(const Control& other) override;

protected:
    void applyColors() override;

private:
    friend class FrameWidget;
    QByteArray caption_;
    int borderStyle_ = 1;
};
