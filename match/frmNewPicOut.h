#pragma once
// Click and Match on a picture file: lettered pictures on the left, the
// shuffled answer texts numbered on the right. A picture and a text clicked
// in either order make a pair; a right pair marks the picture with the
// text's number and the counter goes up.
#include "match/ClickMatchRules.h"
#include "platform/ControlArray.h"
#include "match/ClickMatchFrame.h"
#include <vector>

#include "platform/ControlsFwd.h"

class frmNewPicOut : public ClickMatchForm {
    Q_OBJECT
public:
    frmNewPicOut();

    ControlArray<Label> Label1;        // frames behind the pictures
    ControlArray<Shape> Shape1;        // text bars
    ControlArray<Label> Label7;        // row numbers
    ControlArray<Label> Label2;        // row texts
    ControlArray<Label> CoverLabel2;   // click catchers over the bars
    Shape* Shape2 = nullptr;           // hidden: right edge of the text column
    Label* Label9 = nullptr;           // hidden: its fore colour is the highlight colour
    Label* Label8 = nullptr;           // instruction
    Label* Label4 = nullptr;           // "Correct Matches: n"
    Image* HideStuffImage = nullptr;
    Image* ShowStuffImage = nullptr;
    CommandButton* Command2 = nullptr; // Restart
    CommandButton* Command1 = nullptr; // Return

    std::vector<int> PairOfPicture;    // file pair shown by picture i
    std::vector<int> PairOfRow;        // file pair whose answer text row j shows
    const clickmatch::PicTextPairing& pairing() const { return pairing_; }
    QColor HighlightColour() const;

    void PictureClick(int i);
    void TextClick(int j);
    void HideStuffImage_Click();
    void ShowStuffImage_Click();

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void build();
    void centreOnBar(Label* label, Shape* bar);
    void selectRow(int j, bool on);
    void judged(const clickmatch::PicTextPairing::Result& r);

    clickmatch::PicTextPairing pairing_;
    std::vector<double> textWidthAtLoad_;
};
