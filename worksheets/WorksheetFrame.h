#pragma once
// The frame the text, picture, dialogue and mix-and-gap worksheet forms
// share: the sheet kinds as option buttons with a caption label laid over
// each, a description and a sample picture with a highlight behind the
// chosen one; the header caption and box; Print and Return; the resize
// picture and the placement timer; and the order of a print run: no kind
// chosen, the kind's own checks and questions (a refusal comes before any
// dialog), the print dialog, the sheet, the form unloaded. A form builds its
// controls through the frame in its own order (the order is the drawing
// order) and gives its kinds, texts and sheets.
#include "platform/CommandButton.h"
#include "shell/PackedTexts.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/ActivityFrame.h"
#include "worksheets/CardSheets.h"
#include "worksheets/CardsPerPage.h"
#include "worksheets/TextSheetRules.h"
#include <functional>

struct TwipBox {
    double left, top, width, height;
};

// The header box of every worksheet form: the header of the last print run
// offered again; the special editions print their title, which cannot be
// changed.
void LoadWorksheetHeader(TextBox* box);

// The first n texts of a module list (empty ones past its end).
QList<QByteArray> FirstTexts(TextsRef items, int n);

class WorksheetFrame : public ActivityForm {
    Q_OBJECT
public:
    ControlArray<OptionButton> Option1;
    ControlArray<Label> Option1Label;    // the captions, laid over the option buttons
    ControlArray<Label> Label1;          // descriptions
    ControlArray<Label> Label4;          // highlight behind the chosen sample
    ControlArray<Image> Image1;          // samples
    Label* headerlabel = nullptr;
    TextBox* headertext = nullptr;
    CommandButton* Command1 = nullptr;   // Print
    CommandButton* Command4 = nullptr;   // Return
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;

    int ChosenSheetKind = -1;
    int PrintCopies = 1;

    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    virtual void ChooseSheetKind(int i);
    void Command1_Click();   // the print run
    void Command4_Click();

protected:
    // front: the page shown again when the form closes.
    WorksheetFrame(const QString& name, const char* front, int kindCount);
    int kindCount() const { return kindCount_; }

    // --- Building ---------------------------------------------------------------------------
    Label* addHighlight(int i, const TwipBox& box);
    // A click chooses the kind (not with clicks = false: the form wires it).
    Image* addSample(int i, const TwipBox& box, const QString& picture, bool clicks = true);
    static Shape* addSampleFrame(Form* form, ControlArray<Shape>& frames, const QString& name, int i,
                                 const TwipBox& box);
    struct RowLook {
        double descriptionSize = 9;
        bool descriptionOpaque = false;   // back colour of the form behind the text
    };
    void addKindRow(int i, const TwipBox& option, const TwipBox& description, const RowLook& look);
    void addFirstCaptionLabel(const TwipBox& box, double size);
    void addHeader(const TwipBox& label, const TwipBox& box, double fontSize = 0);
    struct ButtonLook {
        bool bold = false;
        double size = 0;   // 0: the form's font
    };
    void addPrintButton(const TwipBox& box, const ButtonLook& look);
    void addReturnButton(const TwipBox& box, const ButtonLook& look);
    void addResizePicture(const TwipBox& box);
    void addPlacementTimer();

    // --- Loading ----------------------------------------------------------------------------
    // Captions and descriptions by interface text number, and the texts of
    // Print, Return and the resize picture.
    struct KindTextIds {
        int caption, description;
    };
    void setKindTexts(const std::function<KindTextIds(int kind)>& textsOf);
    // "Worksheet header (optional):", whole in any language.
    void setHeaderCaption();
    void loadHeaderBox() { LoadWorksheetHeader(headertext); }
    // The caption labels made, given their texts, laid over their option
    // buttons (narrowed to the round button) and brought to the front.
    // Click only on enabled labels when clickNeedsEnabled.
    void overlayCaptionLabels(bool clickNeedsEnabled);
    // A caption label centred on its option button by its text's height,
    // `indent` to its right; its width and height kept.
    void placeCaptionLabel(int i, double indent);
    // Captions fitted one point at a time to `ratio` of their width at most,
    // measured plain from their option's size; placed again, and greyed with
    // their option (with the description and sample when greyCompanions).
    void fitCaptionLabels(double ratio, bool scaledIndent, bool greyCompanions);
    // The header box right of its caption, up to the resize picture.
    void placeHeaderBeside();
    // A kind greyed: option, caption and sample, and the description when asked.
    void greyKind(int i, bool description);
    // A kind its data refused: greyed and its highlight hidden; `instead` is
    // chosen in its place, or no kind when it is negative.
    void refuseKind(int i, bool greyDescription, int instead);
    // The refusal's message, then the kind refused (unless the form went
    // away meanwhile).
    void refuseWith(const QByteArray& text, const QByteArray& title, int i, bool greyDescription, int instead);
    void message(const QByteArray& text, const QByteArray& title = "Quillomat");

    // --- The print run ----------------------------------------------------------------------
    // The kind's own checks and questions before the print dialog; false
    // stops the run (the form has said why).
    virtual bool PrepareRun(int kind) { (void)kind; return true; }
    virtual QByteArray InstructionFor(int kind) const = 0;
    // The sheet's print job; true when it was printed.
    virtual bool PrintRun(int kind) = 0;

    // The close box is Return either way; false: the activity frame's close
    // (it also shows the front at once).
    bool PlainCloseBox = true;

private:
    int kindCount_;
    QByteArray front_;
};

// The text and picture forms: the frame with the item counter.
class CountedWorksheetFrame : public WorksheetFrame {
    Q_OBJECT
public:
    Shape* Shape1 = nullptr;   // the counter's panel
    Shape* Shape2 = nullptr;   // the Print button's panel
    Label* Label2 = nullptr;   // counter caption
    Label* CountBox = nullptr; // the counter value's white box
    Label* Label3 = nullptr;   // counter value, laid in its box
    ControlArray<CommandButton> cmdbigchange;
    CommandButton* Command2 = nullptr;   // <
    CommandButton* Command3 = nullptr;   // >

    int ItemsToPrint = 0;
    int SnakeSavedCount = 0;
    // Design twips between the counter's caption and the Print panel.
    static constexpr double CounterCaptionGap = 60;
    // The count's size at design scale, and the design twips it keeps clear
    // of its box's edges when it is made smaller to fit.
    static constexpr double CounterValueSize = 14.25;
    static constexpr double CounterValueMargin = 60;

    void ChooseSheetKind(int i) override;
    void Command2_Click();
    void Command3_Click();
    void cmdbigchange_Click(int index);

protected:
    using WorksheetFrame::WorksheetFrame;
    struct CounterPlaces {
        QColor panelColour;
        double captionLeft, captionWidth, valueLeft;
        double lefts[4];   // <<, <, >, >>
    };
    // The panels, the counter and the Print button, in their drawing order.
    void addCounter(const CounterPlaces& places);
    // Load: the counter's caption fitted to its box.
    void setCounterCaption();
    // Load: no kind chosen, one copy, the counter at ItemCount.
    void startCounter();
    // Relayout: the caption fitted at the layout scale; the header placed.
    void relayoutCounterAndHeader();
    // The counter rules know Snake and Blank Grid by the text form's numbers.
    virtual int CounterKind(int kind) const { return kind; }

    // --- The print run of the item sheets -------------------------------------------------
    struct ItemKinds {
        int multiMatch, pelmanism, snake, dominoes;
    };
    // The items chosen (all of them in file order, or drawn), Multi-Match and
    // Snake refused when the items cannot make them, the cards per page and
    // the Snake's solution sheet asked. False stops the run.
    bool prepareItemRun(int kind, const QList<QByteArray>& prompts, const QList<QByteArray>& answers,
                        const ItemKinds& kinds);
    // Every item's three options, drawn for the items to print.
    QList<textsheets::MultiMatchItem> drawMultiMatch() const;
    // The chosen items as a shuffled ring of dominoes.
    QList<cardsheets::DominoText> dominoTexts() const;
    // The Snake, then its solution once when it was asked for (a PDF file
    // gets a second file beside the first).
    bool printSnake(const std::function<void(bool solution)>& pages);

    QList<QByteArray> filePrompts_, fileAnswers_;   // the file's items (prompts or picture paths)
    textsheets::RunItems run_;                      // the chosen ones
    cards::Layout cardsLayout_;
    int snakeSolutionState_ = 0;   // 0 none, 1 wanted, 2 printing

private:
    textsheets::Counter counter() const;
    void takeCounter(const textsheets::Counter& c);
    void showCounter();
    // The counter shows `count`, fitted to its box's width and centred in it.
    void showCount(int count);
};
