/*
 * Builds the test options dialog in code and turns its controls into the reply string. The four
 * arrow buttons replace TestItemChoice through the trainer's step rules, bounded by ItemCount, and
 * showCount mirrors the count in Label3. Form_Load starts the count at ItemCount, selects the
 * first scoring option, clears the case box and empties the reply. OK builds the reply with
 * TestReply from the chosen option, the case box and the count, while Cancel and the close box
 * leave it empty. All three end by hiding the form, so the caller reads TestTypeResponse
 * afterwards.
 */
#include "trainer/frmSortOutTestType.h"
#include "platform/CheckBox.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Label.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "trainer/TrainerRules.h"

std::function<void(frmSortOutTestType*)> frmSortOutTestType::Driver;

namespace {
const QColor sortOutOlive = RGB(0x59, 0x7A, 0x03);
const QColor sortOutLight = RGB(0xD8, 0xF0, 0xA4);
const QColor sortOutGrey = RGB(0xE0, 0xE0, 0xE0);
} // namespace

frmSortOutTestType::frmSortOutTestType() : Form(QStringLiteral("frmSortOutTestType")) {
    setCaption("Test");
    setBorderStyle(3);
    Move(0, 0, 6120, 4530);
    // Top and height of the two olive panels behind the options and the count row; both share left
    // 360 and width 5295.
    const struct { double t, h; } panels[2] = {{360, 1335}, {2280, 975}};
    for (int i = 0; i < 2; ++i) {
        auto* s = new Shape(this, "Panel", i);
        s->setShape(0);
        s->setBackStyle(1);
        s->setBackColor(sortOutOlive);
        s->setBorderStyle(0);
        s->Move(360, panels[i].t, 5295, panels[i].h);
        Panel.add(s);
    }
    // Three scoring options stacked 360 apart; their captions are set in Form_Load, and
    // OKButton_Click reads them by index 0 to 2.
    for (int i = 0; i < 3; ++i) {
        auto* o = new OptionButton(this, "Option1", i);
        o->Move(480, 480 + 360 * i, 5055, 375);
        o->setBackColor(sortOutLight);
        Option1.add(o);
    }
    Check1 = new CheckBox(this, "Check1");
    Check1->Move(480, 1800, 5055, 375);
    Check1->setBackColor(sortOutLight);
    Label2 = new Label(this, "Label2");
    Label2->Move(480, 2400, 5055, 255);
    Label2->setBackStyle(1);
    Label2->setBackColor(sortOutGrey);
    // The "<<" button is index 0 and ">>" index 1 of cmdbigchange, in the order they are added
    // below.
    auto* less10 = new CommandButton(this, "cmdbigchange", 0);
    less10->Move(1838, 2700, 435, 375);
    less10->setCaption("<<");
    auto* more10 = new CommandButton(this, "cmdbigchange", 1);
    more10->Move(3758, 2700, 435, 375);
    more10->setCaption(">>");
    cmdbigchange.add(less10);
    cmdbigchange.add(more10);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(2288, 2700, 375, 375);
    Command2->setCaption("<");
    Label3 = new Label(this, "Label3");
    Label3->Move(2648, 2700, 735, 375);
    Label3->setBackStyle(1);
    Label3->setBackColor(RGB(255, 255, 255));
    Label3->setBorderStyle(1);
    Label3->setAlignment(2);
    Label3->setFontBold(true);
    Label3->setFontSize(12);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(3368, 2700, 375, 375);
    Command3->setCaption(">");
    CancelButton = new CommandButton(this, "CancelButton");
    CancelButton->Move(360, 3480, 975, 495);
    OKButton = new CommandButton(this, "OKButton");
    OKButton->Move(4800, 3480, 855, 495);

    // Each arrow replaces TestItemChoice with the step rule's result and shows it; StepLess is the
    // only rule given no upper bound.
    Command2->Click = [this] {
        TestItemChoice = trainer::StepLess(TestItemChoice);
        showCount();
    };
    Command3->Click = [this] {
        TestItemChoice = trainer::StepMore(TestItemChoice, ItemCount);
        showCount();
    };
    less10->Click = [this] {
        TestItemChoice = trainer::StepMuchLess(TestItemChoice, ItemCount);
        showCount();
    };
    more10->Click = [this] {
        TestItemChoice = trainer::StepMuchMore(TestItemChoice, ItemCount);
        showCount();
    };
    OKButton->Click = [this] { OKButton_Click(); };
    CancelButton->Click = [this] { CancelButton_Click(); };
}

void frmSortOutTestType::Form_Load() {
    ApplyFormFont(this);
    setCaption(LabelText(358));
    // The count starts at ItemCount, so OK without touching the arrows asks for all the items.
    TestItemChoice = ItemCount;
    showCount();
    Option1(0)->setCaption(UI(922));
    Option1(1)->setCaption(UI(923));
    Option1(2)->setCaption(UI(924));
    Check1->setCaption(UI(925));
    Label2->setCaption(UI(926));
    CancelButton->setCaption(UI(52));
    OKButton->setCaption(UI(362));
    // Reset on every load so a reused form keeps neither the last choice nor an old reply.
    Option1(0)->setValue(true);
    Check1->setValue(0);
    TestTypeResponse.clear();
}

void frmSortOutTestType::showCount() { Label3->setCaption(QByteArray::number(TestItemChoice)); }

void frmSortOutTestType::OKButton_Click() {
    int option = 0;
    // When more than one option reports true the last one wins; with none, option stays 0.
    for (int i = 0; i < 3; ++i)
        if (Option1(i)->Value()) option = i;
    // The case box counts only when its value is exactly 1.
    TestTypeResponse = trainer::TestReply(option, Check1->Value() == 1, TestItemChoice);
    Hide();
}

void frmSortOutTestType::CancelButton_Click() {
    TestTypeResponse.clear();
    Hide();
}

void frmSortOutTestType::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only unloadMode 0 is handled; any other mode lets the unload go ahead.
    if (unloadMode == 0) {
        // The close box is Cancel.
        TestTypeResponse.clear();
        // Cancelling the unload keeps the form alive, so the caller can still read the empty reply
        // after Hide.
        cancel = 1;
        Hide();
    }
}
