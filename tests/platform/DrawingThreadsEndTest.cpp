// The end of the drawing threads waits for their tasks only as long as it
// is told: a task still running after that is reported, so that the caller
// can end the process rather than let the fonts go under it.
#include "common/TestRegistry.h"
#include "platform/PictureCache.h"
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

class DrawingThreadsEndTest : public QObject {
    Q_OBJECT

    // Holds every drawing task at its start until released; on the way out
    // releases them and ends the threads, however the test went.
    struct HeldDrawingTasks {
        QSemaphore entered, released;
        HeldDrawingTasks() {
            DrawingTaskHook = [this] {
                entered.release();
                released.acquire();
            };
        }
        ~HeldDrawingTasks() {
            released.release(1 << 16);
            EndDrawingThreads();
            DrawingTaskHook = nullptr;
        }
    };

private slots:
    void heldTaskIsReportedNotWaitedFor() {
        HeldDrawingTasks held;
        PrepareDrawingThreads();
        QVERIFY(held.entered.tryAcquire(1, 30000));
        QVERIFY2(!EndDrawingThreads(50), "a task still held was taken for done");
        held.released.release(1 << 16);
        QVERIFY(EndDrawingThreads(30000));
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
    }
};
QL_REGISTER_TEST(DrawingThreadsEndTest)
#include "DrawingThreadsEndTest.moc"
