/*
 * Builds the player's front page: a title band, a 3-by-3 grid of coloured panels (one per kind of
 * activity file, plus one for all kinds), and an Exit button with a picture beside it. Form_Load
 * fills every text from the UI tables and resets the start values. It refuses screens above 15
 * twips per pixel and reads the player's settings. It then either sends a special edition to its
 * unit index or front, or dispatches the command-line path. Clicking a panel opens a file dialog
 * filtered to that kind and sends the chosen path through DispatchPath, the same route the command
 * line takes. Failures go to reportFailure, which either shows this page again or ends the
 * program.
 */
#include "shell/frmQLPlayStart.h"
#include "shell/FrontPageLoader.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Forms.h"
#include "shell/DialogueState.h"
#include "shell/FileAssociations.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/PlayerConfig.h"
#include "shell/PlayerStatus.h"
#include "shell/ReaderErrors.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include "shell/UnitPageReaders.h"
#include <QFile>
#include <QFileDialog>

using namespace basic;

// Defaults to OpenActivityFile; DispatchPath treats an empty function as ErrFrontPageMissing.
std::function<int(ActivityKind, const QByteArray&)> frmQLPlayStart::OpenFileWithReader = OpenActivityFile;

namespace {
// The prompt for errors without a message of their own: the number on the first line and the
// description on the second.
QByteArray runTimeErrorPrompt(int number, const QByteArray& description) {
    return "Run-time error " + QByteArray::number(number) + "\r\n" + description;
}
} // namespace

frmQLPlayStart::frmQLPlayStart() : Form(QStringLiteral("frmQLPlayStart")) {
    BorderStyle = 1;
    MaxButton = false;
    setBackColor(RGB(255, 255, 255));
    // 12000 x 8714 twips; placeWindow later centres it on the screen or within the program's
    // window rectangle.
    Move(0, 0, 12000, 8714);
    buildPicture();

    Command1 = new CommandButton(this, "Command1");
    // The door and Exit stand clear of the last row of panels and of the
    // window's bottom edge.
    Command1->Move(10200, 7253, 1575, 495);
    Command1->setCaption("Exit");  // the interface's word at load
    Command1->setFontSize(9.75);
    Image4 = new Image(this, "Image4");
    Image4->setStretch(true);
    Image4->Move(9480, 7200, 600, 600);
    Image4->setPictureFile(QStringLiteral(":/shell/exit.svg"));
    Label8 = new Label(this, "Label8");
    Label8->setBackStyle(0);
    Label8->Move(0, 0, 15, 15);

    // Both the button and the picture beside it ask the exit question.
    Command1->Click = [this] { ExitPlayer(); };
    Image4->Click = [this] { ExitPlayer(); };
}

// The page's picture: a title band and one panel per kind of file, with the
// caption-less labels of the nine kinds laid over the panels.
void frmQLPlayStart::buildPicture() {
    Shape* band = new Shape(this, "TitleBand");
    band->Move(0, 0, 12000, 1335);
    band->setFillStyle(0);
    band->setFillColor(RGB(220, 58, 12));
    band->setBorderStyle(0);
    Label* title = new Label(this, "TitleLabel");
    title->setBackStyle(0);
    title->setForeColor(RGB(255, 255, 255));
    title->setFontSize(27.75);
    title->setFontBold(true);
    title->Move(480, 240, 9000, 735);
    title->setCaption("Quillomat Play");
    Label* hint = new Label(this, "HintLabel");
    hint->setBackStyle(0);
    hint->setForeColor(RGB(64, 64, 64));
    hint->setFontSize(11.25);
    hint->setWordWrap(true);
    hint->Move(480, 1560, 11040, 600);

    // Titles are UI texts: the names of the file kinds, and one for all kinds.
    struct Spec { const char* name; ActivityKind kind; int tip; int title; QColor colour; };
    // Each spec gives the name of the transparent label that takes the clicks, the kind it opens,
    // the UI texts of its tooltip and its caption, and the panel colour. The last spec, of kind
    // None, opens all kinds.
    const Spec specs[] = {
        {"Label2", ActivityKind::TextMatch, 759, -100, RGB(222, 106, 1)},
        {"Label3", ActivityKind::PictureMatch, 760, -99, RGB(220, 58, 12)},
        {"Label7", ActivityKind::SoundMatch, 763, -98, RGB(210, 38, 38)},
        {"Label10", ActivityKind::PicSound, 756, -97, RGB(33, 126, 154)},
        {"Label12", ActivityKind::GridMatch, 758, -93, RGB(135, 39, 137)},
        {"Label5", ActivityKind::MixAndGap, 762, -95, RGB(147, 32, 57)},
        {"Label9", ActivityKind::Dialogue, 764, -96, RGB(49, 61, 140)},
        {"Label4", ActivityKind::MultiChoice, 761, -94, RGB(98, 133, 24)},
        {"Label11", ActivityKind::None, 757, AllKindsText, RGB(64, 64, 64)},
    };
    constexpr double left0 = 480, top0 = 2280, width = 3480, height = 1380, gapX = 300, gapY = 240;
    int n = 0;
    for (const Spec& s : specs) {
        // Three panels to a row. Example: the ninth spec (n = 8) lands in column 2, row 2, at x =
        // 480 + 2 * 3780 = 8040 and y = 2280 + 2 * 1620 = 5520, so its bottom is at 6900, above
        // the Exit button.
        const double x = left0 + (n % 3) * (width + gapX);
        const double y = top0 + (n / 3) * (height + gapY);
        Shape* panel = new Shape(this, "KindPanel", n);
        panel->Move(x, y, width, height);
        panel->setShape(4);
        panel->setFillStyle(0);
        panel->setFillColor(s.colour);
        panel->setBorderColor(s.colour);
        Label* caption = new Label(this, "KindCaption", n);
        caption->setBackStyle(0);
        caption->setForeColor(RGB(255, 255, 255));
        caption->setFontSize(14.25);
        caption->setFontBold(true);
        caption->setAlignment(2);
        caption->setWordWrap(true);
        caption->Move(x + 120, y + 120, width - 240, height - 240);
        // The cover is created after the panel and caption, so it stacks above them and receives
        // the clicks. It keeps the spec's name, which the loop below matches.
        Label* cover = new Label(this, QString::fromLatin1(s.name));
        cover->setBackStyle(0);
        cover->Move(x, y, width, height);
        tiles_.push_back({cover, caption, s.kind, s.tip, s.title, s.colour});
        ++n;
    }
    // Binds the named members to their covers and gives each cover a click that browses for its
    // own kind. The kind is captured by value, so each click keeps its own tile's kind.
    for (const KindTile& t : tiles_) {
        const QString name = t.label->Name;
        if (name == "Label2") Label2 = t.label;
        else if (name == "Label3") Label3 = t.label;
        else if (name == "Label4") Label4 = t.label;
        else if (name == "Label5") Label5 = t.label;
        else if (name == "Label7") Label7 = t.label;
        else if (name == "Label9") Label9 = t.label;
        else if (name == "Label10") Label10 = t.label;
        else if (name == "Label11") Label11 = t.label;
        else if (name == "Label12") Label12 = t.label;
        const ActivityKind kind = t.kind;
        t.label->Click = [this, kind] { browse(kind); };
    }
}

// A kind's name at the largest size up to the design's that fits its panel
// (names differ in length between languages), centred on the panel.
void frmQLPlayStart::placeKindCaption(const KindTile& t) {
    Label* c = t.caption;
    const QByteArray text = UI(t.title);
    // The text box is the panel less a 120-twip margin on every side.
    const double boxLeft = t.label->Left() + 120, boxWidth = t.label->Width() - 240;
    const double boxHeight = t.label->Height() - 240;
    c->setAutoSize(false);
    c->setCaption(text);
    c->setFontSize(FitFontToBox(text, boxWidth, boxHeight, 14, 1));
    c->Move(boxLeft, t.label->Top() + 120, boxWidth, boxHeight);
    // The size is fixed first so the word wrap uses the box width; autosize then shrinks the
    // height to the text, and the second move centres that height on the panel. Example: a
    // 1380-high panel and a 600-high caption give a top 390 below the panel's top.
    c->setAutoSize(true);
    c->Move(boxLeft, t.label->Top() + (t.label->Height() - c->Height()) / 2, boxWidth);
}

void frmQLPlayStart::placeWindow() {
    // In full screen the page is centred on the screen. Otherwise, on each axis where it is
    // smaller than the saved window rectangle it is centred within it, and where it is not it is
    // aligned to that rectangle's edge. Example: with WindowLeft 0 and WindowWidth 15360, the
    // 12000-wide page gets left 1680.
    if (FullScreen != 0) {
        Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
        return;
    }
    setLeft(Width() < WindowWidth ? WindowLeft + (WindowWidth - Width()) / 2 : WindowLeft);
    setTop(Height() < WindowHeight ? WindowTop + (WindowHeight - Height()) / 2 : WindowTop);
}

// Placed again on every activation, not only at load.
void frmQLPlayStart::Form_Activate() { placeWindow(); }

void frmQLPlayStart::Form_Load() {
    placeWindow();
    // Every text of the page comes from the interface language's table.
    for (const KindTile& t : tiles_) {
        t.label->setToolTipText(UI(t.tip));
        placeKindCaption(t);
    }
    if (Label* hint = qobject_cast<Label*>(control(QStringLiteral("HintLabel")))) hint->setCaption(UI(HintText));
    Command1->setCaption(UI(202));
    Command1->setToolTipText(UI(202));
    Image4->setToolTipText(UI(202));
    setCaption("Quillomat Play" + UI(497));
    ApplyFormFont(this);

    // Any PlayerError thrown during start-up is reported as not coming from a reader, so an error
    // number without its own message ends the program.
    try {
        MixGapFindKeepOrder = 0;
        DialogueFindKeepOrder = 0;
        GapWordListShown = 1;
        // Maps the interface language's base to the offset of its file labels; any other base uses
        // 0.
        switch (LanguageBase) {
        case 20000: FileLabelBase = 600; break;
        case 12000: FileLabelBase = 900; break;
        case 14000: FileLabelBase = 1200; break;
        default: FileLabelBase = 0; break;
        }
        OpenedFileName = "";
        WorksheetAudience = "pupil";
        DirectActivityCode = "";
        FullScreen = 0;

        const QPixmap hand(QStringLiteral(":/shell/hand.svg"));
        for (const KindTile& t : tiles_) {
            t.label->setMouseIcon(hand);
            t.label->setMousePointer(99);
        }
        ProgramTitle = IsSpecialEdition() ? UnitSetTitle : QByteArray("Quillomat Play");

        // A screen with more than 15 twips per pixel on either axis gets a message, and the
        // program ends before any settings are read.
        if (CLng(Screen::TwipsPerPixelX()) > 15 || CLng(Screen::TwipsPerPixelY()) > 15) {
            ShowOwnMessageBox(this, UI(595) + "\r\r" + UI(596), UI(597), "Okay", " ", " ", " ", "excl");
            EndProgram(0);
            return;
        }

        PlayerConfigValues config;
        // A special edition reads no player config and keeps the default values; it also sets a
        // fixed string as MyDocumentsFolder instead of initialising a working folder.
        if (!IsSpecialEdition()) config = ReadPlayerConfig();
        HangmanStyle = ChooseHangmanStyle(config.hangmanLine);
        if (!IsSpecialEdition()) InitWorkingFolder(config.workingFolderMode);
        else MyDocumentsFolder = "/////";
        ChooseTempFolder();
        TempVariableName = "Temp";
        PreviousInstanceRunning();
        StartPlayerStatusPublishing();
        if (!IsSpecialEdition()) RegisterFileAssociations();

        if (IsSpecialEdition()) {
            Hide();
            // Several units, or a title containing DEMO, open the unit index; a single unit
            // selects unit 1 and opens its front directly. The page stays hidden in both cases.
            if (UnitCount != 1 || InStr(ProgramTitle, "DEMO") > 0) {
                Forms::get(QStringLiteral("frmSpecialUnitIndex"));
            } else {
                SelectedUnit = 1;
                Forms::get(QStringLiteral("frmSpecialFront"));
            }
            return;
        }
        dispatchCommandLine();
    } catch (const PlayerError& e) {
        reportFailure(e.number, e.description, false);
    }
}

void frmQLPlayStart::dispatchCommandLine() {
    CommandLinePath = TrimCommandLine(CommandLine);
    // With no path on the command line, the page itself is shown.
    if (CommandLinePath.isEmpty()) {
        Show();
        return;
    }
    if (!PreviousInstanceRunning()) ClearPlayMediaFolders();
    if (!DispatchPath(CommandLinePath)) {
        // A path that could not be opened leaves this page on screen, unless the program has
        // already been asked to end.
        if (!EndRequested()) Show();
    }
}

bool frmQLPlayStart::DispatchPath(const QByteArray& path) {
    const DispatchTarget target = ResolveActivityPath(path);
    // A path that resolves to no kind fails without any message here; the caller decides what to
    // show.
    if (target.kind == ActivityKind::None) return false;
    CommandLinePath = target.path;
    const int result = OpenFileWithReader ? OpenFileWithReader(target.kind, target.path) : ErrFrontPageMissing;
    // A reader result below 1 means the file opened. Anything else is reported as coming from a
    // reader, which keeps the ordinary player running.
    if (result < 1) return true;
    reportFailure(result, RunTimeErrorText(result), true);
    return false;
}

bool frmQLPlayStart::reportFailure(int number, const QByteArray& description, bool fromReader) {
    // Known numbers get their own messages, and only an unknown number from outside a reader ends
    // the program at once. After any other message a special edition ends, and the ordinary player
    // shows this page again.
    if (number == readerr::FrontPageMissing) {
        // Not an error of the file: this player cannot show its kind yet.
        ShowOwnMessageBox(this, UI(941), ProductTitle, "Okay", " ", " ", " ", "");
    } else if (number == readerr::NoOwnMediaFolder) {
        // Said plainly: the file is sound, the player's folders are not.
        ShowOwnMessageBox(this, description, ProductTitle, "Okay", " ", " ", " ", "");
    } else if (number == 68) {
        ShowOwnMessageBox(this, UI(161), UI(397), "Okay", " ", " ", " ", "");
    } else if (number == readerr::FileNotFound) {
        ShowOwnMessageBox(this, UI(205), "", "Okay", " ", " ", " ", "");
    } else {
        ShowOwnMessageBox(this, runTimeErrorPrompt(number, description), ProductTitle, "Okay", " ", " ", " ", "");
        if (!fromReader) {
            EndProgram(1);
            return false;
        }
    }
    if (IsSpecialEdition()) {
        EndProgram(1);
        return false;
    }
    // The ordinary player goes on on its front page: the user can open
    // another file or leave.
    Show();
    return true;
}

QString frmQLPlayStart::BrowseFilter(ActivityKind kind) const {
    QStringList patterns;
    // The dialog's title is that of the tile of the requested kind, or the all-kinds text for
    // None.
    int titleText = AllKindsText;
    for (const KindTile& t : tiles_)
        if (t.kind == kind && kind != ActivityKind::None) titleText = t.title;
    const QString title = codepage::toUnicode(UI(titleText), ::FontCharset);
    // Each selected kind adds four patterns built from its extension letters: for letters L they
    // are *.qL, *._L, *.qL3 and *._L3.
    for (ActivityKind k : {ActivityKind::TextMatch, ActivityKind::PictureMatch, ActivityKind::MultiChoice,
                           ActivityKind::SoundMatch, ActivityKind::PicSound, ActivityKind::MixAndGap,
                           ActivityKind::Dialogue, ActivityKind::GridMatch}) {
        if (kind != ActivityKind::None && k != kind) continue;
        const QString l = QString::fromLatin1(KindExtensionLetters(k));
        patterns << "*.q" + l << "*._" + l << "*.q" + l + '3' << "*._" + l + '3';
    }
    // The result is a Qt filter string: the chosen kinds first, then an all-files entry, separated
    // by ;;.
    return title + " (" + patterns.join(' ') + ");;" + codepage::toUnicode(UI(AllFilesText), ::FontCharset) +
           QStringLiteral(" (*)");
}

void frmQLPlayStart::browse(ActivityKind kind) {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Quillomat Play"),
                                                        QFile::decodeName(WorkingFolder), BrowseFilter(kind));
    // A cancelled dialog returns an empty name, and nothing happens.
    if (chosen.isEmpty()) return;
    const QByteArray path = QFile::encodeName(chosen);
    // A file of no known kind is reported as a bad format from a reader, so the player keeps
    // running.
    if (ResolveActivityPath(path).kind == ActivityKind::None) {
        reportFailure(readerr::BadFormat, RunTimeErrorText(readerr::BadFormat), true);
        return;
    }
    if (!PreviousInstanceRunning()) ClearPlayMediaFolders();
    // A front that closed at once (its activity not offered) leaves this page.
    if (DispatchPath(path) && OtherWindowShown(this)) Hide();
}

bool frmQLPlayStart::ExitPlayer() {
    const QByteArray answer = ShowOwnMessageBox(this, UI(753), ProductTitle, UI(623), UI(343), " ", " ", "");
    // Any answer other than UI text 623 counts as declining and sets ExitDeclined to -1, which
    // Form_QueryUnload reads.
    if (answer != UI(623)) {
        ExitDeclined = -1;
        return false;
    }
    // The last activity folder, when one is known, is saved as the working-folder setting before
    // the program ends.
    if (!ActivityFolder.isEmpty()) SaveWorkingFolderSetting(ActivityFolder);
    EndProgram(0);
    return true;
}

void frmQLPlayStart::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0) return;
    // Reset before asking, so only a refusal in this call cancels the close.
    ExitDeclined = 0;
    ExitPlayer();
    if (ExitDeclined == -1) cancel = 1;
}
