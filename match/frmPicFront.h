#pragma once
// Front page of a picture-match file: one picture and its answer at a time,
// the tiles, and the worksheets. Missing pictures show the placeholder.
#include "match/FrontPage.h"

class frmPicFront : public FrontPage {
    Q_OBJECT
public:
    frmPicFront();

    ControlArray<Label>& Label15 = Label10;
    ControlArray<Shape>& Label15Shape = Label10Shape;
    Shape* Shape8 = nullptr;           // frame of the preview picture
    Image* Image2 = nullptr;           // the preview picture
    Label* Label9 = nullptr;           // box of the answer
    Label* Label4 = nullptr;           // the answer
    ControlArray<Shape> Shape1;        // rules above and below the answer box
    CommandButton* Command4 = nullptr; // Worksheets

    void VScroll1_Change() override;
    void Command4_Click();
    // Writes built-in resource DataName to FileName unless that file exists.
    void LoadDataIntoFile(int DataName, const QByteArray& FileName);

protected:
    void previewToolTips(const QByteArray& tip) override;
    void cleanUpItems() override;
    void setUpPreview() override;
    void relayoutPreview() override;
    void setOwnCaptions() override;

private:
    void showPicture(int item);
    void fitAnswer();
};
