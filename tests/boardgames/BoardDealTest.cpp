/*
 * Checks that every board form deals each prompt it shows with that prompt's own answer from the
 * file, for three-in-a-row, against-the-clock and pelmanism boards across text, picture, sound and
 * picture-and-sound fixtures. The data function builds twelve rows, one for each game and family.
 * For each row the test reads the fixture and picks the file's prompt and answer lists for its
 * kind. It then opens the form for three seeds at sixteen and nine items. `boardOf` picks the
 * form's type by dynamic_cast and reads each slot into a `Board`. Each slot's prompt must be one
 * file pair, no pair may be dealt twice, and the slot's judged answer must be that pair's answer
 * and appear exactly once among the shown answers.
 */
#include "BoardFormSupport.h"
#include "PelmanismSupport.h"
#include "boardgames/ClockForm.h"
#include "boardgames/PelmanismForm.h"
#include "boardgames/frmPS3inRow.h"
#include "boardgames/frmPSClock.h"
#include "boardgames/frmPic3inRow.h"
#include "boardgames/frmPicClock.h"
#include "boardgames/frmSound3inRow.h"
#include "boardgames/frmSoundClock.h"
#include "boardgames/frmText3inRow.h"
#include "boardgames/frmTextClock.h"
#include "common/TestRegistry.h"
#include <functional>

using namespace boardtest;

// Every board form deals each prompt with its own answer: a slot's prompt is
// looked up among the file's prompts and the answer the game judges the slot
// by must be the answer of that pair in the file, and some answer on the
// board must hold it. The fixtures' prompts and answers all differ, so a
// deal that takes an answer from another pair cannot pass by chance.
class BoardDealTest : public QObject {
    Q_OBJECT

    // What one slot of a dealt board holds: the prompt it shows (a text or a
    // media path) and the answer its game judges it by.
    struct Board {
        // The three lists are parallel by slot index; `answersShown` is indexed by board position,
        // which need not match the slot order.
        std::vector<QByteArray> prompts, judged, answersShown;
    };

    using Entry = std::function<QByteArray(int)>;
    // n slots: the judged answers and those on the board; a text form's
    // prompt must also be the caption it shows.
    static Board dealt(std::vector<QByteArray> prompts, int n, const Entry& judged, const Entry& shown,
                       const Entry& caption = {}) {
        // `prompts` is taken by value, so the form's own list is not changed by the resize or by
        // the "(not shown)" marks below.
        Board b;
        b.prompts = std::move(prompts);
        // Cuts the form's prompt list to the n slots in play, or pads it with empty entries if it
        // holds fewer.
        b.prompts.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            // A text slot whose caption differs from its prompt gets a marker that matches no file
            // prompt, so the lookup in the test reports that slot.
            if (caption && caption(i) != b.prompts[size_t(i)]) b.prompts[size_t(i)] = "(not shown)";
            b.judged.push_back(judged(i));
            b.answersShown.push_back(shown(i));
        }
        return b;
    }

    // Tries the three-in-a-row, clock and pelmanism bases in turn, then the family within each; a
    // form matching no branch gives an empty Board, which fails the size checks in the test.
    static Board boardOf(Form* form) {
        if (auto* f = dynamic_cast<ThreeInARowForm*>(form)) {
            // On a three-in-a-row board the cells carry the prompts and are judged by `cellKey`,
            // while the rows show the answers by `rowKey`.
            const Entry judged = [f](int i) { return f->game().cellKey(i); };
            const Entry shown = [f](int j) { return f->game().rowKey(j); };
            const int n = f->BoardSize;
            if (auto* t = dynamic_cast<frmText3inRow*>(f))
                return dealt(t->PromptTexts, n, judged, shown, [t](int i) { return t->Label1(i)->Caption(); });
            if (auto* p = dynamic_cast<frmPic3inRow*>(f)) return dealt(p->PromptPictures, n, judged, shown);
            if (auto* s = dynamic_cast<frmSound3inRow*>(f)) return dealt(s->PromptSounds, n, judged, shown);
            if (auto* ps = dynamic_cast<frmPS3inRow*>(f)) return dealt(ps->PromptSounds, n, judged, shown);
        } else if (auto* f = dynamic_cast<ClockForm*>(form)) {
            // On a clock board the prompts are judged by `promptKey` and the answers on the board
            // are read by `answerKey`.
            const Entry judged = [f](int i) { return f->game().promptKey(i); };
            const Entry shown = [f](int j) { return f->game().answerKey(j); };
            const int n = f->PairCount;
            if (auto* t = dynamic_cast<frmTextClock*>(f))
                return dealt(t->PromptTexts, n, judged, shown, [t](int i) { return t->Label2(i)->Caption(); });
            if (auto* p = dynamic_cast<frmPicClock*>(f)) return dealt(p->PromptPictures, n, judged, shown);
            if (auto* s = dynamic_cast<frmSoundClock*>(f)) return dealt(s->PromptSounds, n, judged, shown);
            if (auto* ps = dynamic_cast<frmPSClock*>(f)) return dealt(ps->PromptSounds, n, judged, shown);
        } else if (auto* f = dynamic_cast<PelmanismForm*>(form)) {
            // Pelmanism reads `game` through a pointer and takes its slot count from
            // `PairsInPlay`; no caption check is made.
            return dealt(
                f->PromptCards, f->PairsInPlay, [f](int i) { return f->game->pairAnswer(i); },
                [f](int k) { return f->game->answerCard(k); });
        }
        return {};
    }

private slots:
    void initTestCase() { setUpPelmanism(); }
    // Leaves `basic::Random::clockSeedHeld` false once the whole case has run.
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }
    void cleanup() {
        for (const char* n : {"frmText3inRow", "frmPic3inRow", "frmSound3inRow", "frmPS3inRow", "frmTextClock",
                              "frmPicClock", "frmSoundClock", "frmPSClock", "frmTextPel1", "frmPicPel1",
                              "frmSoundPel1", "frmPSPel1"})
            Forms::unload(n);
        // Lets events queued by the unloads run before the next row opens its form.
        QCoreApplication::processEvents();
    }

    // Row names join family and game, e.g. family "Sound" with game "Clock" gives "frmSoundClock",
    // the form the row opens.
    void eachPromptIsDealtWithItsOwnAnswer_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fixture");
        const struct {
            const char* family;
            ActivityKind kind;
            const char* fixture;
        } families[] = {{"Text", ActivityKind::TextMatch, "colours16.QDL"},
                        {"Pic", ActivityKind::PictureMatch, "colours16.QDP"},
                        {"Sound", ActivityKind::SoundMatch, "numbers16.QDS"},
                        {"PS", ActivityKind::PicSound, "colours16ps.QSS"}};
        for (const char* game : {"3inRow", "Clock", "Pel1"})
            for (const auto& fam : families) {
                const QString form = QStringLiteral("frm%1%2").arg(QLatin1String(fam.family), QLatin1String(game));
                QTest::newRow(form.toLatin1()) << form << int(fam.kind) << QString::fromLatin1(fam.fixture);
            }
    }
    void eachPromptIsDealtWithItsOwnAnswer() {
        QFETCH(QString, form);
        QFETCH(int, kind);
        QFETCH(QString, fixture);
        // The kind travels through the data table as an int and is turned back into an
        // `ActivityKind` here.
        const auto k = ActivityKind(kind);
        readFixture(k, fixture.toLatin1().constData());
        // By default prompts and answers are the file's item texts; picture and sound files prompt
        // with their media paths, and picture-and-sound prompts with sounds and answers with
        // pictures.
        TextsRef prompts = PromptItems, answers = AnswerItems;
        if (k == ActivityKind::PictureMatch) prompts = PicturePaths;
        if (k == ActivityKind::SoundMatch) prompts = SoundPaths;
        if (k == ActivityKind::PicSound) {
            prompts = PicSoundSoundPaths;
            answers = PicSoundPicturePaths;
        }
        // Every fixture holds sixteen pairs, so the sixteen-item board uses each pair once.
        QCOMPARE(ItemCount, 16);
        // Several deals each, at the largest board and a smaller one.
        for (std::uint64_t seed : {3u, 17u, 40u})
            for (int items : {16, 9}) {
                freshStart(fixture.toLatin1(), seed);
                ItemsInPlay = items;
                // Only the text family sets `KindCode` to 1001; the other families set 0.
                KindCode = k == ActivityKind::TextMatch ? 1001 : 0;
                ThreeInARowSide = "left";
                PelmanismPlayers = 1;
                Form* f = Forms::get(form);
                QVERIFY(f && f->isLoaded());
                const Board b = boardOf(f);
                QCOMPARE(int(b.prompts.size()), items);
                QCOMPARE(int(b.judged.size()), items);
                // Marks, by file pair index, which pairs some slot has already shown.
                std::vector<bool> dealt(size_t(ItemCount), false);
                for (int i = 0; i < items; ++i) {
                    int pair = -1;
                    // Scans every file prompt, so the last match wins; since the fixture's prompts
                    // all differ, at most one matches.
                    for (int p = 0; p < ItemCount; ++p)
                        if (prompts[size_t(p)] == b.prompts[size_t(i)]) pair = p;
                    QVERIFY2(pair >= 0, qPrintable("slot " + QString::number(i) + " shows no prompt of the file: " +
                                                   QString::fromLatin1(b.prompts[size_t(i)])));
                    QVERIFY2(!dealt[size_t(pair)], "a pair dealt twice");
                    dealt[size_t(pair)] = true;
                    // Compares the answer the game judges the slot by with the file answer of the
                    // pair found, not with the slot's own index.
                    QCOMPARE(b.judged[size_t(i)], answers[size_t(pair)]);
                    // The pair's answer must be on the board exactly once, neither missing nor
                    // repeated.
                    QVERIFY2(std::count(b.answersShown.begin(), b.answersShown.end(), answers[size_t(pair)]) == 1,
                             "the prompt's answer is not on the board once");
                }
                // Unloads and drains events before the next seed and size, so `Forms::get` loads a
                // fresh form with the new settings.
                Forms::unload(form);
                QCoreApplication::processEvents();
            }
    }
};

QL_REGISTER_TEST(BoardDealTest)
#include "BoardDealTest.moc"
