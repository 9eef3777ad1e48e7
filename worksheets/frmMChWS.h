#pragma once
// The worksheet window of the multiple-choice exercise: one sheet kind only,
// every question numbered with its answers behind a) to j) in a new order at
// every print, pictures beside their questions, over as many pages as it
// takes. Print runs the job and closes the window; Return closes it.
#include "platform/Form.h"
#include "worksheets/MChWorksheetRules.h"
#include <vector>

#include "platform/ControlsFwd.h"

class frmMChWS : public Form {
    Q_OBJECT
public:
    frmMChWS();

    Shape* Shape2 = nullptr;
    Shape* Shape3 = nullptr;
    Image* Image1 = nullptr;        // sample of the sheet
    Shape* Shape1 = nullptr;
    Label* Label1 = nullptr;        // what the sheet is
    CommandButton* Command1 = nullptr;   // Print
    Label* headerlabel = nullptr;
    TextBox* headertext = nullptr;
    CommandButton* Command4 = nullptr;   // Return

    int Copies = 1;
    // The questions as the last print run laid them out (answers in its order).
    std::vector<mcqsheet::SheetQuestion> PrintedQuestions;
    // The full-screen factor the window was laid out with.
    double ScreenFactor = 1;

    void Form_Load() override;
    void PrintClick();
    void ReturnClick();

    // The sheet's questions with a fresh answer order for each.
    static std::vector<mcqsheet::SheetQuestion> SheetQuestions();
    // Prints every page of the sheet on the current printer.
    static void PrintSheet(const std::vector<mcqsheet::SheetQuestion>& questions);

private:
    void build();
};
