#pragma once
// A measuring surface for rules tests: every character is `perChar` x size
// twips wide and a line is `lineFactor` x size twips high, whatever the font.
#include "shell/TextFitting.h"

class FakeMeasure : public TextMeasure {
public:
    explicit FakeMeasure(double perChar = 10, double lineFactor = 20) : perChar_(perChar), lineFactor_(lineFactor) {}
    void setBold(bool) override {}
    void setSize(double points) override { size_ = points; }
    double width(const QByteArray& text) override { return double(text.size()) * perChar_ * size_; }
    double height(const QByteArray&) override { return lineFactor_ * size_; }
    double size() const { return size_; }

private:
    double perChar_;
    double lineFactor_;
    double size_ = 10;
};
