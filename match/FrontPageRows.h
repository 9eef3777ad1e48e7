#pragma once
// The text and grid fronts: a preview of three prompt-and-answer rows with
// its scroll bar, and the Worksheets button.
#include "match/FrontPage.h"

class RowPreviewFront : public FrontPage {
    Q_OBJECT
public:
    RowPreviewFront(const QString& name, fronts::FrontKind kind);

    ControlArray<Label> Label3;       // prompts
    ControlArray<Label> Label4;       // answers
    ControlArray<Shape> Label3Shape;  // their cells
    ControlArray<Shape> Label4Shape;
    Shape* Shape1 = nullptr;          // right-hand end of the rows
    CommandButton* Command4 = nullptr; // Worksheets

    void VScroll1_Change() override;
    virtual void Command4_Click();

protected:
    void previewToolTips(const QByteArray& tip) override;
    void setUpPreview() override;
    void relayoutPreview() override;
    void setOwnCaptions() override;
    void cleanUpItems() override;
    // Rows laid out: one per item below 4 items, else three.
    int rowsInUse() const;
    void fitRow(int row, const QByteArray& prompt, const QByteArray& answer);
};
