/*
 * Shows a special edition's units as five numbered rows, with a scroll bar when there are more
 * than five, and a description of the edition below them. ScrollPosition ties the bar to the rows:
 * RowUnit maps each row to a unit, fillRows redraws the rows, and OpenRow turns a click into
 * SelectedUnit before asking for the unit page form and hiding this one. The hover looks use
 * KeyColour, which Form_Load sets along with the row layout and the description. For a one-unit
 * demonstration, showDemonstrationPage replaces the rows with a description box and a single link.
 */
#include "shell/UnitIndexForm.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "shell/UnitPageStyle.h"
#include "shell/UnitPageRules.h"
#include "shell/WindowPlacement.h"

using namespace basic;
using namespace unitpage;

namespace {
// The form's design width and height, handed to SaveWindowPlacement when a row opens a unit.
constexpr double DesignFormWidth = 12000, DesignFormHeight = 8715;


// The demonstration's description: the course it comes from, its topics,
// and what the demonstration holds.
QByteArray demonstrationText() {
    return "Draftel is a course of model French essays for advanced learners. Every essay comes with "
           "a set of interactive exercises, games and worksheets built from its text and its vocabulary."
           "\r\n\r\n"
           "The course covers twelve topics, with three essays on each: holidays, travel and tourism; "
           "young people; education; men and women; health; traditions; leisure; relationships; "
           "the world of work; the environment; sport; and advertising."
           "\r\n\r\n"
           "The activities run from rebuilding the text and filling its gaps to word games, "
           "comprehension questions and vocabulary practice, so that the language of each essay "
           "is met again and again."
           "\r\n\r\n"
           "This demonstration holds the first essay on education, L'\xe9""ducation, with all of its "
           "activities and its vocabulary list."
           "\r\n\r\n"
           "Follow the link below to see the activities. They are listed roughly in order of "
           "difficulty, and the last two links open the whole text and the vocabulary with their worksheets.";
}
} // namespace

frmSpecialUnitIndex::frmSpecialUnitIndex() : UnitRowsForm(QStringLiteral("frmSpecialUnitIndex"), 5) {
    buildTitleBand();
    labTitle->Move(240, 240, 8295, 495);
    labTitle->setAlignment(2);
    labTitle->setAutoSize(true);

    Image2 = new Image(this, "Image2");
    Image2->setStretch(true);
    Image2->Move(8760, 120, 3000, 750);
    Image2->setPictureFile(QStringLiteral(":/shell/branding.svg"));

    Label1 = new Label(this, "Label1");
    Label1->Move(240, 1080, 4000, 255);
    Label1->setBackStyle(0);
    Label1->setForeColor(DarkGrey);
    Label1->setAutoSize(true);
    Label1->setCaption("Select one of the units below to begin...");

    // Rows stand 840 apart from 1440 down, the same tops buildCover uses below, so each cover lies
    // on its row.
    for (int k = 0; k < 5; ++k) buildRow(k, 1440 + 840 * k, 3000);

    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11520, 1440, 255, 4095);
    VScroll1->setVisible(false);

    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(3240, 5640, 8535, 1335);
    Shape2->setBorderColor(LightGrey);
    Shape2->setVisible(false);

    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(0, 6000, 7500, 2250);
    Image1->setVisible(false);
    Image4 = new Image(this, "Image4");
    Image4->setStretch(true);
    Image4->Move(120, 5640, 4725, 2460);
    Image4->setVisible(false);

    Label2 = new Label(this, "Label2");
    Label2->Move(4920, 6000, 6735, 2055);
    Label2->setBackStyle(0);
    Label2->setWordWrap(true);
    Label2->setForeColor(Grey);
    Label2->setVisible(false);

    buildColourStores();
    buildExitButtons();

    // The mouse areas lie above the rows so that they take the clicks.
    for (int k = 0; k < 5; ++k) buildCover(k, 1440 + 840 * k);
    // Form_Load lays this label over Label2. It catches mouse moves over the description and
    // lights it through hoverDescription.
    label2cover = new Label(this, "label2cover");
    label2cover->setBackStyle(0);
    label2cover->setVisible(false);
    label2cover->MouseMove = [this](int, int, double, double) { hoverDescription(); };

    // With one unit Label2 is the demonstration link, so it keeps its own look instead of taking
    // the description highlight.
    Label2->MouseMove = [this](int, int, double, double) {
        if (UnitCount != 1) hoverDescription();
    };
    // Label2 is a link only in the one-unit case. It opens unit 1 on the unit page form and
    // unloads this index.
    Label2->MouseDown = [this](int, int, double, double) {
        if (UnitCount != 1) return;
        SelectedUnit = 1;
        Forms::get(QStringLiteral("frmSpecialFront"));
        Unload(1);
    };
    Image1->MouseMove = [this](int, int, double, double) { clearHover(); };
    Image4->MouseMove = [this](int, int, double, double) { clearHover(); };
    // RowUnit reads ScrollPosition, so ScrollPosition is set before fillRows redraws. Focus then
    // goes back to blankbutton.
    VScroll1->Change = [this] {
        ScrollPosition = VScroll1->Value();
        fillRows();
        blankbutton->SetFocus();
    };
    // Sharing the handler makes Scroll events redraw the rows just as Change does.
    VScroll1->Scroll = VScroll1->Change;
    Command1->Click = [this] { AskExit(); };
}

// The essay set is recognised by its title. Its keys carry EssayRowNumber captions in place of
// plain numbers.
bool frmSpecialUnitIndex::essaySet() const { return has(UnitSetTitle, "Draftel"); }

void frmSpecialUnitIndex::plainRow(int k) { plainRowLook(k); }

void frmSpecialUnitIndex::selectedLook(int k, const QColor& frame) {
    ButShape(k)->setFillColor(KeyColour);
    ButShape(k)->setBorderColor(KeyColour);
    ButNumber(k)->setForeColor(RGB(255, 255, 255));
    labExTitle(k)->setForeColor(DarkGrey);
    ExShape(k)->setBorderColor(frame);
}

// Titles are always centred across their cover. They are centred vertically only with fewer than
// five units, where IndexRowLayout has changed the row heights and tops.
void frmSpecialUnitIndex::centreTitle(int k) {
    Label* t = labExTitle(k);
    Label* cover = CoverLabel(k);
    t->setLeft(cover->Left() + (cover->Width() - t->Width()) / 2);
    if (UnitCount < 5) t->setTop(cover->Top() + (cover->Height() - t->Height()) / 2);
}

// Called from the scroll handler, which exists only with more than five units, so all five rows
// are refilled. A unit outside 1..UnitCount leaves its row as it was.
void frmSpecialUnitIndex::fillRows() {
    for (int k = 0; k < 5 && k < UnitCount; ++k) {
        const int unit = RowUnit(k);
        if (unit < 1 || unit > UnitCount) continue;
        // With UnitCount 8 and ScrollPosition 8, rows 0 to 4 show units 4 to 8. UnitTitles is read
        // by that 1-based unit number.
        ButNumber(k)->setCaption(essaySet() ? unitpage::EssayRowNumber(unit - 1) : QByteArray::number(unit));
        labExTitle(k)->setCaption(UnitTitles[size_t(unit)]);
        if (unit == SelectedIndexUnit) selectedLook(k, lowlight->BorderColor());
        else plainRow(k);
        centreTitle(k);
    }
}

// The row under the mouse takes the key colour with the highlight frame. A selected unit's other
// row keeps the lowlight frame, and the description goes back to grey.
void frmSpecialUnitIndex::hoverRow(int k) {
    for (int j = 0; j < 5; ++j) {
        const bool selected = RowUnit(j) == SelectedIndexUnit;
        if (j == k) {
            selectedLook(j, highlight->BorderColor());
            continue;
        }
        if (selected) selectedLook(j, lowlight->BorderColor());
        else plainRow(j);
    }
    Label2->setForeColor(Grey);
    Shape2->setBorderColor(LightGrey);
}

// With one unit nothing is reset, so the demonstration link keeps the look showDemonstrationPage
// gave it.
void frmSpecialUnitIndex::clearHover() {
    if (UnitCount == 1) return;
    for (int j = 0; j < 5; ++j) {
        if (RowUnit(j) == SelectedIndexUnit) selectedLook(j, lowlight->BorderColor());
        else plainRow(j);
    }
    Label2->setForeColor(Grey);
    Shape2->setBorderColor(LightGrey);
}

// The rows drop any hover look while the description takes the dark text and the highlight frame.
void frmSpecialUnitIndex::hoverDescription() {
    for (int j = 0; j < 5; ++j) {
        if (RowUnit(j) == SelectedIndexUnit) selectedLook(j, lowlight->BorderColor());
        else plainRow(j);
    }
    Label2->setForeColor(DarkGrey);
    Shape2->setBorderColor(highlight->BorderColor());
}

void frmSpecialUnitIndex::Form_MouseMove(int, int, double, double) { clearHover(); }

// The steps run in order: the edition look, the row layout for the unit count, the key numbers,
// the titles, then the description. Later steps measure the sizes the earlier ones leave.
void frmSpecialUnitIndex::Form_Load() {
    placeWindow();
    // No unit is selected yet, so every row starts with the plain look.
    SelectedIndexUnit = -1;
    Image1->setVisible(false);
    Image4->setVisible(false);
    KeyColour = RGB(253, 130, 6);
    // Each title test overrides the key colour, the title band and the lowlight frame. When both
    // tests match, the second wins, including which picture is shown.
    if (has(ProgramTitle, "V*")) {
        KeyColour = RGB(251, 126, 41);
        squareKeys_ = true;
        Image1->setVisible(true);
        Image4->setVisible(false);
        Shape1->setFillColor(RGB(251, 126, 41));
        Shape1->setBorderColor(RGB(253, 215, 192));
        lowlight->setBorderColor(RGB(255, 198, 162));
    }
    if (has(ProgramTitle, "Tarvelo!") || has(ProgramTitle, "Practorium")) {
        Image1->setVisible(false);
        Image4->setVisible(true);
        KeyColour = RGB(242, 55, 55);
        Shape1->setFillColor(RGB(242, 55, 55));
        Shape1->setBorderColor(RGB(242, 55, 55));
        squareKeys_ = true;
        lowlight->setBorderColor(LightGrey);
    }
    // Shape 1 gives square keys; otherwise the keys keep the shape they were built with.
    if (squareKeys_)
        for (Shape* key : ButShape) key->setShape(1);

    Command1->setCaption(UI(202));
    // Value 5 makes RowUnit(0) unit 1, matching the captions set below.
    ScrollPosition = 5;
    // With more than five units the covers and frames lose 360 so the bar at 11520 fits beside
    // them. Its range of 5 to UnitCount lets the last row reach the last unit: 12 units give
    // values 5 to 12, and at 12 the rows show units 8 to 12.
    if (UnitCount > 5) {
        VScroll1->setVisible(true);
        for (int k = 0; k < 5; ++k) {
            CoverLabel(k)->setWidth(CoverLabel(k)->Width() - 360);
            ExShape(k)->setWidth(ExShape(k)->Width() - 360);
        }
        VScroll1->setMin(5);
        VScroll1->setMax(UnitCount);
        VScroll1->setSmallChange(1);
        VScroll1->setLargeChange(5);
        VScroll1->setValue(5);
    } else if (UnitCount < 5) {
        // Rows from UnitCount on are hidden; std::max keeps a negative count from starting below
        // row 0.
        for (int k = std::max(UnitCount, 0); k < 5; ++k) {
            CoverLabel(k)->setVisible(false);
            ExShape(k)->setVisible(false);
            labExTitle(k)->setVisible(false);
            ButShape(k)->setVisible(false);
            ButNumber(k)->setVisible(false);
        }
        if (UnitCount > 0) {
            for (int k = 0; k < UnitCount; ++k) {
                // IndexRowLayout spreads and enlarges the remaining rows. It gives each row its
                // top and height, the key's square, and a font growth added to both the number and
                // the title.
                const unitpage::IndexRowBox box = unitpage::IndexRowLayout(UnitCount, k);
                CoverLabel(k)->Move(CoverLabel(k)->Left(), box.top, CoverLabel(k)->Width(), box.height);
                ExShape(k)->Move(ExShape(k)->Left(), box.top, ExShape(k)->Width(), box.height);
                ButShape(k)->Move(box.keyLeft, box.keyTop, box.keySide, box.keySide);
                ButNumber(k)->setFontSize(ButNumber(k)->FontSize() + box.fontGrowth);
                labExTitle(k)->setFontSize(labExTitle(k)->FontSize() + box.fontGrowth);
            }
        }
    }
    // Numbers are set for the first five positions; scrolling later replaces them through
    // fillRows.
    for (int k = 0; k < 5; ++k) {
        if (essaySet()) {
            ButNumber(k)->setCaption(unitpage::EssayRowNumber(k));
            ButNumber(k)->setFontSize(11);
        } else {
            ButNumber(k)->setCaption(QByteArray::number(k + 1));
        }
        // The number stands in the middle of its key.
        ButNumber(k)->setAutoSize(true);
        // Autosizing once fits the label's height to its font. Turning it off again lets the Move
        // below set its width to the key's width and centre it vertically from the measured
        // height.
        ButNumber(k)->setAutoSize(false);
        Shape* key = ButShape(k);
        ButNumber(k)->Move(key->Left(), key->Top() + (key->Height() - ButNumber(k)->Height()) / 2, key->Width());
    }

    setCaption(unitpage::UnitSetCaption(UnitSetTitle));
    // The set title is shrunk to the band's width less 360, then centred in the band both ways.
    ShrinkLabelToWidth(labTitle, UnitSetTitle, Shape1->Width() - 360);
    labTitle->Move(Shape1->Left() + (Shape1->Width() - labTitle->Width()) / 2,
                   Shape1->Top() + (Shape1->Height() - labTitle->Height()) / 2);

    // UnitTitles is read from index 1, so unit k+1 heads row k.
    for (int k = 0; k < 5 && k < UnitCount; ++k) {
        labExTitle(k)->setCaption(UnitTitles[size_t(k + 1)]);
        labExTitle(k)->setForeColor(Grey);
        centreTitle(k);
    }

    // Only editions matched by these tests show a description; any other title leaves Label2 empty
    // and hidden.
    if (has(ProgramTitle, "Tarvelo!") || has(ProgramTitle, "Practorium")) {
        Label2->setCaption(
            "This interactive Quillomat resource can be used with individual PCs or with an interactive whiteboard.\r\n"
            "- Select one of the topics above and you will be taken to an index page containing a list of files for that topic.\r\n"
            "- Select one of the files on this index page and you'll see a further screen with screenshots of the exercises, games and activities available.\r\n"
            "- Select one of the screenshots to load the activity.\r\n"
            "- Worksheets are available for some files.");
        Label2->setVisible(true);
    } else if (has(ProgramTitle, "V*")) {
        Label2->setFontSize(7);
        const double left = Image1->Left() + Image1->Width() + 120;
        Label2->setLeft(left);
        Label2->setTop(Image1->Top() + 240);
        Label2->setWidth(Width() - left - 240);
        if (has(ProgramTitle, "Draftel")) {
            Label2->setTop(Image1->Top() + 30);
            Label2->setCaption(
                "This interactive Quillomat resource can be used with individual PCs or with an interactive whiteboard.\r\n\r\n"
                "Select one of the essays above to see an index page containing a list of activities based around that essay. "
                "The activities are listed in roughly ascending order of difficulty, with a mixture of whole-text and vocabulary activities for variety. "
                "Worksheets can be accessed via the last two links for each essay.");
            Label1->setCaption(Replace(Label1->Caption(), "units", "essays"));
        } else {
            Label2->setCaption(
                "This interactive Quillomat resource can be used with individual PCs or with an interactive whiteboard.\r\n"
                "- Select one of the sections above to see an index page containing a list of files.\r\n"
                "- Select one of the files on this index page to see a further screen with screenshots of the exercises and activities available.\r\n"
                "- Select one of the screenshots to load the activity.\r\n"
                "- Worksheets are available for some files.");
            Label1->setCaption(Replace(Label1->Caption(), "units", "sections"));
        }
        Label2->setVisible(true);
    } else {
        Label2->setCaption("");
        Label2->setVisible(false);
    }
    // The cover takes Label2's final box and visibility, so hovering reaches hoverDescription only
    // where a description shows.
    label2cover->Move(Label2->Left(), Label2->Top(), Label2->Width(), Label2->Height());
    label2cover->setVisible(Label2->Visible());

    // A demonstration page needs exactly one unit, "DEMO" in the program title and one of three
    // set titles.
    DemonstrationPage = UnitCount == 1 && has(ProgramTitle, "DEMO") &&
                        (has(ProgramTitle, "Draftel") || has(ProgramTitle, "Velisto!") ||
                         has(ProgramTitle, "Marento!"));
    if (DemonstrationPage) showDemonstrationPage();
    ApplyFormFont(this);
    Show();
}

// Row 0's frame becomes a heading band and row 1's frame a box for the description text, while the
// other row parts and the usual description are hidden. Label2 becomes the link, whose click opens
// unit 1 through the handler set in the constructor.
void frmSpecialUnitIndex::showDemonstrationPage() {
    Label2->setVisible(false);
    label2cover->setVisible(false);
    CoverLabel(0)->setVisible(false);
    ButShape(0)->setVisible(false);
    ButNumber(0)->setVisible(false);
    Label1->setVisible(false);

    Shape* frame0 = ExShape(0);
    frame0->Move(frame0->Left(), 960, frame0->Width(), 735);
    frame0->setVisible(true);
    Label* heading = labExTitle(0);
    heading->setFontSize(20);
    heading->setForeColor(DarkGrey);
    heading->Move(frame0->Left() + (frame0->Width() - heading->Width()) / 2,
                  frame0->Top() + (frame0->Height() - heading->Height()) / 2);

    Shape* frame1 = ExShape(1);
    frame1->Move(frame0->Left(), frame0->Top() + frame0->Height() + 120, frame0->Width(), frame1->Height());
    frame1->setVisible(true);
    // Autosize is off while word wrap and width are set, then back on, so the label grows downward
    // to fit the text within the frame's width less 240.
    Label1->setAutoSize(false);
    Label1->setWordWrap(true);
    Label1->setFontSize(9);
    Label1->Move(frame1->Left() + 120, frame1->Top() + 120, frame1->Width() - 240);
    Label1->setAutoSize(true);
    Label1->setCaption(demonstrationText());
    Label1->setVisible(true);
    // The frame is then sized from the label, leaving 120 above and below the text.
    frame1->setHeight(Label1->Height() + 240);

    // The link to the unit page, right-aligned under the description.
    Label2->setWordWrap(false);
    Label2->setAutoSize(true);
    Label2->setFontSize(Label1->FontSize());
    Label2->setForeColor(RGB(0, 0, 255));
    Label2->setFontUnderline(true);
    Label2->setCaption(has(ProgramTitle, "Draftel") ? "Click here to access the exercises"
                                                    : "Click here to access the activities");
    // The link's right edge meets the frame's right edge; its width is already measured because
    // autosize is on.
    Label2->setLeft(frame1->Left() + frame1->Width() - Label2->Width());
    Label2->setTop(frame1->Top() + frame1->Height() + 120);
    Label2->setVisible(true);
    Label2->setMousePointer(99);
    Label2->setMouseIcon(QPixmap(QStringLiteral(":/shell/hand.svg")));
}

// Each activation also puts focus on blankbutton, as a scroll does; the null test covers a form
// without that button.
void frmSpecialUnitIndex::Form_Activate() {
    placeWindow();
    if (blankbutton) blankbutton->SetFocus();
}

void frmSpecialUnitIndex::OpenRow(int k) {
    // The same mapping as RowUnit: row k at ScrollPosition 5 opens unit k+1.
    SelectedIndexUnit = k + ScrollPosition - 4;
    for (int j = 0; j < 5; ++j) {
        if (j == k) ExShape(j)->setBorderColor(lowlight->BorderColor());
        else plainRow(j);
    }
    // The index is only hidden, not unloaded, so frmSpecialFront's Form_Unload can show it again
    // when more than one unit exists.
    SaveWindowPlacement(this, static_cast<long>(DesignFormWidth), static_cast<long>(DesignFormHeight));
    SelectedUnit = SelectedIndexUnit;
    Forms::get(QStringLiteral("frmSpecialFront"));
    Hide();
}

// The answer is the chosen button's text, compared with UI(623), the first button. Any other
// answer leaves the program running and returns false.
bool frmSpecialUnitIndex::AskExit() {
    const QByteArray answer =
        ShowOwnMessageBox(this, "Are you sure you want to exit?", "Quillomat", UI(623), UI(343), " ", " ", "");
    if (answer == UI(623)) {
        EndProgram(0);
        return true;
    }
    return false;
}

// Only unload mode 0 asks; any other mode passes without the question. A Yes ends the program
// inside AskExit, and a No sets cancel.
void frmSpecialUnitIndex::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0) return;
    if (!AskExit()) cancel = 1;
}
