/*
 * Shows the selected unit's activities as seven numbered rows with descriptions, scrolled when a
 * unit has more than seven. Form_Load reads the unit's activity tables, picks colours for each
 * activity kind and fills the rows. A click goes through OpenRow, which rewrites the activity's
 * path, hands it to OpenUnitActivityFile and reports failures on this page. Leaving either ends
 * the program for a one-unit edition or shows the unit index again. RowScrollValue links the bar
 * to the rows, and SelectedActivity marks the chosen row.
 */
#include "shell/UnitPageForm.h"
#include "platform/NativeFiles.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/MediaFolders.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/PlayerConfig.h"
#include "shell/ReaderErrors.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "shell/UnitPageStyle.h"
#include "shell/UnitPageReaders.h"
#include "shell/WindowPlacement.h"
#include <QFile>
#include <QFileInfo>

using namespace basic;
using namespace unitpage;

namespace {
// Rows shown at once; the scroll bar's minimum and large change in Form_Load use this same 7.
constexpr int Rows = 7;


// Reads one cell of a per-unit table. Any index outside the table, including a negative one, gives
// the shared empty value instead of failing.
const QByteArray& unitEntry(const std::vector<std::vector<QByteArray>>& table, int unit, int activity) {
    static const QByteArray none;
    if (unit < 0 || size_t(unit) >= table.size()) return none;
    const auto& row = table[size_t(unit)];
    if (activity < 0 || size_t(activity) >= row.size()) return none;
    return row[size_t(activity)];
}
} // namespace

frmSpecialFront::frmSpecialFront() : UnitRowsForm(QStringLiteral("frmSpecialFront"), Rows) {
    buildTitleBand();
    labTitle->setAutoSize(true);

    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(8760, 120, 3000, 120);
    Image2 = new Image(this, "Image2");
    Image2->setStretch(true);
    Image2->Move(8760, 240, 3000, 615);
    Image2->setPictureFile(QStringLiteral(":/shell/branding.svg"));
    Label1 = new Label(this, "Label1");
    Label1->setBackStyle(0);
    Label1->setAutoSize(true);
    Label1->setForeColor(Grey);
    Label1->setFontSize(9);
    Label1->Move(8880, 135);
    Label1->setCaption("Powered by");

    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(120, 960, 11655, 735);
    Shape2->setFillStyle(0);
    Shape2->setFillColor(RGB(255, 255, 255));
    Shape2->setBorderColor(LightGrey);
    labUnitTitle = new Label(this, "labUnitTitle");
    labUnitTitle->setBackStyle(0);
    labUnitTitle->setAutoSize(true);
    labUnitTitle->setForeColor(DarkGrey);
    labUnitTitle->setFontSize(20.25);
    labUnitTitle->setFontBold(true);

    // Row i stands 840 below row i-1 from 1800. The description's design place is replaced by
    // placeDescription once it has a caption.
    for (int i = 0; i < Rows; ++i) {
        // The number is centred on its key (the design's 165 twips are too
        // narrow for two digits).
        buildRow(i, 1800 + 840 * i, 2000);
        Label* desc = new Label(this, "desclabel", i);
        desc->Move(3000, 2040 + 840 * i, 2000, 255);
        desc->setBackStyle(0);
        desc->setAutoSize(true);
        desc->setFontSize(9.75);
        desc->setForeColor(Grey);
        desclabel.add(desc);
    }

    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11520, 1800, 255, 5775);
    VScroll1->setVisible(false);

    moreinfolabel = new Label(this, "moreinfolabel");
    moreinfolabel->setBackStyle(0);
    moreinfolabel->setAutoSize(true);
    moreinfolabel->setFontSize(6.75);
    moreinfolabel->setForeColor(Grey);
    moreinfolabel->Move(9240, 7800);

    buildExitButtons();
    buildColourStores();

    // Every 500 ms the window's position is stored in WindowTop and WindowLeft, but only while the
    // window is visible and not full screen, so a hidden or full-screen window leaves the last
    // normal position.
    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(500);
    Timer1->TimerEvent = [this] {
        if (Visible() && FullScreen == 0) {
            WindowTop = static_cast<long>(CLng(Top()));
            WindowLeft = static_cast<long>(CLng(Left()));
        }
    };

    for (int i = 0; i < Rows; ++i) buildCover(i, 1800 + 840 * i);
    moreinfolabel->MouseMove = [this](int, int, double, double) { moreinfolabel->setForeColor(DarkGrey); };
    // RowScrollValue is updated first because the row-to-activity mapping reads it; every row is
    // then rebuilt by showRow.
    VScroll1->Change = [this] {
        RowScrollValue = VScroll1->Value();
        for (int i = 0; i < Rows; ++i) showRow(i);
        blankbutton->SetFocus();
    };
    VScroll1->Scroll = VScroll1->Change;
    Command1->Click = [this] { Leave(); };
}

// --- row looks ----------------------------------------------------------------------

void frmSpecialFront::plainRow(int i) {
    // The shared plain look, plus grey description text.
    plainRowLook(i);
    desclabel(i)->setForeColor(Grey);
}

// Colours come from the per-activity tables filled in Form_Load. An activity outside them, such as
// 0 or one above the count, falls back to grey.
void frmSpecialFront::hoveredRow(int i) {
    const int a = RowActivity(i);
    const QColor hover = a >= 0 && size_t(a) < ActivityHoverColours.size() ? ActivityHoverColours[size_t(a)] : Grey;
    const QColor base = a >= 0 && size_t(a) < ActivityBaseColours.size() ? ActivityBaseColours[size_t(a)] : Grey;
    ButShape(i)->setBorderColor(hover);
    ButShape(i)->setFillColor(hover);
    ButNumber(i)->setForeColor(RGB(255, 255, 255));
    ExShape(i)->setBorderColor(highlight->BorderColor());
    labExTitle(i)->setForeColor(DarkGrey);
    desclabel(i)->setForeColor(base);
}

// A selected row looks hovered but has the lowlight frame in place of the highlight.
void frmSpecialFront::selectedRow(int i) {
    hoveredRow(i);
    ExShape(i)->setBorderColor(lowlight->BorderColor());
}

// The description starts 240 right of its title and must end 120 inside the cover's right edge; it
// is then centred vertically on the title. The font is reset to 9.75 first so an earlier shrink
// does not carry over.
void frmSpecialFront::placeDescription(int i) {
    Label* title = labExTitle(i);
    Label* desc = desclabel(i);
    desc->setFontSize(9.75);
    desc->setLeft(title->Left() + title->Width() + 240);
    // A long description gets a smaller font rather than run past its row.
    const double right = CoverLabel(i)->Left() + CoverLabel(i)->Width() - 120;
    ShrinkLabelToWidth(desc, desc->Caption(), right - desc->Left(), 0.75, 6);
    desc->setTop(title->Top() + (title->Height() - desc->Height()) / 2);
}

// The key shows the activity number itself. Titles and descriptions are read for SelectedUnit, so
// a missing entry shows blank.
void frmSpecialFront::showRow(int i) {
    const int a = RowActivity(i);
    ButNumber(i)->setCaption(QByteArray::number(a));
    labExTitle(i)->setCaption(unitEntry(UnitActivityTitles, SelectedUnit, a));
    labExTitle(i)->setForeColor(Grey);
    desclabel(i)->setCaption(unitEntry(UnitActivityDescriptions, SelectedUnit, a));
    placeDescription(i);
    if (a == SelectedActivity) selectedRow(i);
    else plainRow(i);
}

// The hovered row lights up. A selected row under the mouse only switches its frame to the
// highlight, and other selected rows keep the lowlight frame.
void frmSpecialFront::hoverRow(int i) {
    for (int j = 0; j < Rows; ++j) {
        const bool selected = RowActivity(j) == SelectedActivity;
        if (j == i) {
            if (selected) ExShape(j)->setBorderColor(highlight->BorderColor());
            else hoveredRow(j);
        } else if (selected) {
            ExShape(j)->setBorderColor(lowlight->BorderColor());
        } else {
            plainRow(j);
        }
    }
    moreinfolabel->setForeColor(Grey);
}

// Mirrors hoverRow without a hovered row, and returns the extra line to grey after its own hover.
void frmSpecialFront::clearHover() {
    for (int j = 0; j < Rows; ++j) {
        if (RowActivity(j) == SelectedActivity) ExShape(j)->setBorderColor(lowlight->BorderColor());
        else plainRow(j);
    }
    moreinfolabel->setForeColor(Grey);
}

void frmSpecialFront::Form_MouseMove(int, int, double, double) { clearHover(); }

// --- load ----------------------------------------------------------------------------

void frmSpecialFront::Form_Load() {
    // The theme is chosen from ProgramTitle before ProgramTitle is replaced further down, and the
    // colour tables are filled before any row is shown.
    placeWindow();
    DesignWidth = 12000;
    DesignHeight = 8715;
    SelectedActivity = -1;

    Colours = unitpage::ThemeForTitle(ProgramTitle);
    Shape1->setFillColor(Colours.titleFill);
    Shape1->setBorderColor(Colours.titleBorder);
    lowlight->setBorderColor(Colours.selectedFrame);
    // Badge shape 1 for square themes, 5 otherwise.
    for (Shape* badge : ButShape) badge->setShape(Colours.squareBadges ? 1 : 5);

    const int unit = SelectedUnit;
    // A unit outside UnitActivityCounts counts as having no activities, which hides every row
    // below.
    const int count = unit >= 0 && size_t(unit) < UnitActivityCounts.size() ? UnitActivityCounts[size_t(unit)] : 0;
    // Both tables hold count+1 entries because activities are numbered from 1; entry 0 stays a
    // default colour.
    ActivityBaseColours.assign(size_t(count) + 1, QColor());
    ActivityHoverColours.assign(size_t(count) + 1, QColor());
    for (int k = 1; k <= count; ++k) {
        const int kind = unitpage::KindOfUnitPath(unitEntry(UnitActivityPaths, unit, k));
        ActivityBaseColours[size_t(k)] = unitpage::BaseColour(Colours, kind);
        ActivityHoverColours[size_t(k)] = unitpage::HoverColour(Colours, kind);
        // Only activities with a non-zero kind get their description completed. The change is
        // written into UnitActivityDescriptions itself, where showRow reads it.
        if (kind != 0 && size_t(unit) < UnitActivityDescriptions.size() &&
            size_t(k) < UnitActivityDescriptions[size_t(unit)].size()) {
            QByteArray& d = UnitActivityDescriptions[size_t(unit)][size_t(k)];
            d = unitpage::CompleteDescription(d, UI(unitpage::KindNameText(kind)));
        }
    }

    // With one unit, closing ends the program in Form_Unload; otherwise closing goes back to the
    // unit index, hence the two captions.
    Command1->setCaption(UnitCount == 1 ? UI(202) : UI(449));

    RowScrollValue = 7;
    // As on the index, the covers and frames give 360 to the bar. The range of 7 to count lets the
    // last row reach the last activity.
    if (count > 7) {
        VScroll1->setVisible(true);
        for (int i = 0; i < Rows; ++i) {
            CoverLabel(i)->setWidth(CoverLabel(i)->Width() - 360);
            ExShape(i)->setWidth(ExShape(i)->Width() - 360);
        }
        VScroll1->setMin(7);
        VScroll1->setMax(count);
        VScroll1->setSmallChange(1);
        VScroll1->setLargeChange(7);
        VScroll1->setValue(7);
    } else if (count < 7) {
        // std::max keeps a negative count from starting below row 0.
        for (int i = std::max(count, 0); i < Rows; ++i) {
            CoverLabel(i)->setVisible(false);
            ExShape(i)->setVisible(false);
            labExTitle(i)->setVisible(false);
            ButShape(i)->setVisible(false);
            ButNumber(i)->setVisible(false);
            desclabel(i)->setVisible(false);
        }
    }

    setCaption(unitpage::UnitSetCaption(UnitSetTitle));
    const QByteArray unitTitle = unit >= 0 && size_t(unit) < UnitTitles.size() ? UnitTitles[size_t(unit)] : QByteArray();
    // From here ProgramTitle names this unit, so TargetOfActivity's fallback step works with the
    // new value.
    ProgramTitle = unitpage::UnitProgramTitle(UnitCount, UnitSetTitle, unit, unitTitle);

    // Shrinks a label to its band's width less 360 and centres it both ways in the band.
    auto fitIn = [](Label* label, Shape* band) {
        ShrinkLabelToWidth(label, label->Caption(), band->Width() - 360);
        label->Move(band->Left() + (band->Width() - label->Width()) / 2,
                    band->Top() + (band->Height() - label->Height()) / 2);
    };
    // Fonts are applied before fitting, so the widths measured below are the ones shown.
    ApplyFormFont(this);
    labTitle->setCaption(UnitSetTitle);
    fitIn(labTitle, Shape1);
    labUnitTitle->setCaption(unitTitle);
    fitIn(labUnitTitle, Shape2);

    for (int i = 0; i < Rows && i < count; ++i) showRow(i);
    // A unit with no extra line gets an empty caption and tooltip.
    const QByteArray extra = unit >= 0 && size_t(unit) < UnitExtraLines.size() ? UnitExtraLines[size_t(unit)] : "";
    moreinfolabel->setCaption(extra);
    // A line longer than its place ends just before the exit button.
    if (moreinfolabel->Left() + moreinfolabel->Width() > Command1->Left() - 120)
        moreinfolabel->setLeft(std::max(120.0, Command1->Left() - 120 - moreinfolabel->Width()));
    labUnitTitle->setToolTipText(extra);
    // The position timer starts only once the form is loaded.
    Timer1->setEnabled(true);
    Show();
}

void frmSpecialFront::Form_Activate() { placeWindow(); }

// --- opening an activity -------------------------------------------------------------

unitpage::UnitFileTarget frmSpecialFront::TargetOfActivity(int activity) const {
    // An empty ProgramFolder becomes ".", so the rewritten path is relative. When the rewritten
    // path is missing on disk, RemoveFallbackFolders is applied with ProgramTitle before the final
    // native form is made.
    QByteArray folder = ProgramFolder.isEmpty() ? QByteArray(".") : ProgramFolder;
    // The index writes backslashes; the rewriting works on that form.
    folder.replace('/', '\\');
    unitpage::UnitFileTarget t =
        unitpage::RewriteUnitPath(folder, unitEntry(UnitActivityPaths, SelectedUnit, activity));
    if (!NativePathExists(unitpage::NativeUnitPath(t.path)))
        t.path = unitpage::RemoveFallbackFolders(t.path, ProgramTitle);
    t.path = unitpage::NativeUnitPath(t.path);
    return t;
}

int frmSpecialFront::OpenRow(int i) {
    // With RowScrollValue 7, row 0 opens activity 1. With 10 activities scrolled to 10, rows 0 to
    // 6 open activities 4 to 10.
    SelectedActivity = i + RowScrollValue - 6;
    for (int j = 0; j < Rows; ++j) {
        if (j == i) ExShape(j)->setBorderColor(lowlight->BorderColor());
        else plainRow(j);
    }
    SaveWindowPlacement(this, DesignWidth, DesignHeight);
    DirectActivityCode = "";
    const unitpage::UnitFileTarget target = TargetOfActivity(SelectedActivity);
    UnitFilePath = target.path;
    DirectActivityCode = target.directCode;
    // Play media folders are cleared only when no previous instance is running.
    if (!PreviousInstanceRunning()) ClearPlayMediaFolders();

    DispatchTarget d = ResolveActivityPath(UnitFilePath);
    // No activity kind means nothing to open; 0 is returned with no message.
    if (d.kind == ActivityKind::None) return 0;
    const int result = OpenUnitActivityFile(d.kind, d.path, SelectedActivity, this);
    // Only positive results count as failures; the result goes back to the caller either way.
    if (result > 0) reportFailure(result);
    return result;
}

// The two numbers tested below get the bare error text; the rest get the numbered run-time form.
// Both end with UnitFilePath.
void frmSpecialFront::reportFailure(int number) {
    // The pupil stays on this page and can choose another activity.
    DirectActivityCode = "";
    // A kind this player cannot show yet is no error of the file.
    const QByteArray prompt =
        number == ErrFrontPageMissing || number == readerr::NoOwnMediaFolder
            ? RunTimeErrorText(number) + "\r\n\r\n" + UnitFilePath
            : "Run-time error '" + QByteArray::number(number) + "':\r\n\r\n" + RunTimeErrorText(number) +
                  "\r\n\r\n" + UnitFilePath;
    if (!Visible()) Show();
    ShowOwnMessageBox(this, prompt, ProductTitle, "Okay", " ", " ", " ", "");
}

// --- leaving --------------------------------------------------------------------------

bool frmSpecialFront::confirmLeave() {
    // Asks only with one unit, where leaving ends the program; otherwise leaving returns to the
    // index without a question. CloseDeclined is -1 after a refusal.
    if (UnitCount != 1) return true;
    const QByteArray answer =
        ShowOwnMessageBox(this, "Are you sure you want to exit?", "Quillomat", UI(623), UI(343), " ", " ", "");
    if (answer != UI(623)) {
        CloseDeclined = -1;
        return false;
    }
    return true;
}

bool frmSpecialFront::Leave() {
    if (!confirmLeave()) return false;
    // leaving_ is true only for the length of the Unload(1) call.
    leaving_ = true;
    const bool gone = Unload(1);
    leaving_ = false;
    return gone;
}

// Only unload mode 0 asks. CloseDeclined is reset to 0 first so an earlier refusal is not read as
// this one.
void frmSpecialFront::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0) return;
    CloseDeclined = 0;
    if (!confirmLeave()) cancel = 1;
}

void frmSpecialFront::Form_Unload(int& cancel) {
    (void)cancel;
    // Nothing more happens once the program is ending. With one unit the close ends the program;
    // otherwise the hidden index form is shown again.
    if (EndRequested()) return;
    if (UnitCount == 1) {
        EndProgram(0);
        return;
    }
    if (Form* index = Forms::get(QStringLiteral("frmSpecialUnitIndex"))) index->Show();
}
