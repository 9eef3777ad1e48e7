#include "SnakeTetrisSupport.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/frmMaze2.h"
#include "spellgames/frmSnake.h"
#include <functional>

using namespace spelltest;

// Snake and Maze II on a one-pair file whose answer is 16 MB (a broken
// file's): the word is played and shown as far as its label shows it, and
// neither setting it up nor playing it copies the answer. Measured as the
// rise of the process's peak memory beyond the same game on an answer that
// just fills what shows.
namespace {

constexpr qsizetype HugeAnswerSize = 16'000'000;

// The rise of the peak while `play` opens and plays a form on the huge
// answer, beyond the same on an answer as long as what shows of it (which
// also makes the form's pictures and fonts first): what showing that much
// costs is the same in both; -1 when this system cannot tell.
long long riseBeyondShown(const QByteArray& huge, const char* form, const std::function<void()>& play) {
    onePair(codepage::shownPart(huge));
    const long long shown = peaktest::PeakRise(play);
    Forms::unload(form);
    QCoreApplication::processEvents();
    onePair(huge);
    const long long whole = peaktest::PeakRise(play);
    return shown < 0 || whole < 0 ? -1 : std::max(whole - shown, 0LL);
}

void hugeAnswerShows(const QByteArray& display, const QByteArray& answer, int played) {
    QCOMPARE(display.size(), codepage::MostShownChars);
    QCOMPARE(int(display.count(spelling::HiddenLetterMark)), played);
    for (qsizetype i = 0; i < display.size(); ++i)
        if (display.at(i) != spelling::HiddenLetterMark) QCOMPARE(display.at(i), answer.at(i));
}

} // namespace

class HugeAnswerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureTexts();
        if (LabelText(311).isEmpty()) UiText[size_t(FileLabelBase + 311)] = "Snake";
        registerFronts();
        Forms::registerType("frmSnake", [] { return new frmSnake; });
        Forms::registerType("frmMaze2", [] { return new frmMaze2; });
    }
    void init() { freshStart(29); }
    void cleanup() { unloadAll({"frmSnake", "frmMaze2"}); }

    // The snake's 30 letters lie where the answer shows; a drag one letter
    // short is turned back, the whole snake spells the answer and scores.
    void snakePlaysAHugeAnswerWithoutCopies() {
        const QByteArray answer(HugeAnswerSize, 'w');
        frmSnake* f = nullptr;
        std::vector<int> path;
        QByteArray shortDisplay;
        const long long rise = riseBeyondShown(answer, "frmSnake", [&] {
            f = open<frmSnake>("frmSnake");
            if (!f || !f->isLoaded()) return;
            path = f->PathCells;
            snTrace(f, std::vector<int>(path.begin(), path.end() - 1));
            shortDisplay = f->Label2->Caption();
            snTrace(f, path);
        });
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->Word.letterCount, int(HugeAnswerSize));
        QCOMPARE(f->LetterCount(), spelling::snakeword::SnakeWindow);
        QCOMPARE(int(path.size()), spelling::snakeword::SnakeWindow);
        hugeAnswerShows(f->Word.masked, answer, spelling::snakeword::SnakeWindow);
        QCOMPARE(shortDisplay, f->Word.masked);
        QCOMPARE(f->Label5->Caption(), QByteArray("400"));
        QVERIFY(f->Timer4->Enabled());
        if (rise < 0) QSKIP("this system does not tell the peak memory");
        QVERIFY2(rise < HugeAnswerSize / 4, qPrintable(QStringLiteral("peak rose by %1 MB").arg(rise / 1e6)));
    }

    // Maze II zaps the 12 letters where the answer shows and lays the next
    // board of the same pair.
    void mazePlaysAHugeAnswerWithoutCopies() {
        const QByteArray answer(HugeAnswerSize, 'w');
        frmMaze2* f = nullptr;
        QByteArray firstDisplay, lastDisplay;
        int zaps = 0;
        const long long rise = riseBeyondShown(answer, "frmMaze2", [&] {
            zaps = 0;
            f = open<frmMaze2>("frmMaze2");
            if (!f || !f->isLoaded()) return;
            firstDisplay = f->game.board.display;
            f->Timer5_Timer();
            while (f->game.wordsSolved == 0 && zaps < 20) {
                const maze::WordBoard& b = f->game.board;
                f->game.board.captions[size_t(f->game.playerCell)] =
                    QByteArray(1, spelling::UpperOf(b.answer.at(b.nextMark), FontCharset));
                lastDisplay = f->game.board.display;
                f->KeyInput(90);
                ++zaps;
            }
        });
        QVERIFY(f && f->isLoaded());
        QCOMPARE(zaps, spelling::MazeWindow);
        QCOMPARE(f->game.wordsSolved, 1);
        hugeAnswerShows(firstDisplay, answer, spelling::MazeWindow);
        hugeAnswerShows(lastDisplay, answer, 1);
        hugeAnswerShows(f->game.board.display, answer, spelling::MazeWindow);
        QCOMPARE(f->Label2->Caption(), f->game.board.display);
        if (rise < 0) QSKIP("this system does not tell the peak memory");
        QVERIFY2(rise < HugeAnswerSize / 4, qPrintable(QStringLiteral("peak rose by %1 MB").arg(rise / 1e6)));
    }
};

QL_REGISTER_TEST(HugeAnswerTest)
#include "HugeAnswerTest.moc"
