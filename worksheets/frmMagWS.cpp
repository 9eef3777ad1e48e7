#include "worksheets/frmMagWS.h"
#include "match/FrontPage.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/TextMetrics.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "worksheets/MagGapFillSheet.h"
#include "worksheets/MagOneInThreeSheet.h"
#include "platform/FakePrinter.h"
#include "worksheets/MagSheets.h"
#include "worksheets/PrintServices.h"
#include <QPointer>

static void initMagWorksheetPictures() { Q_INIT_RESOURCE(MagWorksheetPictures); }

namespace {

const char* const MagSampleNames[magsheets::KindCount] = {
    "tile3", "tile4", "tile5", "gapfill", "onein3", "space", "anagrams",
    "findit", "multigaps", "writegaps", "promptgaps", "longgaps", "comprehension"};
const double MagSampleLefts[4] = {5640, 7200, 8760, 10320};
const double MagSampleTops[4] = {120, 2040, 3960, 5880};

} // namespace

frmMagWS::frmMagWS() : ActivityForm(QStringLiteral("frmMagWS")) {
    initMagWorksheetPictures();
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    SavePlacementOnUnload = false;
    Move(0, 0, 12000, 8714);
    setBackColor(RGB(224, 224, 224));
    for (int i = 0; i < magsheets::KindCount; ++i) {
        const double left = MagSampleLefts[i % 4], top = MagSampleTops[i / 4];
        auto* hl = new Label(this, QStringLiteral("Label4"), i);
        hl->Move(left - 60, top - 60, 1575, 1935);
        hl->setBackStyle(1);
        hl->setBackColor(RGB(249, 208, 102));
        hl->setVisible(false);
        Label4.add(hl);
    }
    for (int i = 0; i < magsheets::KindCount; ++i) {
        const double left = MagSampleLefts[i % 4], top = MagSampleTops[i / 4];
        auto* img = new Image(this, QStringLiteral("Image1"), i);
        img->setStretch(true);
        img->Move(left, top, 1455, 1815);
        img->setPictureFile(QStringLiteral(":/magws/magsample_%1.svg").arg(QLatin1String(MagSampleNames[i])));
        img->MouseDown = [this, i](int, int, double, double) { SampleDown(i); };
        img->MouseUp = [this, i](int, int, double, double) { SampleUp(i); };
        Image1.add(img);
        auto* frame = new Shape(this, QStringLiteral("Shape1"), i);
        frame->Move(left, top, 1455, 1815);
        frame->setBorderColor(RGB(128, 128, 128));
        Shape1.add(frame);
    }
    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(120, 120, 120, 7920);
    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(5400, 120, 5400, 7920);
    for (int r = 0; r <= magsheets::KindCount; ++r) {
        auto* l = new ::Line(this, QStringLiteral("Line2"), r);
        l->setEnds(120, 120 + 600 * r, 5400, 120 + 600 * r);
        l->setBorderColor(RGB(160, 160, 160));
        Line2.add(l);
    }
    for (int i = 0; i < magsheets::KindCount; ++i) {
        auto* o = new OptionButton(this, QStringLiteral("Option1"), i);
        o->Move(240, 240 + 600 * i, 1695, 375);
        o->setBackColor(RGB(224, 224, 224));
        o->setFontBold(true);
        o->setFontSize(9.75);
        o->Click = [this, i] { ChooseSheetKind(i); };
        o->TabIndex = i;
        Option1.add(o);
        auto* d = new Label(this, QStringLiteral("Label1"), i);
        d->Move(2040, 240 + 600 * i, i == 8 ? 3375 : 3495, i == 3 ? 255 : 495);
        d->setFontSize(9);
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
    cap0->setFontSize(9.75);
    cap0->setBackStyle(0);
    cap0->Move(480, 300, 1455, 255);
    Option1Label.add(cap0);

    headerlabel = new Label(this, QStringLiteral("headerlabel"));
    headerlabel->Move(7320, 7080, 2100, 210);
    headerlabel->setBackStyle(0);
    headertext = new TextBox(this, QStringLiteral("headertext"));
    headertext->Move(7320, 7320, 4455, 375);
    Command1 = new CommandButton(this, QStringLiteral("Command1"));
    Command1->Move(9960, 6000, 1815, 495);
    Command1->setFontBold(true);
    Command1->Click = [this] { Command1_Click(); };
    Command4 = new CommandButton(this, QStringLiteral("Command4"));
    Command4->Move(9960, 6600, 1815, 375);
    Command4->Click = [this] { Unload(1); };
    ResizePic = new Image(this, QStringLiteral("ResizePic"));
    ResizePic->setStretch(true);
    ResizePic->Move(9480, 6600, 375, 375);
    ResizePic->setPictureFile(QStringLiteral(":/pictures/front_resize.svg"));
    attachResizePic(ResizePic);
    Timer1 = new Timer(this, QStringLiteral("Timer1"));
    attachPlacementTimer(Timer1);
    Timer2 = new Timer(this, QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    Timer2->setEnabled(false);
    Timer2->TimerEvent = [this] { ShowEnlargedSample(); };
}

void frmMagWS::Form_Load() {
    using namespace magsheets;
    // 1.
    for (int i = 1; i < KindCount; ++i) Option1Label.Load(i)->setVisible(true);
    for (int i = 0; i < KindCount; ++i) {
        SampleDesignBox[i][0] = Image1(i)->Left();
        SampleDesignBox[i][1] = Image1(i)->Top();
        SampleDesignBox[i][2] = Image1(i)->Width();
        SampleDesignBox[i][3] = Image1(i)->Height();
    }
    // 2.
    setCaption(UI(320));
    for (int i = 0; i < KindCount; ++i) {
        Option1(i)->setCaption(UI(KindTexts(i).caption));
        Label1(i)->setCaption(UI(KindTexts(i).description));
    }
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(449));
    ResizePic->setToolTipText(UI(444));
    headerlabel->setCaption(UI(839));
    // 3.
    if (!PrintHeaderText.isEmpty()) headertext->setText(PrintHeaderText);
    if (EditionCode == "vazovodid" || EditionCode == "qldraf") {
        headertext->setText(ProgramTitle);
        headertext->setEnabled(false);
    }
    // 4. - 5.
    ChosenSheetKind = -1;
    MagFacts facts;
    facts.words = MixGapWordCount;
    facts.gapCount = GapCount;
    facts.usableFindPairs = UsableFindPairs(MixGapFindQuestions, MixGapFindAnswers);
    facts.multiGaps = MultiGapCount;
    facts.writeGaps = AltGapCount;
    facts.promptGaps = PromptGapCount;
    facts.longGaps = LongGapCount;
    facts.comprehension = RCompCount;
    for (int i = 0; i < KindCount; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
        Image1(i)->setToolTipText(UI(246));
        if (KindDisabled(i, facts)) {
            Option1(i)->setEnabled(false);
            Option1Label(i)->setEnabled(false);
            Label1(i)->setEnabled(false);
            Image1(i)->setEnabled(false);
        }
    }
    // 6.
    ApplyFormFont(this);
    for (int i = 0; i < KindCount; ++i) {
        Label* l = Option1Label(i);
        l->setCaption(Option1(i)->Caption());
        l->setWidth(Option1(i)->Width() - 240);
        placeCaptionLabel(i);
        Option1(i)->setWidth(200);
        l->ZOrder(0);
        l->Click = [this, i] {
            if (!Option1(i)->Enabled()) return;
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
    }
    // 7. - 8.
    LayoutScale = 1;
    fitRows();
    fitCaptionLabels();
    // 9.
    for (int i = 0; i < KindCount; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    // 10.
    FrameLoadEnd(false);
}

void frmMagWS::placeCaptionLabel(int i) {
    Label* l = Option1Label(i);
    OptionButton* o = Option1(i);
    const double textH = textmetrics::textHeight(l->Caption(), l->fontSpec());
    l->Move(o->Left() + 240, o->Top() + (o->Height() - textH) / 2, l->Width(), l->Height());
}

void frmMagWS::fitRows() {
    const double s = LayoutScale;
    for (int i = 0; i < magsheets::KindCount; ++i) {
        Label* d = Label1(i);
        d->setFontSize(FitFontToBox(d->Caption(), 3350 * s, 540 * s, 9 * s, 0));
        d->setAutoSize(false);
        d->setWordWrap(true);
        d->setWidth(3290 * s);
        d->setAutoSize(true);
        OptionButton* o = Option1(i);
        o->setTop((600 * i + 120) * s + (600 * s - o->Height()) / 2);
        d->setTop((600 * i + 120) * s + (600 * s - d->Height()) / 2);
    }
}

void frmMagWS::fitCaptionLabels() {
    TextMeasure& m = FontsMeasure();
    for (int i = 0; i < magsheets::KindCount; ++i) {
        Label* l = Option1Label(i);
        m.setBold(false);
        const double start = Option1(i)->FontSize();
        const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, FitFontFloor), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, l->Caption(), 0.85 * l->Width());
        });
        if (size != start) l->setFontSize(size);
        placeCaptionLabel(i);
        const bool on = Option1(i)->Enabled();
        l->setEnabled(on);
        Label1(i)->setEnabled(on);
        Image1(i)->setEnabled(on);
    }
}

void frmMagWS::OnRelayout() {
    fitCaptionLabels();
    fitRows();
}

void frmMagWS::Form_Unload(int& cancel) {
    (void)cancel;
    if (Form* front = Forms::find(QStringLiteral("frmExampPupStart"))) front->Show();
}

void frmMagWS::ChooseSheetKind(int i) {
    ChosenSheetKind = i;
    for (int k = 0; k < magsheets::KindCount; ++k) Label4(k)->setVisible(k == i);
}

void frmMagWS::SampleDown(int i) {
    if (!Image1(i)->Enabled()) return;
    Timer2->setEnabled(true);
    SampleHeld = true;
    ChooseSheetKind(i);
    Option1(i)->setValue(true);
}

void frmMagWS::ShowEnlargedSample() {
    Timer2->setEnabled(false);
    if (!SampleHeld || ChosenSheetKind < 0) return;
    const int i = ChosenSheetKind;
    const double s = LayoutScale, x0 = LayoutOffsetX;
    for (Label* l : Label4.members()) l->setVisible(false);
    Image1(i)->setVisible(false);
    Shape1(i)->setVisible(false);
    const double left = x0 + s * qMin(SampleDesignBox[i][0], 8760.0);
    const double top = s * (i == magsheets::Comprehension ? 2760.0 : qMin(SampleDesignBox[i][1], 1680.0));
    Image1(i)->Move(left, top, 3000 * s, 4200 * s);
    Shape1(i)->Move(left, top, 3000 * s, 4200 * s);
    Label4(i)->Move(left - 60 * s, top - 60 * s, 3120 * s, 4320 * s);
    Label4(i)->ZOrder(0);
    Image1(i)->ZOrder(0);
    Shape1(i)->ZOrder(0);
    Image1(i)->setVisible(true);
    Shape1(i)->setVisible(true);
    Label4(i)->setVisible(true);
}

void frmMagWS::SampleUp(int i) {
    SampleHeld = false;
    Timer2->setEnabled(false);
    const double s = LayoutScale, x0 = LayoutOffsetX;
    const double left = x0 + s * SampleDesignBox[i][0], top = s * SampleDesignBox[i][1];
    const double w = s * SampleDesignBox[i][2], h = s * SampleDesignBox[i][3];
    Label4(i)->setVisible(false);
    Image1(i)->setVisible(false);
    Shape1(i)->setVisible(false);
    Image1(i)->Move(left, top, w, h);
    Shape1(i)->Move(left, top, w, h);
    Label4(i)->Move(left - 60 * s, top - 60 * s, w + 120 * s, h + 120 * s);
    Image1(i)->setVisible(true);
    Shape1(i)->setVisible(true);
    Label4(i)->setVisible(ChosenSheetKind == i);
}

void frmMagWS::message(const QByteArray& text) { ShowOwnMessageBox(this, text, "Quillomat", "Okay", " ", " ", " ", ""); }

QByteArray frmMagWS::instructionFor(int kind) const {
    using namespace magsheets;
    auto own = [](const QByteArray& text, int fallback) { return text.isEmpty() ? UI(fallback) : text; };
    switch (kind) {
    case GapFill: {
        QByteArray text;
        const int n = GapFillInstructionText(GapInstruction, LabelText(248), GapWordListShown, &text);
        return n ? UI(n) : text;
    }
    case FindIt:
        return MixGapFindInstruction.isEmpty() ? UI(1) : " - " + MixGapFindInstruction;
    case MultiGaps: return own(MultiGapInstruction, 963);
    case WriteGaps: return own(AltGapInstruction, 964);
    case PromptGaps: return own(PromptGapInstruction, 965);
    case LongGaps: return own(LongGapInstruction, 966);
    case Comprehension: return own(RCompInstruction, 967);
    default: return UI(KindTexts(kind).instruction);
    }
}

void frmMagWS::Command1_Click() {
    using namespace magsheets;
    QPointer<frmMagWS> self(this);
    if (ChosenSheetKind < 0) {
        message(UI(396));
        return;
    }
    const int kind = ChosenSheetKind;
    const int copies = AskPrinterForSheet(this, headertext->Text());
    if (copies <= 0) return;
    PrintCopies = copies;
    PageInstruction = instructionFor(kind);
    bool printed = false;
    if (kind <= Tile5x5) {
        const TileShape shape = TileShapeOf(kind);
        const QList<QByteArray> cards =
            DealTiles(TileParts(SheetWordsOf(MixGapWords, MixGapWordCount, true), MixGapWordCount, shape.parts),
                      [](int n) { return basic::Random::below(n); });
        printed = RunPrintJob(this, PrintCopies, [kind, &cards] { PrintTileSheet(kind, cards); });
    } else if (kind == GapFill) {
        const GapFillSheet sheet = PrepareGapFillSheet();
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintGapFillSheet(sheet); });
    } else if (kind == OneInThree) {
        // A text that repeats itself is refused before any job starts.
        bool same = false;
        {
            PrintSurface* previous = printing::PrinterOverride();
            {
                FakePrinter probe(true);
                PrinterSetUp();
                PrintPageFrame(1, QByteArray());
                same = PrepareOneInThreeCut().parts.isEmpty();
            }
            printing::SetPrinterOverride(previous);
        }
        if (same) {
            message(UI(68));
            Option1(OneInThree)->setEnabled(false);
            Option1Label(OneInThree)->setEnabled(false);
            Label1(OneInThree)->setEnabled(false);
            Image1(OneInThree)->setEnabled(false);
            Label4(OneInThree)->setVisible(false);
            Option1(Tile3x3)->setValue(true);
            ChooseSheetKind(Tile3x3);
            return;
        }
        printed = RunPrintJob(this, PrintCopies, [] { PrintOneInThreeSheet(); });
    } else if (kind == FindIt) {
        QList<QByteArray> questions;
        const int n = qMin(MixGapFindPairCount, MixGapFindSlots);
        QList<bool> drawn(n, false);
        for (int i = 1; i <= n; ++i) {
            int r = i;
            if (MixGapFindKeepOrder != 1) {
                r = basic::Random::below(n) + 1;
                while (drawn[r - 1]) r = basic::Random::below(n) + 1;
                drawn[r - 1] = true;
            }
            questions << MixGapFindQuestions[size_t(r)];
        }
        printed = RunPrintJob(this, PrintCopies, [&questions] { PrintFindItSheet(questions); });
    } else if (kind == Space || kind == Anagrams) {
        basic::Random::randomize();
        const bool anagrams = kind == Anagrams;
        printed = RunPrintJob(this, PrintCopies, [anagrams] { PrintRunningTextSheet(anagrams); });
    } else {
        SectionSheet sheet;
        // Nothing to print: the form stays open without a message.
        if (!PrepareSectionSheet(kind, sheet)) return;
        // A sheet that cannot be laid out is refused before anything is printed.
        const QByteArray tooLong = SectionSheetTooLong(sheet);
        if (!tooLong.isEmpty()) {
            message("This worksheet is too long to print (" + tooLong + ").");
            return;
        }
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintSectionSheet(sheet); });
    }
    if (printed && self) Unload(1);
}
