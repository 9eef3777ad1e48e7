#include "ActionFormSupport.h"
#include "actiongames/frmTextType.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "platform/Timer.h"
#include "wordgames/LetterKeypad.h"

using namespace actiontest;
using wordgames::KeyGroup;

namespace {
// Types the next hidden character of the current line: letters and digits
// on the keyboard, accented letters on their on-screen key.
void typeNext(frmTextType* f) {
    const typing::TypeLine& l = f->game().line(f->game().current());
    const int p = l.firstHidden();
    QVERIFY(p >= 0);
    const unsigned char c = static_cast<unsigned char>(l.full[p]);
    if (c >= '0' && c <= '9') return f->TypedKey(c);
    if (c >= 'a' && c <= 'z') return f->TypedKey(c - 32);
    if (c >= 'A' && c <= 'Z') return f->TypedKey(c);
    for (int i = 0; i < wordgames::AccentKeyCount; ++i) {
        if (!f->Keypad->shown(KeyGroup::Accent, i)) continue;
        const wordgames::KeyPress k = f->Keypad->pressOf(KeyGroup::Accent, i);
        if (k.c == l.full.mid(p, 1) || k.C == l.full.mid(p, 1)) return f->TypeKeyClick(KeyGroup::Accent, i);
    }
    QFAIL("no key for the character");
}
} // namespace

class TypeFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setTexts();
        for (auto [n, t] : {std::pair{144, "Finished!"}, {255, "Type"}})
            UiText[size_t(FileLabelBase + n)] = t;
        UiText[size_t(LanguageBase - 135)] = "ui-135";
        registerForms();
    }
    void cleanup() { Forms::unload("frmTextType"); }

    // The load masks every answer and lays the rows out by the row table.
    void loadMasksTheAnswers() {
        auto* f = openOn<frmTextType>("frmTextType", ActivityKind::TextMatch, "types.QDL", 1001, 7);
        QVERIFY(f && f->isLoaded());
        const typing::RowGeometry g = typing::RowsFor(7);
        int total = 0;
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(f->Label1(i)->Top(), g.rowTop(i));
            QCOMPARE(f->Label1(i)->Height(), g.boxHeight());
            QCOMPARE(f->Label5Text(i)->Caption(), typing::ShownMask(f->game().line(i).masked()));
            QCOMPARE(f->Label1Text(i)->Caption(), " " + f->TypePrompts[size_t(i)] + " ");
            total += f->game().line(i).hidden;
        }
        QVERIFY(!f->Label1(7)->Visible());
        QCOMPARE(total, 4 + 4 + 6 + 4 + 4 + 0 + 4);
        QCOMPARE(f->Label6->Caption(), "0 out of " + QByteArray::number(total));
        QCOMPARE(f->Label7->Caption(), QByteArray("Score: 0%"));
    }

    // A huge prompt and answer (a broken file's): the rows show what the
    // whole texts show, without a copy of either, and the answer's first
    // letter still goes in. (What the rows lay out is bounded by what they
    // show, a few MB whatever the length; a copy is the whole text.)
    void hugePairShowsWithoutCopies() {
        const qsizetype n = 64'000'000;
        auto setPairs = [](const QByteArray& prompt, const QByteArray& answer) {
            ResetMatchState();
            ItemCount = 2;
            PromptItems = PackedTexts(std::vector<QByteArray>{prompt, "b"});
            AnswerItems = PackedTexts(std::vector<QByteArray>{answer, "y"});
            boardtest::freshStart("pairs", 3);
            basic::Random::clockSeedHeld = true;
            KindCode = 1001;
            ItemsInPlay = 2;
        };
        // The form once on a short pair first, so that what any first
        // opening costs (fonts, glyph caches) is not taken for a copy.
        setPairs("a", "x");
        QVERIFY(boardtest::open<frmTextType>("frmTextType"));
        Forms::unload("frmTextType");
        QCoreApplication::processEvents();
        setPairs(QByteArray(n, 'p'), QByteArray(n, 'w'));
        frmTextType* f = nullptr;
        const long long rise = peaktest::PeakRise([&] { f = boardtest::open<frmTextType>("frmTextType"); });
        QVERIFY(f && f->isLoaded());
        const int i = f->TypePrompts[0].size() == n ? 0 : 1;
        QCOMPARE(codepage::shownPart(f->Label1Text(i)->Caption()), codepage::shownPart(" " + f->TypePrompts[size_t(i)] + " "));
        QCOMPARE(f->Label5Text(i)->Caption(), QByteArray(codepage::MostShownChars, char(0x95)));
        f->SelectLine(i, true);
        f->TypedKey('W');
        QCOMPARE(f->Label5Text(i)->Caption(), "w" + QByteArray(codepage::MostShownChars - 1, char(0x95)));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // A prompt or answer of very many lines (a field's own line feeds, as a
    // grid's row heading may have): its label is fitted first and sizes
    // itself once, with every setting made, so only the lines its box
    // shows are laid out, not the whole text at every setting; at design
    // size, full screen and back.
    void pairOfManyLinesIsLaidOutAsFarAsItShows_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("inPrompt");
        for (bool prompt : {true, false})
            for (int n : {20000, 200000})
                QTest::newRow(QByteArray(prompt ? "prompt, " : "answer, ") + QByteArray::number(n) + " lines")
                    << n << prompt;
    }
    void pairOfManyLinesIsLaidOutAsFarAsItShows() {
        QFETCH(int, lines);
        QFETCH(bool, inPrompt);
        const QByteArray many = qltest::ManyLines(lines);
        ResetMatchState();
        ItemCount = 2;
        PromptItems = PackedTexts(std::vector<QByteArray>{inPrompt ? many : QByteArray("a"), "b"});
        AnswerItems = PackedTexts(std::vector<QByteArray>{inPrompt ? QByteArray("x") : many, "y"});
        boardtest::freshStart("pairs", 3);
        basic::Random::clockSeedHeld = true;
        KindCode = 1001;
        ItemsInPlay = 2;
        const long long before = textmetrics::linesLaidOut();
        auto* f = boardtest::open<frmTextType>("frmTextType");
        QVERIFY(f && f->isLoaded());
        f->Show();
        for (int fullScreen : {1, 0}) {
            f->ResizePic->Click();
            QCOMPARE(FullScreen, fullScreen);
        }
        // A few lines a label and size, never the text's thousands.
        const long long laidOut = textmetrics::linesLaidOut() - before;
        QVERIFY2(laidOut < 3000, QByteArray::number(laidOut) + " lines laid out");
        const int i = f->TypePrompts[0].size() > 1 || f->TypeAnswers[0].size() > 1 ? 0 : 1;
        QVERIFY(f->Label1Text(i)->Height() <= f->Label1(i)->Height());
    }

    // A wrong key turns red and is blocked until a right one; the score
    // counts it.
    void wrongKeyBlocksUntilARightOne() {
        auto* f = openOn<frmTextType>("frmTextType", ActivityKind::TextMatch, "types.QDL", 1001, 7);
        int line = 0;
        while (f->game().line(line).hidden == 0 || f->game().line(line).full.at(0) == '1') ++line;
        f->SelectLine(line, true);
        QCOMPARE(f->Label1(line)->BackColor(), QColor(255, 255, 0));
        f->TypedKey('Q');
        QCOMPARE(f->Keypad->state(KeyGroup::Letter, 16), wordgames::KeyState::Blocked);
        QCOMPARE(f->Label1(line)->BackColor(), QColor(255, 0, 0));
        f->TypedKey('Q');
        QCOMPARE(f->game().keyPresses(), 1);
        typeNext(f);
        QCOMPARE(f->Keypad->state(KeyGroup::Letter, 16), wordgames::KeyState::Free);
        QCOMPARE(f->Label1(line)->BackColor(), QColor(0, 255, 0));
        QCOMPARE(f->Label7->Caption(), QByteArray("Score: 50%"));
        QCOMPARE(f->Label6->Caption().left(2), QByteArray("1 "));
    }

    // Every line typed to the end (keyboard and on-screen accents): each
    // complete line goes green with a leading blank; Enter walks on; the
    // end reads "Finished!" and the lights run down the lines.
    void playedToTheFinish() {
        auto* f = openOn<frmTextType>("frmTextType", ActivityKind::TextMatch, "types.QDL", 1001, 7);
        for (int i = 0; i < 7; ++i) {
            if (i > 0) {
                f->NextLine();
                QCOMPARE(f->game().current(), i);
            }
            while (f->game().line(i).firstHidden() >= 0) typeNext(f);
            if (f->game().line(i).hidden == 0) {
                QCOMPARE(f->Label5(i)->BackStyle(), 0);
                continue;
            }
            QCOMPARE(f->Label5(i)->BackStyle(), 1);
            QCOMPARE(f->Label5(i)->BackColor(), QColor(0, 255, 0));
            QCOMPARE(f->Label5Text(i)->Caption(), " " + f->TypeAnswers[size_t(i)]);
            QVERIFY(f->game().armed());
        }
        QCOMPARE(f->Label6->Caption(), QByteArray("Finished!"));
        QCOMPARE(f->Label7->Caption(), QByteArray("Score: 100%"));
        QVERIFY(f->Timer1->Enabled());
        const int at = f->SelectedLine;
        f->TypeFinishLights();
        QCOMPARE(f->SelectedLine, (at + 1) % 7);
        QCOMPARE(f->Label1(f->SelectedLine)->BackColor(), QColor(255, 255, 0));
        f->SelectLine(0, true);
        QCOMPARE(f->SelectedLine, (at + 1) % 7);
    }
};

QL_REGISTER_TEST(TypeFormTest)
#include "TypeFormTest.moc"
