// Two every-form walks compared step by step see each game where the other
// saw it however slowly either runs (an instrumented build, a busy machine):
// while such a walk runs, time passing moves nothing on a game's form.
#include "common/EveryForm.h"
#include "common/LayoutCheck.h"
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "shell/OwnBoxes.h"
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class WalkedAlikeTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        qltest::setUpEveryFormPlayer(temp.path());
    }
    void cleanup() {
        qltest::unloadFormsBut(QString());
        resetReaderState();
    }

    // Each form whose game runs on timers quicker than the window-position
    // timer's, once: waited on for a few of its quickest ticks, it shows
    // every control where it was.
    void gamesStandStillWhileWalked() {
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        QSet<QString> waited;
        QStringList moved;
        for (const qltest::KindFile& k : qltest::EveryKindFile) {
            const QByteArray path = QFile::encodeName(QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture));
            qltest::FormWalk walk{k.kind, path, k.byButton, {}, {}, true};
            walk.see = [&](Form* f) {
                int quickest = 500;
                for (Control* c : f->Controls())
                    if (auto* t = qobject_cast<Timer*>(c); t && t->isRunning() && t->Interval() > 0)
                        quickest = std::min(quickest, t->Interval());
                if (quickest >= 500 || waited.contains(f->Name())) return;
                waited.insert(f->Name());
                const QList<qltest::ControlSeen> before = qltest::SeenControls(f);
                QTest::qWait(std::max(100, 3 * quickest));
                const QByteArray c = qltest::FirstMoved(f, before, qltest::SeenControls(f));
                if (!c.isEmpty()) moved << f->Name() + QLatin1Char(' ') + QString::fromLatin1(c);
            };
            QVERIFY2(qltest::walkEveryForm(walk) == 0, k.fixture);
        }
        qDebug("%lld games waited on", qlonglong(waited.size()));
        QVERIFY2(waited.contains(QStringLiteral("frmLevel4Jumping")), "Voda! was not waited on");
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("moved meanwhile: ") + moved.join(QStringLiteral(", "))));
    }
};

QL_REGISTER_TEST(WalkedAlikeTest)
#include "WalkedAlikeTest.moc"
