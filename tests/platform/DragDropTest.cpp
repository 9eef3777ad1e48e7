/*
 * Tests manual drag and drop on a DropForm. A drag starts with Drag(1), or on a press when
 * DragMode is 1. It is then moved by real mouse events or by dragdrop::moveTo and dropAt with
 * global points. It ends with DragOver and DragDrop calls that give the source and the point in
 * the target's twips. init builds the same layout for every slot: a source label, a target label
 * at 4500,3000 twips and a shape lying over it. cleanup clears the target's handlers and cancels
 * any drag still running before the form is deleted.
 */
#include "common/TestRegistry.h"
#include "platform/DragDrop.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Twips.h"
#include <QTest>
#include <memory>

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace drag_drop_test_local {
// Records Form_DragDrop so a test can tell a drop on the form itself from one on a control; drops
// stays 0 when a control takes the drop.
struct DropForm : Form {
    DropForm() : Form("frmDrop") {}
    Control* dropSource = nullptr;
    double dropX = -1, dropY = -1;
    int drops = 0;
    void Form_DragDrop(Control* src, double x, double y) override { dropSource = src; dropX = x; dropY = y; ++drops; }
};
} // namespace drag_drop_test_local
using namespace drag_drop_test_local;

// Manual drag: the source and the drop point in the target's twips.
class DragDropTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DropForm> form;
    Label* source = nullptr;
    Label* target = nullptr;
    // Same rectangle as the target and made after it, yet drops at the target's point still reach
    // the target.
    Shape* cover = nullptr;
private slots:
    void init() {
        form.reset(new DropForm);
        form->Move(0, 0, 9000, 7000);
        source = new Label(form.get(), "Label1");
        source->Move(300, 300, 1500, 600);
        source->setCaption("drag me");
        target = new Label(form.get(), "Label2");
        target->Move(4500, 3000, 2400, 1200);
        // a shape over the target lets the mouse through
        cover = new Shape(form.get(), "Shape1");
        cover->Move(4500, 3000, 2400, 1200);
        form->Show();
        // Waits until the window is exposed, so the mouse events and grabs below reach a window on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        // These handlers capture a slot's locals by reference; clearing them keeps anything from
        // calling them after that slot has returned.
        target->DragOver = nullptr;
        target->DragDrop = nullptr;
        // Ends any drag a failing slot left running, before the form holding its source is
        // deleted.
        dragdrop::cancel();
        form.reset();
    }

    void dropOnAControlGivesSourceAndPoint() {
        Control* gotSource = nullptr;
        double gx = -1, gy = -1;
        QList<int> states;
        target->DragDrop = [&](Control* s, double x, double y) { gotSource = s; gx = x; gy = y; };
        target->DragOver = [&](Control*, double, double, int st) { states << st; };
        // Calling Drag(1) inside MouseDown starts the drag at the press; the press point 10,10
        // becomes the grab offset checked below.
        source->MouseDown = [&](int, int, double, double) { source->Drag(1); };
        QWidget* client = form->clientWidget();
        QTest::mousePress(source->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(dragdrop::isDragging());
        QCOMPARE(dragdrop::source(), source);
        QVERIFY(dragdrop::iconWidget());
        // over the target: enter then over; the drag icon follows
        const QPoint inTarget(twipsToPx(4500) + 7, twipsToPx(3000) + 11);
        QTest::mouseMove(client, inTarget);
        QTest::mouseMove(client, inTarget + QPoint(1, 0));
        // State 0 on the first move into the target and 2 on a move within it; leaving gives 1,
        // which leavingAControlTellsIt checks.
        QCOMPARE(states, (QList<int>{0, 2}));
        // the outline keeps the point where the source was grabbed
        QCOMPARE(dragdrop::iconWidget()->pos(), inTarget + QPoint(1, 0) - QPoint(10, 10));
        QCOMPARE(dragdrop::iconWidget()->size(), source->widget()->size());
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, inTarget);
        QVERIFY(!dragdrop::isDragging());
        QVERIFY(!dragdrop::iconWidget());
        QCOMPARE(gotSource, source);
        // The drop point is relative to the target, in twips at 15 per pixel: 7 px gives 105 and
        // 11 px gives 165.
        QCOMPARE(gx, 7 * 15.0);
        QCOMPARE(gy, 11 * 15.0);
        // A drop taken by a control does not also reach the form.
        QCOMPARE(form->drops, 0);
    }

    void dragIconIsCentredOnThePointer() {
        QPixmap icon(32, 32);
        icon.fill(Qt::red);
        source->setDragIcon(icon);
        source->Drag(1);
        const QPoint p(200, 150);
        dragdrop::moveTo(form->clientWidget()->mapToGlobal(p));
        // An icon set with setDragIcon is centred on the pointer, so a 32x32 icon at 200,150 sits
        // at 184,134; the plain outline above kept the grab offset instead.
        QCOMPARE(dragdrop::iconWidget()->geometry(), QRect(p - QPoint(16, 16), QSize(32, 32)));
        const QImage shot = form->clientWidget()->grab().toImage();
        // The icon is drawn over the client, so a grab of the client shows its red at the pointer.
        QCOMPARE(shot.pixelColor(p), QColor(255, 0, 0));
        source->Drag(0);
        QVERIFY(!dragdrop::iconWidget());
    }

    void dropOnTheFormItself() {
        source->Drag(1);
        const QPoint p(400, 20);
        dragdrop::moveTo(form->clientWidget()->mapToGlobal(p));
        // Point 400,20 lies on no control, so the form takes the drop: 400*15 = 6000 and 20*15 =
        // 300 twips.
        dragdrop::dropAt(form->clientWidget()->mapToGlobal(p));
        QCOMPARE(form->drops, 1);
        QCOMPARE(form->dropSource, source);
        QCOMPARE(form->dropX, 6000.0);
        QCOMPARE(form->dropY, 300.0);
    }

    void leavingAControlTellsIt() {
        QList<int> states;
        target->DragOver = [&](Control*, double, double, int st) { states << st; };
        source->Drag(1);
        QWidget* client = form->clientWidget();
        dragdrop::moveTo(client->mapToGlobal(QPoint(twipsToPx(4500) + 3, twipsToPx(3000) + 3)));
        dragdrop::moveTo(client->mapToGlobal(QPoint(5, 5)));
        // Moving from the target to 5,5 over the form gives enter (0), then leave (1).
        QCOMPARE(states, (QList<int>{0, 1}));
        // cancelling drops nothing
        source->Drag(0);
        QVERIFY(!dragdrop::isDragging());
        QCOMPARE(form->drops, 0);
    }

    void automaticDragModeStartsOnPress() {
        source->DragMode = 1;
        int downs = 0;
        source->MouseDown = [&](int, int, double, double) { ++downs; };
        QTest::mousePress(source->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QVERIFY(dragdrop::isDragging());
        // With DragMode 1 the press itself starts the drag, and MouseDown is not raised.
        QCOMPARE(downs, 0);
        QTest::mouseRelease(form->clientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
        QCOMPARE(form->drops, 1);
        // The release at 500,400 lands on the form: 500*15 = 7500 twips.
        QCOMPARE(form->dropX, 500 * 15.0);
    }

    void hiddenAndDisabledControlsAreNotTargets() {
        int drops = 0;
        target->DragDrop = [&](Control*, double, double) { ++drops; };
        target->setEnabled(false);
        source->Drag(1);
        const QPoint p = form->clientWidget()->mapToGlobal(QPoint(twipsToPx(4500) + 5, twipsToPx(3000) + 5));
        // The disabled target is passed over and the form takes the drop; the hidden target below
        // is passed over the same way.
        dragdrop::dropAt(p);
        QCOMPARE(drops, 0);
        QCOMPARE(form->drops, 1);
        target->setEnabled(true);
        target->setVisible(false);
        source->Drag(1);
        dragdrop::dropAt(p);
        QCOMPARE(drops, 0);
        QCOMPARE(form->drops, 2);
    }
};
QL_REGISTER_TEST(DragDropTest)
#include "DragDropTest.moc"
