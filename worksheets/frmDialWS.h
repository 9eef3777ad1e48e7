#pragma once
// The worksheet form of dialogue files: ten sheet kinds as option buttons,
// each with a description and a sample picture, the optional header and
// Print. Closing it shows the dialogue front page again.
#include "platform/Line.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/WorksheetFrame.h"

class frmDialWS : public WorksheetFrame {
    Q_OBJECT
public:
    frmDialWS();

    static constexpr int KindCount = 10;

    ControlArray<Shape> Shape1;          // sample frames
    ::Line* Line4 = nullptr;
    ::Line* Line1 = nullptr;
    ControlArray<::Line> Line2;
    ::Line* Line14 = nullptr;

    void Form_Load() override;

protected:
    void OnRelayout() override;
    bool PrepareRun(int kind) override;
    QByteArray InstructionFor(int kind) const override;
    bool PrintRun(int kind) override;

private:
    void fitDescriptions();
    // The run's dialogue in speaking order, and the Half Lines cut.
    std::vector<dialsheets::SheetLine> lines_;
    dialsheets::HalfLinesSheet halfLines_;
};
