#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ScrollBar.h"
#include "platform/TextBox.h"
#include "platform/TextMetrics.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "wordgames/AnagramForm.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/FindItForm.h"
#include "wordgames/RunningText.h"
#include "wordgames/SpaceForms.h"
#include "wordgames/WordGameForms.h"
#include "wordgames/WordGuessForm.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QScrollBar>
#include <QTextDocument>
#include <QPointer>
#include <QTest>

using namespace wordgames;

// Word Guess, Anagrams, Space and Find it! forms driven as the pupil does.
namespace {
class GuessFrontStub : public Form {
public:
    explicit GuessFrontStub(const QString& n) : Form(n) {}
};

void guessTexts() {
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    const std::pair<int, const char*> labels[] = {{101, "Check"}, {102, "Restart"}, {106, "Return"},
                                                 {117, "out of"}, {118, "Score"}, {144, "Finished!"},
                                                 {174, " of "}, {253, "Space"}, {268, "Close"},
                                                 {320, "Buy a letter"}, {322, "Correct attempts"},
                                                 {323, "Correct words"}, {324, "Attempts"}, {325, "Word Guess"},
                                                 {326, "Anagrams"}, {332, "Find it!"}};
    for (auto [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
    for (int n : {80, 284, 362, 444, 447, 478, -111, -115, -116, -147})
        if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
}

void guessWords(const QList<QByteArray>& words) {
    ResetMixGapState();
    MixGapWordCount = int(words.size());
    MixGapWords = TextListOf(size_t(words.size()) + 1);
    for (int i = 0; i < words.size(); ++i) MixGapWords[size_t(i) + 1] = words[i];
}

void guessDialogue(const QList<QByteArray>& a, const QList<QByteArray>& b) {
    ResetDialogueState();
    DialogueLineCountA = int(a.size());
    DialogueLineCountB = int(b.size());
    for (int i = 0; i < a.size(); ++i) DialogueLinesA[size_t(i)] = a[i];
    for (int i = 0; i < b.size(); ++i) DialogueLinesB[size_t(i)] = b[i];
}

template <class F> F* openGame(const char* name) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<F*>(Forms::get(name));
    if (f && !f->Visible()) f->Show();
    return f;
}
} // namespace

class GuessGamesFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        guessTexts();
        RegisterWordGameForms();
        for (const char* front : {"frmExampPupStart", "frmDialFront2"})
            if (!Forms::hasType(front)) Forms::registerType(front, [front] { return new GuessFrontStub(front); });
    }
    void init() {
        FontCharset = 0;
        DirectActivityCode.clear();
        FullScreen = 0;
        OwnBoxReplies::clear();
    }
    void cleanup() {
        qltest::unloadForms();
    }

    void wordGuessTypesGuessesAndDeletes() {
        guessWords({"The", "cat", "sat", "on", "the", "mat."});
        auto* f = openGame<frmOneWordGuess>("frmOneWordGuess");
        QVERIFY(f && f->Visible());
        QCOMPARE(f->Timer1->Interval(), 100);
        QCOMPARE(f->Label11->Caption(), QByteArray("0/6"));
        QCOMPARE(f->Text1->Text(), f->game.MaskedText);
        // On-screen keys type at the caret; "<" deletes before it or the selection.
        for (char ch : QByteArray("tje")) f->KeyClick(KeyGroup::Letter, ch - 'a');
        QCOMPARE(f->Text2->Text(), QByteArray("tje"));
        f->Text2->setSelStart(2);
        f->DeleteClick();
        QCOMPARE(f->Text2->Text(), QByteArray("te"));
        f->KeyClick(KeyGroup::Letter, 'h' - 'a');
        QCOMPARE(f->Text2->Text(), QByteArray("the"));
        f->Text2->setSelStart(0);
        f->DeleteClick();   // nothing before the caret
        QCOMPARE(f->Text2->Text(), QByteArray("the"));
        // Enter guesses.
        QTest::keyClick(f->Text2->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f->game.FoundWordCount, 2);
        QCOMPARE(f->Label11->Caption(), QByteArray("2/6"));
        QCOMPARE(f->Label15->Caption(), QByteArray("Correct words: 2  /  Attempts: 1   (200%)"));
        QCOMPARE(f->Text2->Text(), QByteArray());
        QVERIFY(f->Text1->Text().startsWith("The  "));
        // A long guess shrinks the box's font below 20 points.
        f->Text2->setText(QByteArray(60, 'w'));
        QVERIFY(f->Text2->FontSize() < 20);
        f->Text2->setText("x");
        QCOMPARE(f->Text2->FontSize(), 20.0);
    }

    void wordGuessLookRunsByTicksAndHelpRestarts() {
        guessWords({"one", "two", "three"});
        auto* f = openGame<frmOneWordGuess>("frmOneWordGuess");
        QVERIFY(f);
        f->ClockClick(0);
        QVERIFY(f->Image6(0)->Visible());
        QVERIFY(f->Label13->Visible());
        QCOMPARE(f->Text1->Text(), f->game.solutionText());
        QVERIFY(f->Timer3->Enabled());
        for (int t = 0; t < 14; ++t) f->LookTick();
        QCOMPARE(f->Label13->Caption(), QByteArray("1"));
        f->LookTick();
        QVERIFY(!f->Label13->Visible());
        QVERIFY(!f->Timer3->Enabled());
        QCOMPARE(f->Text1->Text(), f->game.MaskedText);
        QCOMPARE(f->Label15->Caption(), QByteArray("Correct words: 0  /  Attempts: 5   (0%)"));
        // The help box during a look: the notice, then a fresh game.
        f->ClockClick(1);
        OwnBoxReplies::queue("Okay");
        OwnBoxReplies::queue("Okay");
        QPointer<Form> old(f);
        f->HelpClick();
        QCoreApplication::processEvents();
        auto* again = dynamic_cast<frmOneWordGuess*>(Forms::find("frmOneWordGuess"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(again->game.GuessCount, 0);
        QVERIFY(!again->Image6(1)->Visible());
    }

    void wordGuessBuyTurnsTheKeyGreen() {
        guessWords({"banana", "bread"});
        auto* g = openGame<frmOneWordGuess>("frmOneWordGuess");
        QVERIFY(g);
        g->BuyIconClick(0);
        QVERIFY(g->Image2(0)->Visible());
        QVERIFY(g->game.BuyLetterArmed);
        g->KeyClick(KeyGroup::Letter, 'a' - 'a');
        QCOMPARE(g->Keypad->state(KeyGroup::Letter, 0), KeyState::Bought);
        QCOMPARE(g->game.GivenLetters, 4);
        QVERIFY(!g->Text1->Text().contains("banana"));
        QCOMPARE(g->Text2->Text(), QByteArray());
        // A bought key still types.
        g->KeyClick(KeyGroup::Letter, 0);
        QCOMPARE(g->Text2->Text(), QByteArray("a"));
    }

    void dialogueGuessLaysOutLines() {
        guessDialogue({"Hello  there", "   "}, {"Fine, thanks."});
        auto* f = openGame<frmDialGuess>("frmDialGuess");
        QVERIFY(f && f->Visible());
        QCOMPARE(f->game.solutionText(), QByteArray("- Hello  there\r\n- Fine,  thanks.\r\n- "));
        f->Text2->setText("fine");
        f->GuessClick();
        QCOMPARE(f->Text1->SelStart(), int(QByteArray("- Hello  there\r\n- Fine,  ").size()));
        QVERIFY(f->Text1->FontSize() >= 18);
    }

    void anagramsPlayAWordToTheEnd() {
        basic::Random::seed(21);
        guessWords({"A", "house", "is", "big"});
        auto* f = openGame<frmOneWordAnag>("frmOneWordAnag");
        QVERIFY(f && f->Visible());
        QCOMPARE(f->Label11->Caption(), QByteArray("0/2"));
        f->TextClicked(4);   // inside "house"
        QCOMPARE(f->game.blockCount(), 5);
        QCOMPARE(f->blanklab->Caption(), QByteArray("_____"));
        for (int k = 0; k < 5; ++k) QVERIFY(f->blocklab(k) && f->blocklab(k)->Visible());
        // Blocks stand in one row, each after the one before.
        for (int k = 1; k < 5; ++k)
            QVERIFY(f->blocklab(k)->Left() > f->blocklab(k - 1)->Left() + f->blocklab(k - 1)->Width());
        const QByteArray word = "house";
        for (char ch : word) {
            for (int k = 0; k < 5; ++k)
                if (f->blocklab(k)->Visible() && f->game.blockCaptions[size_t(k)][1] == ch) {
                    f->BlockPressed(k);
                    break;
                }
        }
        QCOMPARE(f->Label11->Caption(), QByteArray("1/2"));
        QCOMPARE(f->Label12->Caption(), QByteArray("100%"));
        QVERIFY(f->Text1->Text().contains("house"));
        QCOMPARE(f->Text1->SelStart(), 4);
    }

    // The row of blocks centres on where the emptied Label2 stands: its
    // design box for the first word after loading, the middle of the form
    // after a relayout (also one at load in full screen), and the recorded
    // centre line once a word has been laid out.
    void anagramsRowCentre_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("fullScreen");     // FullScreen at load
        QTest::addColumn<double>("relayoutWidth"); // a relayout at this width before the word (0: none)
        QTest::addColumn<bool>("secondWord");      // the row of a second word
        for (const char* form : {"frmOneWordAnag", "frmDialAnag"}) {
            const QByteArray f(form);
            QTest::newRow(f + ", design size") << f << 0 << 0.0 << false;
            QTest::newRow(f + ", full screen at load") << f << 1 << 0.0 << false;
            QTest::newRow(f + ", wider window before the first word") << f << 0 << 24000.0 << false;
            QTest::newRow(f + ", wider window, second word") << f << 0 << 24000.0 << true;
        }
    }
    void anagramsRowCentre() {
        QFETCH(QByteArray, form);
        QFETCH(int, fullScreen);
        QFETCH(double, relayoutWidth);
        QFETCH(bool, secondWord);
        basic::Random::seed(5);
        guessWords({"My", "grandmother", "is", "here."});
        guessDialogue({"My grandmother is here."}, {"Hello!"});
        FullScreen = fullScreen;
        auto* f = openGame<AnagramForm>(form.constData());
        QVERIFY(f && f->Visible());
        if (relayoutWidth > 0) {
            f->Move(0, 0, relayoutWidth, relayoutWidth * 8714 / 12000);
            f->RelayoutForm();
        }
        const bool bigger = fullScreen || relayoutWidth > 0;
        QVERIFY(relayoutWidth == 0 || LayoutScale > 1.5);
        const int caret = int(f->Text1->Text().indexOf("My  ")) + 6;   // inside "grandmother"
        f->TextClicked(caret);
        if (secondWord) f->TextClicked(caret);
        QCOMPARE(f->game.blockCount(), 11);
        // The row begins half the blocks' own widths (gaps not counted)
        // left of the centre line.
        double widths = 0;
        for (int k = 0; k < 11; ++k) widths += f->blocklab(k)->Width();
        const double left = f->blocklab(0)->Left();
        QVERIFY(left >= 0 && f->blocklab(10)->Left() + f->blocklab(10)->Width() <= f->ScaleWidth());
        double centre = 5962.5;
        if (secondWord) centre = LayoutOffsetX + 5910 * LayoutScale;
        else if (bigger) centre = f->ScaleWidth() / 2 - 30;
        QVERIFY2(std::abs(left + widths / 2 - centre) <= 15,
                 QByteArray::number(left + widths / 2) + " against " + QByteArray::number(centre));
    }

    void anagramsOfA400LetterWordEnd() {
        basic::Random::seed(2);
        guessWords({QByteArray(400, 'a'), "end"});
        auto* f = openGame<frmOneWordAnag>("frmOneWordAnag");
        QVERIFY(f);
        f->TextClicked(2);
        QCOMPARE(f->game.blockCount(), 400);
        QCOMPARE(f->blocklab(0)->FontSize(), 1.0);
        QVERIFY(f->blanklab->FontSize() >= 1);
    }

    void spacedOutFitsAndPlays() {
        guessWords({"Hello,", "how", "are", "you?"});
        auto* f = openGame<frmSpacedOut>("frmSpacedOut");
        QVERIFY(f);
        QCOMPARE(f->Text1->Text(), QByteArray("Hellohowareyou"));
        QVERIFY(!f->Text1->FontBold());
        QVERIFY(f->Text1->FontSize() >= 18 && f->Text1->FontSize() <= 30);
        QCOMPARE(f->Label5->Caption(), QByteArray("0 out of 4"));
        f->PressAt(5);
        f->PressAt(2);
        QCOMPARE(f->Text1->Text(), QByteArray("Hello, howareyou"));
        QCOMPARE(f->Label5->Caption(), QByteArray("1 out of 4"));
        QCOMPARE(f->Label2->Caption(), QByteArray("50%"));
    }

    // A broken file's huge word: the game keeps its letters, and the text is
    // measured for its size as far as the box could show, not copied whole
    // for it; the size is the floor a long text gets.
    void spacedOutMeasuresWhatShowsOfAHugeWord() {
        const QByteArray huge(16'000'000, 'w');
        guessWords({"Hello,", huge, "you?"});
        auto* f = openGame<frmSpacedOut>("frmSpacedOut");
        QVERIFY(f);
        QCOMPARE(f->Text1->Text().size(), codepage::MostShownChars);   // the letters as far as the box shows
        QVERIFY(f->Text1->Text().startsWith("Hellowww"));
        QCOMPARE(f->Text1->FontSize(), 18.0);
        QVERIFY2(f->invislabel->Caption().size() <= 2 * codepage::MostShownChars,
                 qPrintable(QString::number(f->invislabel->Caption().size())));
        QCOMPARE(MixGapWords[2], huge);
    }

    // The text box of Click + Fill, Word Guess and Anagrams: the size the
    // fitting gives, measured on a label as wide as the text is shown, the
    // box moved down a third of the height the text leaves over, and every
    // line of a text that fits shown at load.
    void runningTextFits_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QList<QByteArray>>("linesA");   // empty: mix-and-gap words in linesB
        QTest::addColumn<QList<QByteArray>>("linesB");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("labelWidth");
        QTest::addColumn<double>("designTop");
        QTest::addColumn<double>("designHeight");
        const QList<QByteArray> shortA{"Excuse me, is this seat free?", "Thank you very much."};
        const QList<QByteArray> shortB{"Yes, please sit down."};
        QList<QByteArray> longA, longB;
        for (int i = 0; i < 7; ++i) {
            longA << "Could you tell me the way to the station, please? I think I am lost.";
            longB << "Of course: go straight on, turn left at the lights and it is on your right.";
        }
        QList<QByteArray> hill;
        for (const char* w : {"The", "house", "on", "the", "hill", "is", "big.|vbCrLf|", "It", "has", "a", "red",
                              "door", "and", "three", "windows."})
            hill << w;
        QList<QByteArray> many;
        for (int i = 0; i < 120; ++i) many << (i % 7 ? "word" : "longer,");
        QTest::newRow("Click + Fill, short dialogue") << QByteArray("frmDialClickFill") << shortA << shortB << 30.0
                                                      << 10935.0 - 255 << 1920.0 << 3480.0;
        QTest::newRow("Word Guess, short dialogue") << QByteArray("frmDialGuess") << shortA << shortB << 30.0
                                                    << 11055.0 - 255 << 1560.0 << 3855.0;
        QTest::newRow("Anagrams, short dialogue") << QByteArray("frmDialAnag") << shortA << shortB << 30.0
                                                  << 11055.0 - 255 << 1560.0 << 3855.0;
        const QList<QByteArray> cafeA{"Good morning! A coffee, please.", "Yes, a big one with milk.",
                                      "Thank you. Here is 5 euros.", "Have a nice day!"};
        const QList<QByteArray> cafeB{"Good morning. Small or big?", "Anything else?", "That is 4 euros 20."};
        QTest::newRow("Click + Fill, seven short lines") << QByteArray("frmDialClickFill") << cafeA << cafeB << 20.0
                                                         << 10935.0 - 255 << 1920.0 << 3480.0;
        QTest::newRow("Word Guess, seven short lines") << QByteArray("frmDialGuess") << cafeA << cafeB << 20.0
                                                       << 11055.0 - 255 << 1560.0 << 3855.0;
        QTest::newRow("Anagrams, seven short lines") << QByteArray("frmDialAnag") << cafeA << cafeB << 20.0
                                                     << 11055.0 - 255 << 1560.0 << 3855.0;
        QTest::newRow("Click + Fill, long dialogue") << QByteArray("frmDialClickFill") << longA << longB << 18.0
                                                     << 10935.0 - 255 << 1920.0 << 3480.0;
        QTest::newRow("Word Guess, long dialogue") << QByteArray("frmDialGuess") << longA << longB << 18.0
                                                   << 11055.0 - 255 << 1560.0 << 3855.0;
        QTest::newRow("Click + Fill, short text") << QByteArray("frmOneWord") << QList<QByteArray>() << hill << 22.0
                                                  << 10665.0 << 1920.0 << 3495.0;
        QTest::newRow("Word Guess, short text") << QByteArray("frmOneWordGuess") << QList<QByteArray>() << hill
                                                << 25.0 << 10665.0 << 1560.0 << 3855.0;
        QTest::newRow("Anagrams, short text") << QByteArray("frmOneWordAnag") << QList<QByteArray>() << hill << 25.0
                                              << 10785.0 << 1560.0 << 3855.0;
        QTest::newRow("Anagrams, 120 words, not below 18") << QByteArray("frmOneWordAnag") << QList<QByteArray>()
                                                          << many << 18.0 << 10785.0 << 1560.0 << 3855.0;
    }
    void runningTextFits() {
        QFETCH(QByteArray, form);
        QFETCH(QList<QByteArray>, linesA);
        QFETCH(QList<QByteArray>, linesB);
        QFETCH(double, size);
        QFETCH(double, labelWidth);
        QFETCH(double, designTop);
        QFETCH(double, designHeight);
        if (linesA.isEmpty()) guessWords(linesB);
        else guessDialogue(linesA, linesB);
        Forms::unload(form.constData());
        QCoreApplication::processEvents();
        Form* f = Forms::get(form.constData());
        QVERIFY(f);
        TextBox* text1 = nullptr;
        Label* measure = nullptr;
        if (auto* c = dynamic_cast<ClickFillForm*>(f)) text1 = c->Text1, measure = c->invislabel;
        if (auto* g = dynamic_cast<WordGuessForm*>(f)) text1 = g->Text1, measure = g->invislabel;
        if (auto* a = dynamic_cast<AnagramForm*>(f)) text1 = a->Text1, measure = a->invislabel;
        QVERIFY(text1 && measure);
        QCOMPARE(text1->FontSize(), size);
        QCOMPARE(measure->FontSize(), size);
        // The label wraps no wider than the box wraps its own lines.
        QPlainTextEdit* e = text1->plainEdit();
        QVERIFY(e && f->Visible());
        const double margin = e->document()->documentMargin();
        const double boxWrap = (e->viewport()->width() - 2 * margin) * 15;
        QCOMPARE(measure->Width(), std::min(labelWidth, boxWrap));
        // The box gives up half the height the text leaves over and moves
        // down by a third of it; a text taller than its box scrolls in it
        // where it stands.
        const double loss = designHeight - text1->Height();
        QVERIFY(loss >= 0);
        QCOMPARE(loss > 0, size > 18);
        QCOMPARE(text1->Top(), designTop + loss * 2 / 3);
        // What fits shows whole at load: the last line inside the box.
        if (size > 18) {
            QCOMPARE(e->verticalScrollBar()->value(), 0);
            QTextCursor end(e->document());
            end.movePosition(QTextCursor::End);
            QVERIFY2(e->cursorRect(end).bottom() < e->viewport()->height(),
                     QByteArray::number(e->cursorRect(end).bottom()) + " below "
                         + QByteArray::number(e->viewport()->height()));
        }
        Forms::unload(form.constData());
    }

    // Each dialogue line must fit the box on its own: a line of one long
    // word takes a size at which the word fits the box's width.
    void dialogueFitTakesEachLineOnItsOwn_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("Click + Fill") << QByteArray("frmDialClickFill");
        QTest::newRow("Word Guess") << QByteArray("frmDialGuess");
        QTest::newRow("Anagrams") << QByteArray("frmDialAnag");
    }
    void dialogueFitTakesEachLineOnItsOwn() {
        QFETCH(QByteArray, form);
        const QByteArray word = "Pneumonoultramicroscopicsilicovolcanoconiosis";
        guessDialogue({word}, {});
        Forms::unload(form.constData());
        QCoreApplication::processEvents();
        Form* f = Forms::get(form.constData());
        TextBox* text1 = nullptr;
        if (auto* c = dynamic_cast<ClickFillForm*>(f)) text1 = c->Text1;
        if (auto* g = dynamic_cast<WordGuessForm*>(f)) text1 = g->Text1;
        if (auto* a = dynamic_cast<AnagramForm*>(f)) text1 = a->Text1;
        QVERIFY(text1 && f->Visible());
        // The label keeps a word whole on one line, so only the line's own
        // fit brings the size down from the design's 30 points.
        QVERIFY2(text1->FontSize() < 30, QByteArray::number(text1->FontSize()));
        const double lineWidth = text1->Width() - 255;
        const double wide = textmetrics::textWidth(word, text1->fontSpec());
        QVERIFY2(wide <= lineWidth, QByteArray::number(text1->FontSize()) + " points: " + QByteArray::number(wide)
                                        + " in " + QByteArray::number(lineWidth));
        Forms::unload(form.constData());
    }

    // A dialogue line of very many lines (a field's own line feeds): the
    // text shows from its start at the size that line fits to (the floor of
    // a text of lines) in its box where it stands (it scrolls there), and
    // the measuring label lays out only the lines the box shows, not the
    // whole text at every size tried.
    void dialogueOfManyLinesIsMeasuredAsFarAsItShows_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("designTop");
        QTest::addColumn<double>("designHeight");
        for (int n : {20000, 200000}) {
            const QByteArray count = " of " + QByteArray::number(n) + " lines";
            QTest::newRow("Click + Fill, a line" + count) << QByteArray("frmDialClickFill") << n << 1920.0 << 3480.0;
            QTest::newRow("Word Guess, a line" + count) << QByteArray("frmDialGuess") << n << 1560.0 << 3855.0;
            QTest::newRow("Anagrams, a line" + count) << QByteArray("frmDialAnag") << n << 1560.0 << 3855.0;
        }
    }
    void dialogueOfManyLinesIsMeasuredAsFarAsItShows() {
        QFETCH(QByteArray, form);
        QFETCH(int, lines);
        QFETCH(double, designTop);
        QFETCH(double, designHeight);
        const QByteArray many = qltest::ManyLines(lines);
        guessDialogue({"Good morning!", many}, {"Hello."});
        Forms::unload(form.constData());
        QCoreApplication::processEvents();
        Form* f = Forms::get(form.constData());
        TextBox* text1 = nullptr;
        Label* measure = nullptr;
        if (auto* c = dynamic_cast<ClickFillForm*>(f)) text1 = c->Text1, measure = c->invislabel;
        if (auto* g = dynamic_cast<WordGuessForm*>(f)) text1 = g->Text1, measure = g->invislabel;
        if (auto* a = dynamic_cast<AnagramForm*>(f)) text1 = a->Text1, measure = a->invislabel;
        QVERIFY(text1 && measure && f->Visible());
        const double floor = ScreenLinesFloor(18);
        QCOMPARE(text1->FontSize(), floor);
        QCOMPARE(measure->FontSize(), floor);
        QCOMPARE(text1->Top(), designTop);
        QCOMPARE(text1->Height(), designHeight);
        QPlainTextEdit* e = text1->plainEdit();
        QVERIFY(e);
        QCOMPARE(e->verticalScrollBar()->value(), 0);
        // The label has laid out no more lines than the box shows and one.
        const double line = textmetrics::lineHeight(measure->qfont());
        QVERIFY2(measure->Height() <= text1->Height() + line,
                 QByteArray::number(measure->Height() / line) + " lines laid out");
        Forms::unload(form.constData());
    }

    // A press by the mouse: the box's own handling of the press and release
    // must not move the caret back into or before the text put back.
    void spacedOutCaretAfterMousePress_data() {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<QList<int>>("presses");   // caret of each press
        QTest::addColumn<int>("dx");               // pixels right of the boundary
        QTest::addColumn<int>("drag");             // pixels dragged before release
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("caret");
        const QList<QByteArray> she{"She", "said:", "\x93Go", "-", "now!\x94"};
        QTest::newRow("blank between letters") << she << QList<int>{3} << 0 << 0 << QByteArray("She saidGonow") << 4;
        QTest::newRow("pressed left of the boundary") << she << QList<int>{3} << -2 << 0 << QByteArray("She saidGonow") << 4;
        QTest::newRow("pressed right of the boundary") << she << QList<int>{3} << 2 << 0 << QByteArray("She saidGonow") << 4;
        QTest::newRow("after punctuation") << she << QList<int>{7} << 0 << 0 << QByteArray("Shesaid: \x93Gonow") << 10;
        QTest::newRow("two presses") << she << QList<int>{3, 8} << 0 << 0 << QByteArray("She said: \x93Gonow") << 11;
        QTest::newRow("blank with a dash") << she << QList<int>{9} << 0 << 0 << QByteArray("ShesaidGo - now") << 12;
        QTest::newRow("end of the text") << she << QList<int>{12} << 0 << 0 << QByteArray("ShesaidGonow!\x94") << 14;
        QTest::newRow("start of the text") << QList<QByteArray>{"\x93Hi", "you"} << QList<int>{0} << 0 << 0
                                           << QByteArray("\x93Hiyou") << 1;
        QTest::newRow("line break") << QList<QByteArray>{"cat|vbCrLf|", "dog"} << QList<int>{3} << 0 << 0
                                    << QByteArray("cat \r\ndog") << 6;
        QTest::newRow("press and drag") << she << QList<int>{3} << 0 << 40 << QByteArray("She saidGonow") << 4;
        QTest::newRow("same place again finds nothing") << she << QList<int>{3, 3} << 0 << 0
                                                        << QByteArray("She saidGonow") << 3;
    }
    void spacedOutCaretAfterMousePress() {
        QFETCH(QList<QByteArray>, words);
        QFETCH(QList<int>, presses);
        QFETCH(int, dx);
        QFETCH(int, drag);
        QFETCH(QByteArray, text);
        QFETCH(int, caret);
        guessWords(words);
        auto* f = openGame<frmSpacedOut>("frmSpacedOut");
        QVERIFY(f && f->Visible());
        QPlainTextEdit* e = f->Text1->plainEdit();
        QVERIFY(e);
        for (int c : presses) {
            QTextCursor at(e->document());
            at.setPosition(c - int(f->Text1->Text().left(c).count("\r\n")));
            const QPoint p = e->cursorRect(at).center() + QPoint(dx, 0);
            QTest::mousePress(e->viewport(), Qt::LeftButton, {}, p);
            if (drag) QTest::mouseMove(e->viewport(), p + QPoint(drag, 0));
            QTest::mouseRelease(e->viewport(), Qt::LeftButton, {}, p + QPoint(drag, 0));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        QCOMPARE(f->Text1->Text(), text);
        QCOMPARE(f->Text1->SelStart(), caret);
        QCOMPARE(f->Text1->SelLength(), 0);
    }

    void dialSpaceStacksFourteenRows() {
        QList<QByteArray> a, b;
        for (int i = 0; i < 7; ++i) {
            a << "Hello, how are you today, my dear friend?";
            b << "Fine!";
        }
        guessDialogue(a, b);
        auto* f = openGame<frmDialSpace>("frmDialSpace");
        QVERIFY(f && f->Visible());
        double bottom = 0, top = 1e9, lastTop = -1;
        for (const DialogueLineRef& ref : DialogueRunningOrder(7, 7)) {
            Label* mark = ref.speakerA ? f->Label6(ref.index) : f->Label7(ref.index);
            TextBox* box = ref.speakerA ? f->Text1(ref.index) : f->Text2(ref.index);
            QVERIFY(mark->Visible() && box->Visible());
            QVERIFY(mark->Top() > lastTop);     // A0, B0, A1, B1 ... down the panel
            lastTop = mark->Top();
            top = std::min(top, mark->Top());
            bottom = std::max(bottom, mark->Top() + mark->Height());
            QVERIFY(box->FontSize() <= 24 && box->FontSize() >= 1);
        }
        // The block is centred on the panel (it may stand out a little when
        // fourteen rows cannot shrink further).
        const double above = top - f->Label8->Top(), below = f->Label8->Top() + f->Label8->Height() - bottom;
        QVERIFY2(std::abs(above - below) <= 2, QByteArray::number(above - below).constData());
        QCOMPARE(f->Label5->Caption(), QByteArray("0 out of 63"));
        f->PressAt(true, 0, 5);
        QCOMPARE(f->Text1(0)->Text(), QByteArray("Hello, howareyoutodaymydearfriend"));
        QCOMPARE(f->Label5->Caption(), QByteArray("1 out of 63"));
        QCOMPARE(f->Label2->Caption(), QByteArray("100%"));
    }

    void dialSpaceHidesRowsWithoutLines() {
        guessDialogue({"Hi!", "Bye."}, {"Yes?"});
        auto* f = openGame<frmDialSpace>("frmDialSpace");
        QVERIFY(f);
        QVERIFY(f->Text1(1)->Visible());
        QVERIFY(!f->Text1(2)->Visible());
        QVERIFY(!f->Text2(1)->Visible() && !f->Label7(1)->Visible());
        // The block of three rows is centred in the panel.
        const double top = f->Label6(0)->Top();
        const double bottom = f->Label6(1)->Top() + f->Label6(1)->Height();
        QVERIFY(std::abs((top - f->Label8->Top()) - (f->Label8->Top() + f->Label8->Height() - bottom)) <= 2);
    }

    void findItDeclinesWithoutPairs() {
        guessDialogue({"Good morning!"}, {"Hello."});
        DialogueFindQuestions[1] = "Who greets?";
        DialogueFindAnswers[1] = "good morning";   // only the case differs
        Forms::get("frmDialFront2")->Show();
        QVERIFY(!LaunchWordGame("frmDialFindOutput", Forms::find("frmDialFront2")));
        QVERIFY(!Forms::find("frmDialFindOutput") || !Forms::find("frmDialFindOutput")->isLoaded());
        QVERIFY(Forms::find("frmDialFront2")->Visible());
        QCOMPARE(DialogueFindAnswers[1], QByteArray());
    }

    // A question of very many lines (a field's own line feeds), on either
    // form: its box's size is found measuring each different line once a
    // size, not the text again at every length, and it is the size the
    // text measured whole gives (the widest line of what the box shows).
    void findItQuestionOfManyLinesIsMeasuredOnce_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("lines");
        for (const char* form : {"frmFindOutput", "frmDialFindOutput"})
            for (int n : {20000, 200000})
                QTest::newRow(QByteArray(form) + ", " + QByteArray::number(n) + " lines") << QByteArray(form) << n;
    }
    void findItQuestionOfManyLinesIsMeasuredOnce() {
        QFETCH(QByteArray, form);
        QFETCH(int, lines);
        const QByteArray many = qltest::ManyLines(lines);
        const bool dial = form == "frmDialFindOutput";
        if (dial) {
            guessDialogue({"Good morning!"}, {"Hello."});
            DialogueFindQuestions[1] = many;
            DialogueFindAnswers[1] = "Hello.";
            DialogueFindKeepOrder = 1;
        } else {
            guessWords({"one", "two", "three"});
            MixGapFindQuestions[1] = many;
            MixGapFindAnswers[1] = "two";
            MixGapFindKeepOrder = 1;
        }
        const long long before = textmetrics::linesLaidOut();
        FindItForm* f = nullptr;
        if (dial) f = openGame<frmDialFindOutput>("frmDialFindOutput");
        else f = openGame<frmFindOutput>("frmFindOutput");
        QVERIFY(f && f->Visible());
        const long long laidOut = textmetrics::linesLaidOut() - before;
        QVERIFY2(laidOut < 2000, QByteArray::number(laidOut) + " lines laid out");
        QCOMPARE(f->txtQuestion(0)->Text(), many);
        // The text measured whole, at each size from 20 down (the slow way).
        TextMeasure& m = FontsMeasure();
        m.setBold(false);
        const double room = 0.8 * f->txtQuestion(0)->Width();
        double size = 20;
        for (; size > 10; --size) {
            m.setSize(size);
            if (!(m.width(many) > room)) break;
        }
        QCOMPARE(f->txtQuestion(0)->FontSize(), size);
        Forms::unload(form.constData());
    }

    // An instruction of several lines, or of one line too long for it, is
    // made smaller until its lines stand between the text and the rows, down
    // to 7 points and cut after a whole line, on either form: at design size,
    // at full screen (fitted again there, from its design size) and back, it
    // shows as many lines as that room holds at 7 points, over no other
    // control. One line stays as it always was, a line break before or after
    // it too.
    void findItInstructionStandsAboveTheRows_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("lines");
        const std::vector<qltest::InstructionRow> rows = qltest::InstructionRows();
        for (const char* form : {"frmFindOutput", "frmDialFindOutput"})
            for (int r = 0; r < int(rows.size()); ++r)
                QTest::addRow("%s, %s", form, rows[size_t(r)].name.constData()) << QByteArray(form) << r;
    }
    void findItInstructionStandsAboveTheRows() {
        QFETCH(QByteArray, form);
        QFETCH(int, lines);
        const qltest::InstructionRow row = qltest::InstructionRows()[size_t(lines)];
        const QByteArray instruction =
            qltest::InstructionOf(row, {"FIND", "THE", "ANSWER", "TO EACH", "QUESTION", "IN THE TEXT"});
        FindItForm* f = nullptr;
        if (form == "frmDialFindOutput") {
            guessDialogue({"Good morning!"}, {"Hello."});
            DialogueFindQuestions[1] = "Who answers?";
            DialogueFindAnswers[1] = "Hello.";
            DialogueFindInstruction = instruction;
            f = openGame<frmDialFindOutput>("frmDialFindOutput");
        } else {
            guessWords({"one", "two", "three"});
            MixGapFindQuestions[1] = "Which number?";
            MixGapFindAnswers[1] = "two";
            MixGapFindInstruction = instruction;
            f = openGame<frmFindOutput>("frmFindOutput");
        }
        QVERIFY(f && f->Visible());
        Label* l = f->lblInstruct;
        QVERIFY(l->Visible());
        QCOMPARE(l->Caption(), instruction);
        QVERIFY(!(f->Text1->Top() + f->Text1->Height() > l->Top()));
        qltest::InstructionSeenAtEverySize(f, l, row, 9.0, 330.0, [&] { return f->txtQuestion(0)->Top() - l->Top(); });
        Forms::unload(form.constData());
    }

    void findItPagesChecksAndFinishes() {
        QList<QByteArray> words;
        for (int i = 1; i <= 12; ++i) words << "word" + QByteArray::number(i) + ",";
        guessWords(words);
        for (int i = 1; i <= 12; ++i) {
            MixGapFindQuestions[size_t(i)] = "Question " + QByteArray::number(i);
            MixGapFindAnswers[size_t(i)] = "word" + QByteArray::number(i);
        }
        MixGapFindKeepOrder = 1;
        MixGapFindInstruction = "Find the words.";
        auto* f = openGame<frmFindOutput>("frmFindOutput");
        QVERIFY(f && f->Visible());
        f->FormLoading = false;
        QVERIFY(f->VScroll1->Visible());
        QCOMPARE(f->VScroll1->Max(), 12);
        QCOMPARE(f->VScroll1->LargeChange(), 5);
        QCOMPARE(f->Label1->Caption(), QByteArray("1 - 5 of 12"));
        QVERIFY(f->lblInstruct->Visible());
        QVERIFY(f->Text1->Top() + f->Text1->Height() <= f->lblInstruct->Top());
        // A few letters selected inside a word give the whole word.
        const QByteArray text = f->Text1->Text();
        for (int row = 0; row < 12; ++row) {
            const QByteArray w = "word" + QByteArray::number(row + 1) + ",";
            const int at = int(text.indexOf(w));
            QVERIFY(at >= 0);
            if (row >= 5 && row - f->game.PageOffset >= 5) f->ScrollTo(row + 1);
            f->MakeCurrent(row - f->game.PageOffset);
            f->SelectInText(at + 1, 2);
            QCOMPARE(f->txtAnswer(row - f->game.PageOffset)->Text(), w.chopped(1));
        }
        OwnBoxReplies::queue("Okay");
        f->CheckClick();
        QVERIFY(f->game.GameFinished);
        QCOMPARE(f->Label4(2)->Caption(), QByteArray("Score: 100%"));
        QCOMPARE(f->Label4(0)->Caption(), QByteArray("Attempts: 12"));
        // At the end no row stays chosen, also when the rows are scrolled.
        const auto allWhite = [f] {
            const QColor white = RGB(255, 255, 255);
            for (int k = 0; k < 5; ++k)
                if (f->txtQuestion(k)->BackColor() != white || f->txtAnswer(k)->BackColor() != white
                    || f->Label2(k)->ForeColor() != white)
                    return false;
            return true;
        };
        QVERIFY(allWhite());
        f->ScrollTo(9);
        QVERIFY(allWhite());
        // A row clicked afterwards is chosen again; the next Check clears it.
        f->MakeCurrent(2);
        QCOMPARE(f->txtAnswer(2)->BackColor(), RGB(255, 255, 0));
        OwnBoxReplies::queue("Okay");
        f->CheckClick();
        QVERIFY(allWhite());
        // After the end the text takes no more selections.
        f->SelectInText(0, 3);
        QCOMPARE(f->game.RowAnswers[0], QByteArray("word1"));
    }
};

QL_REGISTER_TEST(GuessGamesFormsTest)
#include "GuessGamesFormsTest.moc"
