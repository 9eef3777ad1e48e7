#pragma once
// The cards-per-page dialog: how many Pelmanism cards or dominoes go on one
// printed page, with a preview of one page's grid and the number of pages.
// pbResponse is the ten-character reply, or "" for Cancel and the close box.
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "worksheets/CardsPerPage.h"

class frmPrintBoxes : public Form {
    Q_OBJECT
public:
    frmPrintBoxes();

    Label* Label1 = nullptr;
    Shape* Shape1 = nullptr;
    PictureBox* Picture1 = nullptr;
    CommandButton* Command2 = nullptr;   // <
    Label* Label3 = nullptr;
    CommandButton* Command3 = nullptr;   // >
    Label* Label2 = nullptr;
    CommandButton* Command4 = nullptr;   // Cancel
    CommandButton* Command1 = nullptr;   // Print
    Timer* Timer1 = nullptr;

    QByteArray pbResponse;

    // The chosen grid and the page count now.
    cards::Grid Chosen() const { return choices_.value(choice_); }
    int Pages() const;
    // Whether the preview has been drawn since the dialog showed.
    bool PreviewDrawn() const { return previewDrawn_; }

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Timer1_Timer();
    void Cancel() { Command4_Click(); }

private:
    void showChoice();
    void drawPreview();
    void writeSentence();
    QList<cards::Grid> choices_;
    int choice_ = 0;
    bool previewDrawn_ = false;
};
