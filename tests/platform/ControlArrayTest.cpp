/*
 * Checks ControlArray's run-time Load and Unload against a form. Load(n) makes a new member by
 * copying the member with the lowest index: the copy goes into that member's container, starts
 * hidden and is appended to the form's controls. Members added through add count as made at design
 * time, and Unload leaves them in place. Each test builds its own Form on the stack and adds
 * members by index, and the array reports Count, LBound and UBound and iterates in index order.
 */
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include <QTest>
#include <memory>

// Control arrays: Load copies the lowest member, stays hidden, same container.
class ControlArrayTest : public QObject {
    Q_OBJECT
private slots:
    // Members 2 and 5 exist, and 5 gets a different caption, so a copy taken from the wrong member
    // would fail the Caption check after Load(7).
    void loadCopiesTheLowestMember() {
        Form f("frmArray");
        ControlArray<Label> Label1;
        auto* box = new PictureBox(&f, "Picture1");
        box->Move(300, 300, 6000, 4000);
        Label1.add(new Label(&f, "Label1", 2));
        Label1.add(new Label(&f, "Label1", 5));
        Label* model = Label1(2);
        // The model sits inside the picture box, so the copy must have its widget parented to the
        // box's widget.
        model->setContainer(box);
        // The height 400.5 is compared exactly below, so it must pass through the copy without
        // rounding.
        model->Move(120, 240, 2000, 400.5);
        model->setCaption("caf\xE9");
        model->Tag = "gen-1vis1left120";
        model->setFontSize(14.5);
        model->setFontBold(true);
        model->setFontCharset(238);
        model->setBackColor(QColor(10, 20, 30));
        model->setForeColor(QColor(200, 100, 50));
        model->setBackStyle(0);
        model->setAlignment(2);
        model->setBorderStyle(1);
        model->setToolTipText("tip");
        model->setEnabled(false);
        Label1(5)->setCaption("other");

        // Index 7 leaves a gap at 6; the new member takes Index 7 and the array's name.
        Label* m = Label1.Load(7);
        QVERIFY(m);
        QCOMPARE(m->Index, 7);
        QCOMPARE(m->Name, QString("Label1"));
        QCOMPARE(m->form(), &f);
        QCOMPARE(m->Container(), box);
        QCOMPARE(m->widget()->parentWidget(), box->widget());
        QCOMPARE(m->Left(), 120.0);
        QCOMPARE(m->Top(), 240.0);
        QCOMPARE(m->Width(), 2000.0);
        QCOMPARE(m->Height(), 400.5);
        QCOMPARE(m->Caption(), QByteArray("caf\xE9"));
        QCOMPARE(m->Tag, QByteArray("gen-1vis1left120"));
        QCOMPARE(m->FontSize(), 14.5);
        QVERIFY(m->FontBold());
        QCOMPARE(m->FontCharset(), 238);
        QCOMPARE(m->BackColor(), QColor(10, 20, 30));
        QCOMPARE(m->ForeColor(), QColor(200, 100, 50));
        QCOMPARE(m->BackStyle(), 0);
        QCOMPARE(m->Alignment(), 2);
        QCOMPARE(m->BorderStyle(), 1);
        QCOMPARE(m->ToolTipText(), QByteArray("tip"));
        QVERIFY(!m->Enabled());
        QVERIFY(!m->Visible());           // hidden until shown
        // Only the copy starts hidden; the model keeps its own visibility.
        QVERIFY(model->Visible());

        // array bookkeeping and the form's control order
        QCOMPARE(Label1.Count(), 3);
        // LBound and UBound are the lowest and highest indexes present (2 and 7), while Count is
        // 3, so they are not the bounds of a dense range.
        QCOMPARE(Label1.LBound(), 2);
        QCOMPARE(Label1.UBound(), 7);
        QCOMPARE(Label1.indexes(), (std::vector<int>{2, 5, 7}));
        QCOMPARE(f.Controls().back(), m);
        // The form finds the member by the name in lower case together with the index.
        QCOMPARE(f.control("label1", 7), m);
        std::vector<int> seen;
        for (Label* l : Label1) seen.push_back(l->Index);
        QCOMPARE(seen, (std::vector<int>{2, 5, 7}));
        // loading an index that exists gives the member
        QCOMPARE(Label1.Load(5), Label1(5));
        // Index 6 was never loaded, so the call operator returns null for the gap.
        QCOMPARE(Label1(6), nullptr);
    }

    // Shape 0 comes from add and counts as made at design time; Shape 1 comes from Load and is the
    // only one Unload removes.
    void unloadOnlyRunTimeMembers() {
        Form f("frmArray");
        ControlArray<Shape> Shape1;
        Shape1.add(new Shape(&f, "Shape1", 0));
        Shape1(0)->setShape(3);
        Shape1(0)->setFillStyle(0);
        Shape1(0)->setFillColor(QColor(1, 2, 3));
        Shape* s = Shape1.Load(1);
        QCOMPARE(s->ShapeStyle(), 3);
        QCOMPARE(s->FillColor(), QColor(1, 2, 3));
        // The count is taken before Unload so the check below shows exactly one control leaving
        // the form's list.
        const size_t before = f.Controls().size();
        Shape1.Unload(1);
        QCOMPARE(Shape1(1), nullptr);
        QCOMPARE(f.Controls().size(), before - 1);
        Shape1.Unload(0);   // made at design time: stays
        QVERIFY(Shape1(0));
        // a member can be loaded again after unloading
        QVERIFY(Shape1.Load(1));
    }

    // The pixmap is 20 x 10 pixels; at 15 twips per pixel an Image takes 300 x 150 twips, as
    // checked below.
    void buttonsAndImagesCopyTheirPictures() {
        Form f("frmArray");
        QPixmap pic(20, 10);
        pic.fill(Qt::red);
        ControlArray<CommandButton> Command1;
        Command1.add(new CommandButton(&f, "Command1", 0));
        Command1(0)->setStyle(1);
        Command1(0)->setPicture(pic);
        Command1(0)->setCaption("&Go");
        CommandButton* b = Command1.Load(3);
        QCOMPARE(b->Style(), 1);
        QCOMPARE(b->Picture().size(), pic.size());
        QCOMPARE(b->Caption(), QByteArray("&Go"));
        int clicks = 0;
        // The handler is set on the copy itself, and setValue(true) on it fires Click once, so the
        // loaded button raises its own event.
        b->Click = [&] { ++clicks; };
        b->setValue(true);
        QCOMPARE(clicks, 1);
        ControlArray<Image> Image1;
        Image1.add(new Image(&f, "Image1", 1));
        Image1(1)->setPicture(pic);
        QCOMPARE(Image1(1)->Width(), 300.0);   // takes the picture's size
        QCOMPARE(Image1(1)->Height(), 150.0);
        Image* i = Image1.Load(2);
        QCOMPARE(i->Picture().size(), pic.size());
        QCOMPARE(i->Width(), 300.0);
    }

    // With no member to copy, Load returns null, and UBound of an empty array is -1.
    void emptyArrayLoadsNothing() {
        ControlArray<Label> none;
        QCOMPARE(none.Load(1), nullptr);
        QCOMPARE(none.Count(), 0);
        QCOMPARE(none.UBound(), -1);
    }
};
QL_REGISTER_TEST(ControlArrayTest)
#include "ControlArrayTest.moc"
