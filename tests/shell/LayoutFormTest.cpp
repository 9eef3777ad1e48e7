#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/ListBox.h"
#if __has_include("platform/MediaPlayer.h")
#include "platform/MediaPlayer.h"
#define QL_HAS_MEDIA_PLAYER 1
#endif
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "platform/VScrollBar.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include <QTest>
#include <memory>

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace layout_form_test_local {

// A form designed 12000 x 8714 (client 11910 x 8235) with one control of
// each kind the relayout treats differently.
class LayoutProbe : public Form {
public:
    LayoutProbe() : Form(QStringLiteral("frmLayoutProbe")) {
        BorderStyle = 2;
        Move(0, 0, 12000, 8714);
        Label1 = new Label(this, QStringLiteral("Label1"));
        Label1->Move(120, 480, 3000, 375);
        Label1->setFontSize(12);
        Label2 = new Label(this, QStringLiteral("Label2"));
        Label2->Tag = "keep";
        Label2->Move(120.6, 1000, 3000, 375);
        Label2->setFontSize(8.25);
        Text1 = new TextBox(this, QStringLiteral("Text1"));
        Text1->Move(600, 2000, 2400, 375);
        Text1->setFontSize(9.75);
        Option1 = new OptionButton(this, QStringLiteral("Option1"));
        Option1->Move(600, 2600, 2000, 300);
        Command1 = new CommandButton(this, QStringLiteral("Command1"));
        Command1->Move(4000, 2600, 1200, 375);
        Image1 = new Image(this, QStringLiteral("Image1"));
        Image1->setStretch(true);
        Image1->Move(6000, 600, 1500, 1500);
        Shape1 = new Shape(this, QStringLiteral("Shape1"));
        Shape1->Move(8000, 600, 1000, 1000);
        VScroll1 = new VScrollBar(this, QStringLiteral("VScroll1"));
        VScroll1->Move(11000, 600, 255, 3000);
        Line1 = new ::Line(this, QStringLiteral("Line1"));
        Line1->setEnds(100, 7000, 11000, 7000);
#ifdef QL_HAS_MEDIA_PLAYER
        Player1 = new MediaPlayer(this, QStringLiteral("MediaPlayer1"));
        Player1->Move(3000, 5000, 3000, 450);
#endif
        List1 = new ListBox(this, QStringLiteral("List1"));
        List1->Move(6000, 5000, 2000, 1000);
        List1->Tag = "list";
        Timer1 = new Timer(this, QStringLiteral("Timer1"));
    }
    Label* Label1;
    Label* Label2;
    TextBox* Text1;
    OptionButton* Option1;
    CommandButton* Command1;
    Image* Image1;
    Shape* Shape1;
    VScrollBar* VScroll1;
    ::Line* Line1;
#ifdef QL_HAS_MEDIA_PLAYER
    MediaPlayer* Player1;
#endif
    ListBox* List1;
    Timer* Timer1;
};

} // namespace layout_form_test_local
using namespace layout_form_test_local;

// Writing the records of a form and laying it out again from them.
class LayoutFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LayoutProbe> form;

private slots:
    void init() {
        LayoutScale = 1;
        LayoutOffsetX = 0;
        qltest::placeWindow(300, 450);
        FontCharset = 0;
        form = std::make_unique<LayoutProbe>();
    }
    void cleanup() {
        form.reset();
        LayoutScale = 1;
        LayoutOffsetX = 0;
        FullScreen = 0;
    }

    void recordsOfEveryKind() {
        FontCharset = 238;
        form->Label1->setFontName(QStringLiteral("Tahoma"));
        RecordFormLayout(form.get());
        QCOMPARE(form->Label1->Tag, QByteArray("gen-1vis1left120top480width3000height375font12"));
        QCOMPARE(form->Label2->Tag, QByteArray("genkeepvis1left120.6top1000width3000height375font8.25"));
        QCOMPARE(form->Image1->Tag, QByteArray("gen-1vis1left6000top600width1500height1500"));
        QCOMPARE(form->VScroll1->Tag, QByteArray("gen-1vis1left11000top600width255height3000"));
        QCOMPARE(form->Line1->Tag, QByteArray("gen-1vis1X1100X211000Y17000Y27000"));
#ifdef QL_HAS_MEDIA_PLAYER
        QVERIFY(form->Player1->Tag.startsWith("gen-1vis1left3000top5000width3000height"));
#endif
        // Plain list boxes and timers carry no record.
        QCOMPARE(form->List1->Tag, QByteArray("list"));
        QVERIFY(form->Timer1->Tag.isEmpty());
        // Text controls get Arial and the interface's charset.
        QCOMPARE(form->Label1->FontName(), QStringLiteral("Arial"));
        QCOMPARE(form->Label1->FontCharset(), 238);
        QCOMPARE(form->Text1->FontCharset(), 238);
        // The form goes to the saved top and left.
        QCOMPARE(form->Top(), 300.0);
        QCOMPARE(form->Left(), 450.0);
        // Recording again keeps the own values instead of nesting records.
        RecordFormLayout(form.get());
        QCOMPARE(GetOwnTag(form->Label2->Tag), QByteArray("keep"));
    }

    void fullScreenLeavesTheFormWhereItIs() {
        form->Move(10, 20);
        FullScreen = 1;
        RecordFormLayout(form.get());
        QCOMPARE(form->Left(), 10.0);
        QCOMPARE(form->Top(), 20.0);
    }

    void relayoutInAWiderWindow() {
        RecordFormLayout(form.get());
        // A record's font 0 leaves the size alone.
        form->Option1->Tag = SetTagFontSize(form->Option1->Tag, 0);
        const double optionFont = form->Option1->FontSize();
        // Outer 15360 wide, client 15270 x 9000: s = 9000 / 8235, offset 1123.
        form->Move(0, 0, 15360, 9000 + form->frameHeight());
        QCOMPARE(form->ScaleWidth(), 15270.0);
        QCOMPARE(form->ScaleHeight(), 9000.0);
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        const double s = 9000.0 / 8235;
        QCOMPARE(LayoutScale, s);
        QCOMPARE(LayoutOffsetX, 1123L);

        QCOMPARE(form->Label1->Left(), 1123 + 120 * s);
        QCOMPARE(form->Label1->Top(), 480 * s);
        QCOMPARE(form->Label1->Width(), 3000 * s);
        QCOMPARE(form->Label1->FontSize(), 12 * s);
        // 120.6 is placed as 121; the font size is used as recorded.
        QCOMPARE(form->Label2->Left(), 1123 + 121 * s);
        QCOMPARE(form->Label2->FontSize(), 8.25 * s);
        // Option buttons keep their width; font 0 leaves the size alone.
        QCOMPARE(form->Option1->Width(), 2000.0);
        QCOMPARE(form->Option1->Left(), 1123 + 600 * s);
        QCOMPARE(form->Option1->FontSize(), optionFont);
        QCOMPARE(form->Command1->Width(), 1200 * s);
        QCOMPARE(form->Image1->Height(), 1500 * s);
        QCOMPARE(form->Shape1->Left(), 1123 + 8000 * s);
        // The scroll bar keeps its width, not its height.
        QCOMPARE(form->VScroll1->Width(), 255.0);
        QCOMPARE(form->VScroll1->Height(), 3000 * s);
#ifdef QL_HAS_MEDIA_PLAYER
        // The player keeps its height, centred in its scaled box.
        const double h = form->Player1->Height();
        QCOMPARE(form->Player1->Top(), 5000 * s + (h * s - h) / 2);
        QCOMPARE(form->Player1->Width(), 3000 * s);
#endif
        QCOMPARE(form->Line1->X1(), 1123 + 100 * s);
        QCOMPARE(form->Line1->X2(), 1123 + 11000 * s);
        QCOMPARE(form->Line1->Y1(), 7000 * s);
        // Untouched by the relayout.
        QCOMPARE(form->List1->Left(), 6000.0);

        // Back at the design size everything is where it was designed.
        form->Move(0, 0, 12000, 8714);
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        QCOMPARE(LayoutScale, 1.0);
        QCOMPARE(LayoutOffsetX, 0L);
        QCOMPARE(form->Label1->Left(), 120.0);
        QCOMPARE(form->Line1->X2(), 11000.0);
        QCOMPARE(form->Label1->FontSize(), 12.0);
    }

    void steppedRelayout() {
        RecordFormLayout(form.get());
        form->Move(0, 0, 15360, 9000 + form->frameHeight());
        ScaleFormLayoutStepped(form.get(), 12000, 8714, 11910, 8235);
        QCOMPARE(LayoutScale, 16.0 / 15);
        QCOMPARE(LayoutScaleSnapped, 16.0 / 15);
        QCOMPARE(LayoutOffsetX, 1280L);
        QCOMPARE(form->Label1->Left(), 1280 + 120 * 16.0 / 15);
    }

    void movedControlsKeepTheirPlace() {
        RecordFormLayout(form.get());
        form->Move(0, 0, 15360, 9000 + form->frameHeight());
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        // A game moves a label and writes the move back.
        form->Label1->Move(5000, 2000);
        form->Label1->Tag = SetTagLeftTop(form->Label1->Tag, form->Label1->Left(), form->Label1->Top());
        form->Label1->Tag = SetOwnTag(form->Label1->Tag, "word7");
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        QVERIFY(qAbs(form->Label1->Left() - 5000) <= LayoutScale);
        QVERIFY(qAbs(form->Label1->Top() - 2000) <= LayoutScale);
        QCOMPARE(GetOwnTag(form->Label1->Tag), QByteArray("word7"));
        // At design size it stands at the design values of the move.
        form->Move(0, 0, 12000, 8714);
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        QCOMPARE(form->Label1->Left(), double(GetTagLeft(form->Label1->Tag)));
    }

    void minimisedOutsideFullScreen() {
        RecordFormLayout(form.get());
        form->Move(0, 0, 15360, 9000 + form->frameHeight());
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        form->setWindowState(1);
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        QCOMPARE(LayoutScale, 1.0);
        QCOMPARE(LayoutOffsetX, 0L);
        QCOMPARE(form->Label1->Left(), 120.0);
        form->setWindowState(0);
    }

    void hiddenLabelsStayHidden() {
        RecordFormLayout(form.get());
        form->Show();
        form->Label2->setVisible(false);   // hidden by the game
        form->Shape1->setVisible(false);
        HideLabelsAndShapes(form.get());
        QVERIFY(!form->Label1->Visible());
        QVERIFY(IsTagVisible(form->Label1));
        QVERIFY(!IsTagVisible(form->Label2));
        QVERIFY(!IsTagVisible(form->Shape1));
        // Other kinds keep their visibility through the relayout.
        form->Command1->setVisible(false);
        form->Move(0, 0, 9090, 8479);
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        QVERIFY(form->Text1->Visible());
        QVERIFY(!form->Command1->Visible());
        QVERIFY(!form->Label1->Visible());
        ShowLabelsAndShapes(form.get());
        QVERIFY(form->Label1->Visible());
        QVERIFY(!form->Label2->Visible());
        QVERIFY(!form->Shape1->Visible());
        QVERIFY(!form->Command1->Visible());
        // The flag of the record follows the control only through these two.
        QCOMPARE(SetTagVisible(form->Label2), SetTagVisible(form->Label2->Tag, false));
        form->Hide();
    }

    void focusSurvivesARelayout() {
        RecordFormLayout(form.get());
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        form->Text1->SetFocus();
        QTRY_COMPARE(form->ActiveControl(), static_cast<Control*>(form->Text1));
        form->Move(0, 0, 9090, 8479);
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        QCOMPARE(form->ActiveControl(), static_cast<Control*>(form->Text1));
        form->Hide();
    }

    void controlWithoutRecordIsLeftAlone() {
        // A control made after the records were written, with no record.
        RecordFormLayout(form.get());
        auto* late = new Label(form.get(), QStringLiteral("Label9"));
        late->Move(10, 20, 30, 40);
        form->Move(0, 0, 15360, 9000 + form->frameHeight());
        ScaleFormLayout(form.get(), 12000, 8714, 11910, 8235);
        HideLabelsAndShapes(form.get());
        ShowLabelsAndShapes(form.get());
        QCOMPARE(late->Left(), 10.0);
        QVERIFY(late->Visible());
    }
};
QL_REGISTER_TEST(LayoutFormTest)
#include "LayoutFormTest.moc"
