#pragma once
// A text measure without fonts: every character is 0.6 of the size wide
// (in points, times 20 twips), a line is 1.2 of the size high.
#include "shell/TextFitting.h"
#include <QList>

class FakeMeasure : public TextMeasure {
public:
    double size = 10;
    void setBold(bool) override {}
    void setSize(double points) override { size = points; }
    double width(const QByteArray& text) override { return text.size() * size * 0.6 * 20; }
    double height(const QByteArray& text) override {
        const qsizetype lines = text.count('\n') + 1;
        return lines * size * 1.2 * 20;
    }
};
