/*
 * Front page for picture-match files. The preview shows one picture in Image2, framed by Shape8,
 * with its answer in Label4 over the box Label9, between two orange rules. cleanUpItems pads the
 * item lists to ItemCount and gives every empty picture path a placeholder written from resource
 * 501. The scroll bar sets PreviewTop and shows that item, and fitAnswer refits the answer
 * whenever its box or caption changes.
 */
#include "match/frmPicFront.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Twips.h"
#include "shell/TextFitting.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/PlayerConfig.h"
#include "shell/StartupTexts.h"
#include <QFile>

using namespace fronts;

frmPicFront::frmPicFront() : FrontPage("frmPicFront", FrontKind::Picture, "Label15") {
    setFrontColors(RGB(205, 104, 34), RGB(160, 76, 20));
    Shape8 = new Shape(this, "Shape8");
    Shape8->Move(4695, 840, 1455, 1095);
    Shape8->setBackStyle(1);
    Shape8->setBackColor(RGB(255, 255, 255));
    Shape8->setBorderColor(RGB(205, 190, 140));
    Image2 = new Image(this, "Image2");
    Image2->setStretch(true);
    Image2->Move(4740, 870, 1365, 1035);
    Label9 = new Label(this, "Label9");
    Label9->Move(6270, 840, 5070, 1095);
    Label9->setBackStyle(1);
    Label9->setBackColor(RGB(255, 250, 232));
    Shape1.add(new Shape(this, "Shape1", 0));
    // The rules are 30 twips high; the lower one ends at 1935, the foot of the 1095-high box that
    // starts at 840.
    Shape1(0)->Move(6270, 840, 5070, 30);
    Shape1.add(new Shape(this, "Shape1", 1));
    Shape1(1)->Move(6270, 1905, 5070, 30);
    for (Shape* s : Shape1) {
        s->setBackStyle(1);
        s->setBackColor(RGB(205, 104, 34));
        s->setBorderStyle(0);
    }
    Label4 = new Label(this, "Label4");
    Label4->Move(6390, 1140, 4830, 495);
    Label4->setBackStyle(0);
    Label4->setFontBold(true);
    Label4->setFontSize(16);
    Label4->setAlignment(2);
    Label4->setForeColor(RGB(24, 44, 84));
    Command4 = addWorksheetsButton([this] { Command4_Click(); });
}

void frmPicFront::previewToolTips(const QByteArray& tip) {
    Image2->setToolTipText(tip);
    Label4->setToolTipText(tip);
}

void frmPicFront::setOwnCaptions() {
    Command4->setCaption(LabelText(275));
    ShowAsLabel(Command4);
}

void frmPicFront::LoadDataIntoFile(int DataName, const QByteArray& FileName) {
    ::LoadDataIntoFile(DataName, FileName);
}

void frmPicFront::cleanUpItems() {
    // A negative ItemCount is treated as no items.
    const size_t n = size_t(ItemCount > 0 ? ItemCount : 0);
    EnsureEntries(PicturePaths, n);
    EnsureEntries(PictureNames, n);
    EnsureEntries(AnswerItems, n);
    bool missing = false;
    for (size_t i = 0; i < n; ++i) missing = missing || PicturePaths[i].isEmpty();
    // The placeholder file is written once, and only if some picture path is empty.
    if (missing) {
        TempPictureFile = PlaceholderFilePath("temppic.ico");
        LoadDataIntoFile(501, TempPictureFile);
    }
    for (size_t i = 0; i < n; ++i) {
        if (PicturePaths[i].isEmpty()) {
            PicturePaths[i] = TempPictureFile;
            PictureNames[i] = "temppic.ico";
        }
        AnswerItems.showAsItem(i, false);
    }
}

void frmPicFront::showPicture(int item) {
    // An item outside PicturePaths clears the preview picture.
    if (item < 0 || size_t(item) >= PicturePaths.size()) {
        Image2->setPicture(QPixmap());
        return;
    }
    Image2->setPicture(PictureForBox(QFile::decodeName(PicturePaths[size_t(item)]), Image2->Width(),
                                     Image2->Height()));
}

void frmPicFront::fitAnswer() {
    fitLabelInBox(Label4, Label4->Caption(), Label9->Left(), Label9->Top(), Label9->Width(), Label9->Height(),
                  16 * LayoutScale);
    // Lines cut at the box are cut between the rules at its top and foot,
    // a pixel clear of each: the rules and the label end on whole pixels.
    if (!Label4->Clipped()) return;
    const double top = Shape1(0)->Top() + Shape1(0)->Height() + TwipsPerPixel;
    // With 15 twips per pixel, rule 0 at 840 with height 30 gives top 885, and rule 1 at 1905
    // gives height 1905 − 15 − 885 = 1005.
    const double height = Shape1(1)->Top() - TwipsPerPixel - top;
    HoldLabelToBox(Label4, Label4->Width(), height);
    Label4->setTop(top + (height - Label4->Height()) / 2);
}

void frmPicFront::setUpPreview() {
    PreviewTop = 0;
    showPicture(0);
    Label4->setCaption(ItemCount > 0 ? AnswerItems[0] : QByteArray());
    // The answer box ends 60 twips times the scale left of the scroll bar, and both rules follow
    // its width.
    Label9->setWidth(VScroll1->Left() - Label9->Left() - 60 * LayoutScale);
    for (Shape* s : Shape1) s->setWidth(Label9->Width());
    fitAnswer();
    setUpPreviewScroll(ItemCount);
}

void frmPicFront::relayoutPreview() {
    VScroll1->setLeft(Shape4(0)->Left() + Shape4(0)->Width() - VScroll1->Width());
    Label9->setWidth(VScroll1->Left() - Label9->Left() - 60 * LayoutScale);
    for (Shape* s : Shape1) s->setWidth(Label9->Width());
    fitAnswer();
}

void frmPicFront::VScroll1_Change() {
    PreviewTop = PreviewTopFor(kind_, VScroll1->Value());
    // A PreviewTop outside the items leaves the current preview in place.
    if (PreviewTop < 0 || PreviewTop >= ItemCount) return;
    // The answer is hidden while its caption changes and is refitted, then shown again.
    Label4->setVisible(false);
    showPicture(PreviewTop);
    Label4->setCaption(AnswerItems[size_t(PreviewTop)]);
    fitAnswer();
    Label4->setVisible(true);
    focusBlankButton();
}

void frmPicFront::Command4_Click() { openWorksheets(QStringLiteral("frmPicWS")); }
