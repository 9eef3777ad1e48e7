#include "worksheets/frmDialWS.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/DialogueState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/PrintServices.h"
#include <QPointer>

static void initDialogueSheetPictures() { Q_INIT_RESOURCE(DialogueSheetPictures); }

namespace {

struct DialKindRow {
    int caption, description, instruction;
    const char* picture;
};
// Index = sheet kind; instruction 0: the Find It! instruction.
const DialKindRow DialKinds[frmDialWS::KindCount] = {
    {692, 360, 361, "linejumble"}, {241, 307, 307, "halflines"}, {693, 422, 615, "wordjumble"},
    {231, 416, 218, "gap0"},       {232, 193, 218, "gap1"},      {233, 28, 218, "gap2"},
    {234, 194, 218, "gap3"},       {694, 454, 455, "space"},     {696, 453, 453, "anagrams"},
    {698, 429, 0, "findit"},
};
const int DialPicLeft[4] = {120, 1920, 3720, 5520};
const int DialPicTop[3] = {120, 2760, 5400};
constexpr int DialRowTop = 120;
constexpr int DialRowHeight = 720;

bool dialWideCaption(int i) { return i >= 3 && i <= 6; }

QList<QByteArray> dialFindQuestions() {
    // The binary form stores the count; the text form ends at the first incomplete pair.
    int count = DialogueFindPairCount;
    if (count <= 0) {
        count = 0;
        while (size_t(count + 1) < DialogueFindQuestions.size() && size_t(count + 1) < DialogueFindAnswers.size() &&
               !basic::Trim(DialogueFindQuestions[size_t(count + 1)]).isEmpty() &&
               !basic::Trim(DialogueFindAnswers[size_t(count + 1)]).isEmpty())
            ++count;
    }
    QList<QByteArray> out;
    for (int i = 1; i <= count && size_t(i) < DialogueFindQuestions.size(); ++i) out << DialogueFindQuestions[size_t(i)];
    return out;
}

} // namespace

frmDialWS::frmDialWS() : ActivityForm(QStringLiteral("frmDialWS")) {
    initDialogueSheetPictures();
    setFrontRule(FrontRule::Fixed, "frmDialFront2");
    SavePlacementOnUnload = false;
    Move(0, 0, 12000, 8714);
    setBackColor(RGB(224, 224, 224));

    for (int i = 0; i < KindCount; ++i) {
        const int left = DialPicLeft[i % 4], top = DialPicTop[i / 4];
        auto* hl = new Label(this, QStringLiteral("Label4"), i);
        hl->Move(left - 60, top - 60, 1815, 2655);
        hl->setBackStyle(1);
        hl->setBackColor(RGB(0xF9, 0xD0, 0x66));
        hl->setVisible(false);
        Label4.add(hl);
        auto* s = new Shape(this, QStringLiteral("Shape1"), i);
        s->Move(left, top, 1695, 2535);
        s->setBorderColor(RGB(128, 128, 128));
        Shape1.add(s);
        auto* img = new Image(this, QStringLiteral("Image1"), i);
        img->setStretch(true);
        img->Move(left, top, 1695, 2535);
        img->setPictureFile(QStringLiteral(":/worksheets/dialsample_%1.svg").arg(QLatin1String(DialKinds[i].picture)));
        img->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
        Image1.add(img);
    }

    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(7440, 120, 7440, 7320);
    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(11760, 120, 11760, 7320);
    for (int i = 0; i < KindCount; ++i) {
        auto* l = new ::Line(this, QStringLiteral("Line2"), i);
        l->setEnds(7440, 120, 11760, 120);
        Line2.add(l);
    }
    Line14 = new ::Line(this, QStringLiteral("Line14"), 1);
    Line14->setEnds(7440, 7320, 11760, 7320);

    for (int i = 0; i < KindCount; ++i) {
        auto* o = new OptionButton(this, QStringLiteral("Option1"), i);
        o->Move(7560, DialRowTop + DialRowHeight * i + 172, dialWideCaption(i) ? 1965 : 1605, 375);
        o->setBackColor(RGB(224, 224, 224));
        o->setFontBold(true);
        o->setFontSize(9.75);
        o->Click = [this, i] { ChooseSheetKind(i); };
        o->TabIndex = i;
        Option1.add(o);

        auto* d = new Label(this, QStringLiteral("Label1"), i);
        d->Move(dialWideCaption(i) ? 9600 : 9240, DialRowTop + DialRowHeight * i + 60, 2400, 600);
        d->setFontSize(8.25);
        d->setBackStyle(0);
        d->setWordWrap(true);
        d->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
        Label1.add(d);
    }
    auto* cap0 = new Label(this, QStringLiteral("Option1Label"), 0);
    cap0->setFontBold(true);
    cap0->setFontSize(8.25);
    cap0->setBackStyle(0);
    cap0->Move(7800, 345, 1365, 255);
    Option1Label.add(cap0);

    headerlabel = new Label(this, QStringLiteral("headerlabel"));
    headerlabel->Move(3840, 7200, 2100, 210);
    headerlabel->setFontSize(8.25);
    headerlabel->setBackStyle(0);
    headertext = new TextBox(this, QStringLiteral("headertext"));
    headertext->Move(3840, 7560, 5055, 375);
    headertext->setFontSize(8.25);

    Command1 = new CommandButton(this, QStringLiteral("Command1"));
    Command1->Move(9000, 7560, 1335, 375);
    Command1->setFontBold(true);
    Command1->setFontSize(9.75);
    Command1->Click = [this] { Command1_Click(); };
    Command4 = new CommandButton(this, QStringLiteral("Command4"));
    Command4->Move(10440, 7560, 1335, 375);
    Command4->setFontBold(true);
    Command4->setFontSize(9.75);
    Command4->Click = [this] { Command4_Click(); };

    ResizePic = new Image(this, QStringLiteral("ResizePic"));
    ResizePic->setStretch(true);
    ResizePic->Move(6960, 6960, 375, 375);
    ResizePic->setPictureFile(QStringLiteral(":/pictures/front_resize.svg"));
    attachResizePic(ResizePic);

    Timer1 = new Timer(this, QStringLiteral("Timer1"));
    attachPlacementTimer(Timer1);
}

void frmDialWS::Form_Load() {
    // 1. Texts.
    setCaption(UI(165));
    for (int i = 0; i < KindCount; ++i) {
        Option1(i)->setCaption(UI(DialKinds[i].caption));
        Label1(i)->setCaption(UI(DialKinds[i].description));
    }
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(449));
    ResizePic->setToolTipText(UI(444));
    headerlabel->setCaption(UI(839));
    // 2. The header of the last run is offered again; the special editions print their title.
    if (!PrintHeaderText.isEmpty()) headertext->setText(PrintHeaderText);
    if (IsSpecialEdition()) {
        headertext->setText(ProgramTitle);
        headertext->setEnabled(false);
    }
    // 3. Empty lines print as three blanks, on every sheet and in later activities.
    for (int i = 0; i < DialogueLineCountA && size_t(i) < DialogueLinesA.size(); ++i)
        if (basic::Trim(DialogueLinesA[size_t(i)]).isEmpty()) DialogueLinesA[size_t(i)] = "   ";
    for (int i = 0; i < DialogueLineCountB && size_t(i) < DialogueLinesB.size(); ++i)
        if (basic::Trim(DialogueLinesB[size_t(i)]).isEmpty()) DialogueLinesB[size_t(i)] = "   ";
    // 4.
    ChosenSheetKind = -1;
    PrintCopies = 1;
    for (int i = 0; i < KindCount; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    for (int i = 1; i < KindCount; ++i) Option1Label.Load(i)->setVisible(true);
    ApplyFormFont(this);
    // 5. Find It! needs a complete first pair.
    int usable = 16;
    for (int i = 1; i <= 16; ++i) {
        const bool q = size_t(i) < DialogueFindQuestions.size() && !basic::Trim(DialogueFindQuestions[size_t(i)]).isEmpty();
        const bool a = size_t(i) < DialogueFindAnswers.size() && !basic::Trim(DialogueFindAnswers[size_t(i)]).isEmpty();
        if (!q || !a) {
            usable = i - 1;
            break;
        }
    }
    if (usable < 1) {
        Option1(dialsheets::FindItKind)->setEnabled(false);
        Option1Label(dialsheets::FindItKind)->setEnabled(false);
        Label1(dialsheets::FindItKind)->setEnabled(false);
        Image1(dialsheets::FindItKind)->setEnabled(false);
    }
    // 6. Caption labels over the narrowed option buttons.
    for (int i = 0; i < KindCount; ++i) {
        Label* l = Option1Label(i);
        OptionButton* o = Option1(i);
        l->setCaption(o->Caption());
        l->setFontBold(true);
        l->setFontSize(8.25);
        l->setBackStyle(0);
        l->Move(o->Left() + 240, o->Top() + (o->Height() - 255) / 2, o->Width() - 240, 255);
        o->setWidth(200);
        l->ZOrder(0);
        l->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
    }
    // 7.
    for (int i = 1; i < KindCount; ++i) Line2(i)->setEnds(7440, DialRowHeight * i + DialRowTop, 11760, DialRowHeight * i + DialRowTop);
    LayoutScale = 1;
    // 8. - 9.
    fitDescriptions();
    fitCaptions();
    // 10.
    FrameLoadEnd(false);
}

void frmDialWS::fitDescriptions() {
    const double s = LayoutScale;
    const double tableWidth = Line1->X1() - Line4->X1();
    for (int i = 0; i < KindCount; ++i) {
        Label* d = Label1(i);
        const double capW = Option1Label(i)->Width();
        d->setFontSize(FitFontToBox(d->Caption(), double(basic::CLng(tableWidth - (capW + 660 * s))), 690 * s,
                                    double(basic::CLng(9 * s)), 0));
        d->setAutoSize(false);
        d->setWordWrap(true);
        d->setWidth(tableWidth - (capW + 600 * s));
        d->setAutoSize(true);
        const double rowTop = (DialRowHeight * i + DialRowTop) * s;
        Option1(i)->setTop(rowTop + (DialRowHeight * s - Option1(i)->Height()) / 2);
        d->setTop(rowTop + (DialRowHeight * s - d->Height()) / 2);
    }
}

void frmDialWS::fitCaptions() {
    TextMeasure& m = FontsMeasure();
    for (int i = 0; i < KindCount; ++i) {
        Label* l = Option1Label(i);
        OptionButton* o = Option1(i);
        m.setBold(false);
        const double start = o->FontSize();
        const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, FitFontFloor), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, l->Caption(), 0.9 * l->Width());
        });
        if (size != start) l->setFontSize(size);
        const double textH = textmetrics::textHeight(l->Caption(), l->fontSpec());
        l->setTop(o->Top() + (o->Height() - textH) / 2);
        l->setLeft(o->Left() + 240 * LayoutScale);
        const bool on = o->Enabled();
        l->setEnabled(on);
        Label1(i)->setEnabled(on);
        Image1(i)->setEnabled(on);
    }
}

void frmDialWS::OnRelayout() {
    fitCaptions();
    fitDescriptions();
}

void frmDialWS::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return: the unload shows the front page; never cancelled.
    (void)cancel;
    (void)unloadMode;
}

void frmDialWS::Form_Unload(int& cancel) {
    (void)cancel;
    if (Form* front = Forms::find(QStringLiteral("frmDialFront2"))) front->Show();
}

void frmDialWS::ChooseSheetKind(int i) {
    ChosenSheetKind = i;
    for (int k = 0; k < KindCount; ++k) Label4(k)->setVisible(k == i);
}

void frmDialWS::Command4_Click() { Unload(1); }

void frmDialWS::message(const QByteArray& text, const QByteArray& title) {
    ShowOwnMessageBox(this, text, title, "Okay", " ", " ", " ", "");
}

void frmDialWS::refuseKind(int i) {
    Option1(i)->setValue(false);
    Option1(i)->setEnabled(false);
    Option1Label(i)->setEnabled(false);
    Label1(i)->setEnabled(false);
    Image1(i)->setEnabled(false);
    Label4(i)->setVisible(false);
    ChooseSheetKind(0);
    Option1(0)->setValue(true);
}

// --- The print run ---------------------------------------------------------------------------

void frmDialWS::Command1_Click() {
    using namespace dialsheets;
    QPointer<frmDialWS> self(this);
    if (ChosenSheetKind < 0) {
        message(UI(396));
        return;
    }
    const int kind = ChosenSheetKind;
    const int copies = AskPrinterForSheet(this, headertext->Text());
    if (copies <= 0) return;
    PrintCopies = copies;
    if (kind == FindItKind)
        PageInstruction = DialogueFindInstruction.isEmpty() ? UI(1) : " - " + DialogueFindInstruction;
    else
        PageInstruction = UI(DialKinds[kind].instruction);

    const std::vector<SheetLine> lines =
        DialogueSheetLines(DialogueLinesA, DialogueLineCountA, DialogueLinesB, DialogueLineCountB);
    const bool gapKind = kind >= Gap0Kind && kind <= Gap3Kind;
    if (gapKind) GapLevel = kind - Gap0Kind;
    if (KindHasWordLimit(kind) && LineWithTooManyWords(lines) >= 0) {
        message(UI(555), UI(603));
        if (self) refuseKind(kind);
        return;
    }
    basic::Random::randomize();
    bool printed = false;
    switch (kind) {
    case LineJumbleKind: {
        const std::vector<QByteArray> dealt = DealLineJumble(lines);
        printed = RunPrintJob(this, PrintCopies, [&dealt] { PrintLineJumbleSheet(dealt); }, false);
        break;
    }
    case HalfLinesKind: {
        const HalfLinesSheet sheet = PrepareHalfLines(lines);
        if (sheet.ends.isEmpty()) {
            // No line of two words: nothing to match.
            message(HalfLinesNothingToCutText);
            return;
        }
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintHalfLinesSheet(sheet); }, false);
        break;
    }
    case WordJumbleKind: {
        const QList<QByteArray> jumbled = PrepareWordJumble(lines);
        printed = RunPrintJob(this, PrintCopies, [&jumbled] { PrintWordJumbleSheet(jumbled); }, false);
        break;
    }
    case SpaceKind:
    case AnagramsKind: {
        const RewriteSheet sheet =
            kind == SpaceKind ? PrepareSpace(lines, SheetLetterSet(::FontCharset)) : PrepareAnagrams(lines);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintRewriteSheet(sheet); }, false);
        break;
    }
    case FindItKind: {
        const QList<QByteArray> questions = FindItQuestionOrder(dialFindQuestions(), DialogueFindKeepOrder == 1);
        printed = RunPrintJob(this, PrintCopies, [&] { PrintDialogueFindItSheet(lines, questions); }, false);
        break;
    }
    default: {
        const auto items = PrepareGapDialogue(lines, GapLevel, SheetLetterSet(::FontCharset));
        printed = RunPrintJob(this, PrintCopies, [&items] { PrintGapDialogueSheet(items); }, false);
        break;
    }
    }
    if (printed && self) Unload(1);
    if (printed && gapKind) GapLevel = 1;
}
