/*
 * Base form for choosing and printing a worksheet. Builder methods create the per-kind controls
 * (option button, description, sample picture, highlight, caption label) into control arrays
 * indexed by kind, along with the header and the Print and Return buttons. Loading methods set
 * captions and fit or overlay the caption labels. ChooseSheetKind records the kind and shows its
 * highlight; Command1_Click then runs the PrepareRun, printer dialog and PrintRun steps.
 * CountedWorksheetFrame adds an item counter: its state is copied into a textsheets::Counter,
 * changed by textsheets functions, and copied back before it is shown. After each modal dialog a
 * QPointer checks that the form still exists before it is touched.
 */
#include "worksheets/WorksheetFrame.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/TextMetrics.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SnakeSheet.h"
#include "platform/Twips.h"
#include <QFontMetricsF>
#include <QPointer>
#include <algorithm>
#include <cmath>

WorksheetFrame::WorksheetFrame(const QString& name, const char* front, int kindCount)
    : ActivityForm(name), kindCount_(kindCount), front_(front) {
    // The kinds, buttons and captions are interface texts; only the header
    // goes onto the sheet with the file's texts.
    ShowsFileTexts(this, false);
    // front_ names the form that Form_Unload shows again when this one closes.
    setFrontRule(FrontRule::Fixed, front_);
    SavePlacementOnUnload = false;
    Move(0, 0, 12000, 8714);
    setBackColor(RGB(224, 224, 224));
}

// --- Building ------------------------------------------------------------------------------

Label* WorksheetFrame::addHighlight(int i, const TwipBox& box) {
    // Highlights start hidden; ChooseSheetKind shows the one whose index matches the chosen kind,
    // so i must be the kind's index in every array.
    auto* hl = new Label(this, QStringLiteral("Label4"), i);
    hl->Move(box.left, box.top, box.width, box.height);
    hl->setBackStyle(1);
    hl->setBackColor(RGB(249, 208, 102));
    hl->setVisible(false);
    Label4.add(hl);
    return hl;
}

Image* WorksheetFrame::addSample(int i, const TwipBox& box, const QString& picture, bool clicks) {
    auto* img = new Image(this, QStringLiteral("Image1"), i);
    img->setStretch(true);
    img->Move(box.left, box.top, box.width, box.height);
    img->setPictureFile(picture);
    if (clicks)
        img->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
    Image1.add(img);
    return img;
}

Shape* WorksheetFrame::addSampleFrame(Form* form, ControlArray<Shape>& frames, const QString& name, int i,
                                      const TwipBox& box) {
    // The shape is made on form, which need not be this one, and added to the array the caller
    // passes.
    auto* s = new Shape(form, name, i);
    s->Move(box.left, box.top, box.width, box.height);
    s->setBorderColor(RGB(128, 128, 128));
    frames.add(s);
    return s;
}

void WorksheetFrame::addKindRow(int i, const TwipBox& option, const TwipBox& description, const RowLook& look) {
    auto* o = new OptionButton(this, QStringLiteral("Option1"), i);
    o->Move(option.left, option.top, option.width, option.height);
    o->setBackColor(RGB(224, 224, 224));
    o->setFontBold(true);
    o->setFontSize(9.75);
    // TabIndex follows the kind index, so tabbing goes through the kinds in order.
    o->Click = [this, i] { ChooseSheetKind(i); };
    o->TabIndex = i;
    Option1.add(o);

    auto* d = new Label(this, QStringLiteral("Label1"), i);
    d->Move(description.left, description.top, description.width, description.height);
    d->setFontSize(look.descriptionSize);
    // An opaque description draws its own grey background; otherwise the form shows through it.
    if (look.descriptionOpaque) {
        d->setBackStyle(1);
        d->setBackColor(RGB(224, 224, 224));
    } else {
        d->setBackStyle(0);
    }
    d->setWordWrap(true);
    // Clicking the description does the same as clicking the kind's sample picture.
    d->Click = [this, i] {
        ChooseSheetKind(i);
        Option1(i)->setValue(true);
    };
    Label1.add(d);
}

void WorksheetFrame::addFirstCaptionLabel(const TwipBox& box, double size) {
    auto* cap0 = new Label(this, QStringLiteral("Option1Label"), 0);
    cap0->setFontBold(true);
    cap0->setFontSize(size);
    cap0->setBackStyle(0);
    cap0->Move(box.left, box.top, box.width, box.height);
    Option1Label.add(cap0);
}

void WorksheetFrame::addHeader(const TwipBox& label, const TwipBox& box, double fontSize) {
    headerlabel = new Label(this, QStringLiteral("headerlabel"));
    headerlabel->Move(label.left, label.top, label.width, label.height);
    // A size of zero or less keeps the controls' default font size.
    if (fontSize > 0) headerlabel->setFontSize(fontSize);
    headerlabel->setBackStyle(0);
    headertext = new TextBox(this, QStringLiteral("headertext"));
    // Only the header box shows file texts; the constructor marks the rest of the form as
    // interface text.
    ShowAsFileText(headertext);
    headertext->Move(box.left, box.top, box.width, box.height);
    if (fontSize > 0) headertext->setFontSize(fontSize);
}

namespace {
CommandButton* frameButton(Form* form, const QString& name, const TwipBox& box, bool bold, double size) {
    auto* b = new CommandButton(form, name);
    b->Move(box.left, box.top, box.width, box.height);
    if (bold) b->setFontBold(true);
    if (size > 0) b->setFontSize(size);
    return b;
}
} // namespace

void WorksheetFrame::addPrintButton(const TwipBox& box, const ButtonLook& look) {
    Command1 = frameButton(this, QStringLiteral("Command1"), box, look.bold, look.size);
    Command1->Click = [this] { Command1_Click(); };
}

void WorksheetFrame::addReturnButton(const TwipBox& box, const ButtonLook& look) {
    Command4 = frameButton(this, QStringLiteral("Command4"), box, look.bold, look.size);
    Command4->Click = [this] { Command4_Click(); };
}

void WorksheetFrame::addResizePicture(const TwipBox& box) {
    ResizePic = new Image(this, QStringLiteral("ResizePic"));
    ResizePic->setStretch(true);
    ResizePic->Move(box.left, box.top, box.width, box.height);
    ResizePic->setPictureFile(QStringLiteral(":/pictures/front_resize.svg"));
    attachResizePic(ResizePic);
}

void WorksheetFrame::addPlacementTimer() {
    Timer1 = new Timer(this, QStringLiteral("Timer1"));
    attachPlacementTimer(Timer1);
}

// --- Loading -------------------------------------------------------------------------------

void WorksheetFrame::setKindTexts(const std::function<KindTextIds(int kind)>& textsOf) {
    // textsOf is called once per kind. The buttons and ResizePic must already be built, since
    // their captions are set here.
    for (int i = 0; i < kindCount_; ++i) {
        const KindTextIds t = textsOf(i);
        Option1(i)->setCaption(UI(t.caption));
        Label1(i)->setCaption(UI(t.description));
    }
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(449));
    ResizePic->setToolTipText(UI(444));
}

void WorksheetFrame::setHeaderCaption() {
    headerlabel->setCaption(UI(839));
    headerlabel->setAutoSize(true);
}

QList<QByteArray> FirstTexts(TextsRef items, int n) {
    QList<QByteArray> out;
    // The result always holds n texts: for example, two items and n = 4 give the two items and two
    // empty texts. An n of zero or less gives an empty list.
    for (int i = 0; i < n; ++i) out << (size_t(i) < items.size() ? items[size_t(i)] : QByteArray());
    return out;
}

void LoadWorksheetHeader(TextBox* box) {
    // An empty saved header leaves the box's text as it is.
    if (!PrintHeaderText.isEmpty()) box->setText(PrintHeaderText);
    // In the special edition the program title replaces any header, and the box cannot be edited.
    if (IsSpecialEdition()) {
        box->setText(ProgramTitle);
        box->setEnabled(false);
    }
}

void WorksheetFrame::overlayCaptionLabels(bool clickNeedsEnabled) {
    for (int i = 0; i < kindCount_; ++i) {
        Label* l = Option1Label(i);
        l->setCaption(Option1(i)->Caption());
        // The label takes the button's width less the 240-twip indent at which it is placed. The
        // button is then cut to 200, so the label covers all of it past that.
        l->setWidth(Option1(i)->Width() - 240);
        placeCaptionLabel(i, 240);
        Option1(i)->setWidth(200);
        // Brought to the front so the label, not the narrowed button, gets the clicks.
        l->ZOrder(0);
        l->Click = [this, i, clickNeedsEnabled] {
            // With clickNeedsEnabled, a click on a disabled kind's label does nothing.
            if (clickNeedsEnabled && !Option1(i)->Enabled()) return;
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
    }
}

void WorksheetFrame::placeCaptionLabel(int i, double indent) {
    Label* l = Option1Label(i);
    OptionButton* o = Option1(i);
    const double keptW = l->Width(), keptH = l->Height();
    const double textH = textmetrics::textHeight(l->Caption(), l->fontSpec());
    // The label is centred on the button by its caption's text height, keeping its own size. For
    // example, a 300-high button and 200-high text put it 50 below the button's top.
    l->Move(o->Left() + indent, o->Top() + (o->Height() - textH) / 2, keptW, keptH);
}

void WorksheetFrame::fitCaptionLabels(double ratio, bool scaledIndent, bool greyCompanions) {
    TextMeasure& m = FontsMeasure();
    for (int i = 0; i < kindCount_; ++i) {
        Label* l = Option1Label(i);
        m.setBold(false);
        const double start = Option1(i)->FontSize();
        // Sizes are tried from the button's font size down in steps of 1, within the steps
        // StepsWhileAbove gives above FitFontFloor. The lambda accepts a size when the caption,
        // measured unbold, is no wider than ratio times the label's width.
        const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, FitFontFloor), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, l->Caption(), ratio * l->Width());
        });
        // The size is only set when the search moved away from the starting size.
        if (size != start) l->setFontSize(size);
        placeCaptionLabel(i, scaledIndent ? 240 * LayoutScale : 240);
        // The label's enabled state follows its option button; greyCompanions also greys the
        // description and picture of a disabled kind.
        const bool on = Option1(i)->Enabled();
        l->setEnabled(on);
        if (greyCompanions && !on) {
            Label1(i)->setEnabled(false);
            Image1(i)->setEnabled(false);
        }
    }
}

void WorksheetFrame::placeHeaderBeside() {
    // The header box starts 120 scaled twips right of the label and ends 120 short of the resize
    // picture. The label must already have its auto-sized width, as relayoutCounterAndHeader gives
    // it first.
    headertext->setLeft(headerlabel->Left() + headerlabel->Width() + 120 * LayoutScale);
    headertext->setWidth(ResizePic->Left() - headertext->Left() - 120 * LayoutScale);
}

void WorksheetFrame::greyKind(int i, bool description) {
    Option1(i)->setEnabled(false);
    Option1Label(i)->setEnabled(false);
    if (description) Label1(i)->setEnabled(false);
    Image1(i)->setEnabled(false);
}

void WorksheetFrame::refuseKind(int i, bool greyDescription, int instead) {
    Option1(i)->setValue(false);
    greyKind(i, greyDescription);
    Label4(i)->setVisible(false);
    if (instead < 0) {
        // No kind is chosen; a counter keeps what it shows.
        ChosenSheetKind = -1;
        return;
    }
    ChooseSheetKind(instead);
    // The fallback kind is chosen and ticked as if it had been clicked.
    Option1(instead)->setValue(true);
}

void WorksheetFrame::refuseWith(const QByteArray& text, const QByteArray& title, int i, bool greyDescription,
                                int instead) {
    QPointer<WorksheetFrame> self(this);
    // The message box is modal, and the form may be closed while it shows, so it is only changed
    // afterwards if it still exists.
    message(text, title);
    if (self) refuseKind(i, greyDescription, instead);
}

void WorksheetFrame::message(const QByteArray& text, const QByteArray& title) {
    ShowOwnMessageBox(this, text, title, "Okay", " ", " ", " ", "");
}

// --- Events ---------------------------------------------------------------------------------

void WorksheetFrame::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return: the unload shows the front page; never cancelled.
    if (!PlainCloseBox) ActivityForm::Form_QueryUnload(cancel, unloadMode);
}

void WorksheetFrame::Form_Unload(int& cancel) {
    (void)cancel;
    // If no form of that name is found, nothing is shown.
    if (Form* front = Forms::find(QString::fromLatin1(front_))) front->Show();
}

void WorksheetFrame::ChooseSheetKind(int i) {
    ChosenSheetKind = i;
    // Exactly one highlight is visible after this, and none when i is outside the kinds (for
    // example -1).
    for (int k = 0; k < kindCount_; ++k) Label4(k)->setVisible(k == i);
}

void WorksheetFrame::Command4_Click() { Unload(1); }

void WorksheetFrame::Command1_Click() {
    QPointer<WorksheetFrame> self(this);
    if (ChosenSheetKind < 0) {
        message(UI(396));
        return;
    }
    const int kind = ChosenSheetKind;
    // PrepareRun may show dialogs, so the form's survival is checked before going on.
    if (!PrepareRun(kind) || !self) return;
    const int copies = AskPrinterForSheet(this, headertext->Text());
    // A result of zero or fewer copies ends the click without printing.
    if (copies <= 0) return;
    PrintCopies = copies;
    // PrintCopies and PageInstruction are set before PrintRun is called.
    PageInstruction = InstructionFor(kind);
    const bool printed = PrintRun(kind);
    // The form closes only after a print run that reports success.
    if (printed && self) Unload(1);
}

// --- The item counter ----------------------------------------------------------------------

void CountedWorksheetFrame::addCounter(const CounterPlaces& places) {
    Shape1 = new Shape(this, QStringLiteral("Shape1"));
    // Shape1 is the counter's panel; Shape2 is the Print panel at its right, and the Print button
    // below sits inside it.
    Shape1->Move(6960, 120, 4815, 1335);
    Shape1->setBackStyle(1);
    Shape1->setBackColor(places.panelColour);
    Shape1->setBorderColor(RGB(128, 128, 128));
    Shape2 = new Shape(this, QStringLiteral("Shape2"));
    Shape2->Move(9240, 120, 2535, 1335);
    Shape2->setBackStyle(1);
    Shape2->setBackColor(RGB(176, 196, 222));
    Shape2->setBorderColor(RGB(128, 128, 128));

    Label2 = new Label(this, QStringLiteral("Label2"));
    // The caption wraps at its box's width: the box ends short of the Print
    // panel, or a line fitted to fill it runs into the panel at full screen.
    Label2->Move(places.captionLeft, 240,
                 std::min(places.captionWidth, Shape2->Left() - CounterCaptionGap - places.captionLeft), 615);
    Label2->setFontBold(true);
    Label2->setBackStyle(0);
    Label2->setWordWrap(true);
    // The value's box is a label of its own: the value's label draws its
    // text from its top, so it is moved down in the box to centre a count
    // drawn smaller than the counter's size.
    CountBox = new Label(this, QStringLiteral("CountBox"));
    CountBox->Move(places.valueLeft, 900, 615, 375);
    CountBox->setBackStyle(1);
    CountBox->setBackColor(RGB(255, 255, 255));
    Label3 = new Label(this, QStringLiteral("Label3"));
    // Label3 shares CountBox's box; showCount later moves its top down inside that box.
    Label3->Move(places.valueLeft, 900, 615, 375);
    Label3->setBackStyle(1);
    Label3->setBackColor(RGB(255, 255, 255));
    Label3->setAlignment(2);
    Label3->setFontBold(true);
    Label3->setFontSize(CounterValueSize);

    // Index 0 of cmdbigchange is the "<<" button and index 1 is ">>"; cmdbigchange_Click tells
    // them apart by index.
    auto* big0 = new CommandButton(this, QStringLiteral("cmdbigchange"), 0);
    big0->Move(places.lefts[0], 900, 435, 375);
    big0->setCaption("<<");
    big0->Click = [this] { cmdbigchange_Click(0); };
    cmdbigchange.add(big0);
    Command2 = new CommandButton(this, QStringLiteral("Command2"));
    Command2->Move(places.lefts[1], 900, 375, 375);
    Command2->setCaption("<");
    Command2->Click = [this] { Command2_Click(); };
    Command3 = new CommandButton(this, QStringLiteral("Command3"));
    Command3->Move(places.lefts[2], 900, 375, 375);
    Command3->setCaption(">");
    Command3->Click = [this] { Command3_Click(); };
    auto* big1 = new CommandButton(this, QStringLiteral("cmdbigchange"), 1);
    big1->Move(places.lefts[3], 900, 435, 375);
    big1->setCaption(">>");
    big1->Click = [this] { cmdbigchange_Click(1); };
    cmdbigchange.add(big1);

    // Bold, with a size of 0, which keeps the button's default size.
    addPrintButton({9720, 480, 1815, 615}, {true, 0});
}

void CountedWorksheetFrame::setCounterCaption() {
    Label2->setCaption(UI(837));
    // The caption is fitted from 9 points into the box, less 60 twips of width.
    Label2->setFontSize(FitFontToBox(Label2->Caption(), Label2->Width() - 60, Label2->Height(), 9, 1));
}

void CountedWorksheetFrame::startCounter() {
    ChosenSheetKind = -1;
    PrintCopies = 1;
    // A new counter offers every item of the file, with no kind chosen and one copy.
    ItemsToPrint = ItemCount;
    SnakeSavedCount = 0;
    showCount(ItemCount);
}

void CountedWorksheetFrame::relayoutCounterAndHeader() {
    // The same fit as setCounterCaption, starting from 9 points scaled by LayoutScale and rounded
    // by CLng.
    Label2->setFontSize(FitFontToBox(Label2->Caption(), Label2->Width() - 60, Label2->Height(),
                                     static_cast<double>(basic::CLng(LayoutScale * 9)), 1));
    // The relayout gave the count its recorded size: fitted again from the
    // counter's size at this scale.
    showCounter();
    headerlabel->setAutoSize(true);
    placeHeaderBeside();
}

textsheets::Counter CountedWorksheetFrame::counter() const {
    textsheets::Counter c;
    c.itemsToPrint = ItemsToPrint;
    c.snakeSaved = SnakeSavedCount;
    c.itemCount = ItemCount;
    // The counter's kind is CounterKind of the chosen kind, and -1 while none is chosen.
    c.kind = ChosenSheetKind < 0 ? -1 : CounterKind(ChosenSheetKind);
    return c;
}

void CountedWorksheetFrame::takeCounter(const textsheets::Counter& c) {
    // Only the count to print and the snake's saved count are taken back; the item count and kind
    // stay with the form.
    ItemsToPrint = c.itemsToPrint;
    SnakeSavedCount = c.snakeSaved;
}

void CountedWorksheetFrame::showCounter() { showCount(textsheets::CounterShown(counter())); }

void CountedWorksheetFrame::showCount(int count) {
    // A file of many items has more digits than the box is wide: the count
    // is drawn smaller rather than run under the ">" button beside it.
    Label3->Move(CountBox->Left(), CountBox->Top(), CountBox->Width(), CountBox->Height());
    Label3->setFontSize(CounterValueSize * LayoutScale);
    ShrinkLabelToWidth(Label3, QByteArray::number(count), Label3->Width() - CounterValueMargin * LayoutScale);
    // The digits' ink in the middle of the box, as the counter's size puts
    // it (its line is about as high as the box); never above the box's top.
    const QFontMetricsF fm(Label3->qfont());
    const QRectF ink = fm.tightBoundingRect(QString::fromLatin1(Label3->Caption()));
    // The baseline is the ascent rounded up, ignoring a hundredth: an ascent of 11.999 gives 12,
    // and 12.3 gives 13.
    const double baseline = std::ceil(fm.ascent() - 0.01);
    const double boxPx = CountBox->Height() / TwipsPerPixel;
    // The ink's top and bottom are relative to the baseline, so this shift puts the ink's middle
    // at half the box height. For example, a 25-pixel box, a baseline of 12 and ink from -9 to 0
    // give round(12.5 - 12 + 4.5) = 5 pixels down.
    const double down = std::clamp(std::round(boxPx / 2 - baseline - (ink.top() + ink.bottom()) / 2), 0.0,
                                   std::max(0.0, boxPx - 1));
    Label3->Move(CountBox->Left(), CountBox->Top() + pxToTwips(down), CountBox->Width(),
                 CountBox->Height() - pxToTwips(down));
}

void CountedWorksheetFrame::ChooseSheetKind(int i) {
    // counter() still reads the previous kind here; ChooseKind adjusts the counter for the new
    // kind before the base records it, and showCounter then uses the new kind.
    textsheets::Counter c = counter();
    textsheets::ChooseKind(c, CounterKind(i));
    takeCounter(c);
    WorksheetFrame::ChooseSheetKind(i);
    showCounter();
}

void CountedWorksheetFrame::Command2_Click() {
    textsheets::Counter c = counter();
    textsheets::Less(c);
    takeCounter(c);
    showCounter();
}

void CountedWorksheetFrame::Command3_Click() {
    textsheets::Counter c = counter();
    const bool limited = textsheets::More(c);
    takeCounter(c);
    showCounter();
    // The count is shown before any message about the limit.
    if (limited) message(UI(838));
}

void CountedWorksheetFrame::cmdbigchange_Click(int index) {
    textsheets::Counter c = counter();
    // Only BigMore's result can report a limit; BigLess's is never used.
    const bool limited = index == 0 ? (textsheets::BigLess(c), false) : textsheets::BigMore(c);
    takeCounter(c);
    showCounter();
    if (limited) message(UI(838));
}

// --- The print run of the item sheets -----------------------------------------------------

bool CountedWorksheetFrame::prepareItemRun(int kind, const QList<QByteArray>& prompts,
                                           const QList<QByteArray>& answers, const ItemKinds& kinds) {
    QPointer<CountedWorksheetFrame> self(this);
    // The file's prompts and answers are kept for drawMultiMatch, and run_ holds the items chosen
    // for this run.
    basic::Random::randomize();
    filePrompts_ = prompts;
    fileAnswers_ = answers;
    run_ = textsheets::ChooseItems(prompts, answers, ItemCount, ItemsToPrint);
    // A kind the items cannot make is refused before any question or dialog.
    if (kind == kinds.multiMatch) {
        const int refusal = textsheets::MultiMatchRefusal(answers, ItemCount);
        if (refusal != 0) {
            // A refused Multi-Match ticks kind 0 instead. The refusal's text is shown, with one
            // title for refusal 650 and another for every other refusal.
            refuseWith(UI(refusal), UI(refusal == 650 ? 600 : 601), kind, false, 0);
            return false;
        }
    }
    if (kind == kinds.snake && snakesheet::SnakeRefused(run_.answers, FileCharset())) {
        // A refused snake leaves no kind chosen.
        refuseWith(UI(363), "Quillomat", kind, false, -1);
        return false;
    }
    if (kind == kinds.pelmanism || kind == kinds.dominoes) {
        const QByteArray reply = ShowCardsPerPageDialog(this, ItemsToPrint, kind == kinds.pelmanism ? "pel" : "dom");
        if (!self) return false;
        cardsLayout_ = cards::ParseReply(reply);
        // An empty or invalid cards reply stops the run with a message.
        if (basic::Trim(reply).isEmpty() || !cardsLayout_.valid()) {
            message(UI(412));
            return false;
        }
    }
    snakeSolutionState_ = 0;
    if (kind == kinds.snake) {
        const QByteArray r = ShowOwnMessageBox(this, UI(845) + "\r\r" + UI(846), "Quillomat", UI(623), UI(343));
        if (!self) return false;
        // State 1 means the answer matched the UI(623) button text; printSnake then prints the
        // solution after the sheet.
        snakeSolutionState_ = r == UI(623) ? 1 : 0;
    }
    return true;
}

QList<textsheets::MultiMatchItem> CountedWorksheetFrame::drawMultiMatch() const {
    // The options are made from every item of the file, and the draw then takes ItemsToPrint of
    // them; each step is seeded anew.
    basic::Random::randomize();
    const QList<textsheets::MultiMatchItem> all = textsheets::MultiMatchOptions(filePrompts_, fileAnswers_, ItemCount);
    basic::Random::randomize();
    return textsheets::MultiMatchDraw(all, ItemsToPrint);
}

QList<cardsheets::DominoText> CountedWorksheetFrame::dominoTexts() const {
    QList<cardsheets::DominoText> dominoes;
    for (const cardsheets::Domino& d : cardsheets::ShuffleDominoes(cardsheets::DominoRing(int(run_.prompts.size()))))
        dominoes << cardsheets::DominoText{run_.answers[d.left], run_.prompts[d.right]};
    return dominoes;
}

bool CountedWorksheetFrame::printSnake(const std::function<void(bool solution)>& pages) {
    QPointer<CountedWorksheetFrame> self(this);
    // The sheet prints first, without paths, in the chosen number of copies.
    bool printed = RunPrintJob(this, PrintCopies, [&pages] { pages(false); });
    if (printed && self && snakeSolutionState_ == 1) {
        // The solution: one copy of the same grid and list with the paths.
        snakeSolutionState_ = 2;
        PrintCopies = 1;
        const bool pdf = printing::CurrentIsPdfFile();
        const QString firstPath = printing::CurrentPdfPath();
        // For a PDF the solution goes to its own path, and the first path is selected again
        // afterwards.
        if (pdf && !firstPath.isEmpty()) printing::SelectPdfFile(snakesheet::SolutionPdfPath(firstPath));
        printed = RunPrintJob(this, PrintCopies, [&pages] { pages(true); });
        if (pdf && !firstPath.isEmpty()) printing::SelectPdfFile(firstPath);
        // When a solution was printed, the result returned is the second job's.
        snakeSolutionState_ = 0;
    }
    return printed;
}
