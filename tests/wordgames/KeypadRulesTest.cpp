/*
 * Checks the on-screen keypad rules of the word games: how many accent keys can be clicked in each
 * charset, which accent keys lie covered under another, where letter, digit and accent keys sit,
 * which lower- and upper-case bytes a key press gives, how keyboard codes map to keypad keys, and
 * which face and shadow colours mark a key's group and state. Each slot calls the free KeypadRules
 * functions directly, with charset 0 for the Western layout and 238 for the Polish one, so no form
 * or shared state takes part.
 */
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/Colors.h"
#include "wordgames/KeypadRules.h"
#include <QTest>

using namespace wordgames;

class KeypadRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Charset 0 has 31 clickable accents and 238 has 14; indices 17, 24 and 31 lie under the key
    // after them, so the row count below leaves them out.
    void clickableAccentsWesternAndPolish() {
        QCOMPARE(ClickableAccentCount(0), 31);
        QCOMPARE(ClickableAccentCount(238), 14);
        // ð, ÷ and þ lie under ñ, ø and ÿ.
        for (int covered : {17, 24, 31}) QVERIFY(AccentKeyCovered(covered, 0));
        for (int top : {18, 25, 32, 33, 0}) QVERIFY(!AccentKeyCovered(top, 0));
        // Ten in each Western row plus ß.
        int perRow[3] = {0, 0, 0};
        // Index 0 is skipped; every other uncovered key is sorted by its top (6480 first row, 6960
        // second, anything else third), and each row must come to ten.
        for (int i = 1; i < AccentKeyCount; ++i)
            if (!AccentKeyCovered(i, 0)) ++perRow[AccentKeyPlace(i, 0).top == 6480 ? 0 : AccentKeyPlace(i, 0).top == 6960 ? 1 : 2];
        QCOMPARE(perRow[0], 10);
        QCOMPARE(perRow[1], 10);
        QCOMPARE(perRow[2], 10);
        // Key 0 is checked on its own: it sits in the third row at top 7440, left 4988.
        QCOMPARE(AccentKeyPlace(0, 0).left, 4988.0);
        QCOMPARE(AccentKeyPlace(0, 0).top, 7440.0);
    }

    // In charset 238, keys 1 to 9 fill the first row and 10 to 14 the third, each 495 right of the
    // one before; key 12, for example, sits at 188 + 495 × 2 = 1178.
    void polishLayout() {
        // ą .. ż in the first row, ä ë ö ü ß in the third, 495 apart from the block's left.
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(AccentKeyPlace(i, 238).top, 6480.0);
            QCOMPARE(AccentKeyPlace(i, 238).left, 188.0 + 495 * (i - 1));
        }
        for (int i = 10; i <= 14; ++i) {
            QCOMPARE(AccentKeyPlace(i, 238).top, 7440.0);
            QCOMPARE(AccentKeyPlace(i, 238).left, 188.0 + 495 * (i - 10));
        }
        // Captions are single bytes in the charset's code page, compared as unsigned so values
        // above 127 do not turn negative.
        QCOMPARE(uchar(AccentKeyCaption(1, 238)[0]), uchar(185));
        QCOMPARE(uchar(AccentKeyCaption(14, 238)[0]), uchar(223));
        // s .. z start under a and j.
        QCOMPARE(LetterKeyPlace(18, 238).left, 4988.0);
        QCOMPARE(LetterKeyPlace(18, 0).left, 5468.0);
        QCOMPARE(LetterKeyPlace(25, 238).left, LetterKeyPlace(16, 238).left);
        QCOMPARE(DigitKeyPlace(9).left, 11228.0);
        QCOMPARE(DigitKeyPlace(9).top, 6960.0);
    }

    // Each row gives a group, a charset, the caption byte and the lower and upper bytes a press
    // should yield; letters pair by case, a digit gives the same byte twice, and sharp s is its
    // own capital.
    void partners_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("caption");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("C");
        const int A = int(KeyGroup::Accent), L = int(KeyGroup::Letter), D = int(KeyGroup::Digit);
        QTest::newRow("letter a") << L << 0 << int('a') << int('a') << int('A');
        QTest::newRow("digit 7") << D << 0 << int('7') << int('7') << int('7');
        QTest::newRow("e acute") << A << 0 << 233 << 233 << 201;
        QTest::newRow("y diaeresis") << A << 0 << 255 << 255 << 159;
        QTest::newRow("sharp s stays") << A << 0 << 223 << 223 << 223;
        QTest::newRow("a ogonek") << A << 238 << 185 << 185 << 165;
        QTest::newRow("l stroke") << A << 238 << 179 << 179 << 163;
        QTest::newRow("z acute") << A << 238 << 159 << 159 << 143;
        QTest::newRow("z dot") << A << 238 << 191 << 191 << 175;
        QTest::newRow("s acute") << A << 238 << 156 << 156 << 140;
    }
    void partners() {
        QFETCH(int, group);
        QFETCH(int, charset);
        QFETCH(int, caption);
        QFETCH(int, c);
        QFETCH(int, C);
        // PressOfKey takes the key's caption text, so the caption byte is wrapped in a one-byte
        // QByteArray.
        const KeyPress p = PressOfKey(KeyGroup(group), QByteArray(1, char(caption)), charset);
        QCOMPARE(uchar(p.c[0]), uchar(c));
        QCOMPARE(uchar(p.C[0]), uchar(C));
    }

    // Letter codes count from 65 ('A' gives 0, 'Z' gives 25); both the top-row code 55 and the
    // keypad code 103 land on digit 7, while 107, 32, 112 and 37 map to no key.
    void keyCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("index");
        QTest::newRow("A") << 65 << true << int(KeyGroup::Letter) << 0;
        QTest::newRow("Z") << 90 << true << int(KeyGroup::Letter) << 25;
        QTest::newRow("0") << 48 << true << int(KeyGroup::Digit) << 0;
        QTest::newRow("keypad 7") << 103 << true << int(KeyGroup::Digit) << 7;
        QTest::newRow("digit 7") << 55 << true << int(KeyGroup::Digit) << 7;
        QTest::newRow("keypad plus") << 107 << false << 0 << 0;
        QTest::newRow("space") << 32 << false << 0 << 0;
        QTest::newRow("F1") << 112 << false << 0 << 0;
        QTest::newRow("left arrow") << 37 << false << 0 << 0;
    }
    void keyCodes() {
        QFETCH(int, code);
        QFETCH(bool, valid);
        QFETCH(int, group);
        QFETCH(int, index);
        const KeyRef k = KeypadKeyOfKeyCode(code);
        QCOMPARE(k.valid, valid);
        // Group and index mean something only for a valid key, so an invalid one stops here.
        if (!valid) return;
        QCOMPARE(int(k.group), group);
        QCOMPARE(k.index, index);
    }

    // Colours are compared as packed longs; the extra true argument turns an accent key's free
    // face from 0xFFC0FF into 0x80FFFF.
    void coloursByGroupAndState() {
        QCOMPARE(ColorToLong(KeyColoursOf(KeyGroup::Letter, KeyState::Free).face), 0xFFFFFFL);
        QCOMPARE(ColorToLong(KeyColoursOf(KeyGroup::Digit, KeyState::Free).shadow), 0xBB6C6CL);
        QCOMPARE(ColorToLong(KeyColoursOf(KeyGroup::Accent, KeyState::Free).face), 0xFFC0FFL);
        QCOMPARE(ColorToLong(KeyColoursOf(KeyGroup::Accent, KeyState::Free, true).face), 0x80FFFFL);
        QCOMPARE(ColorToLong(KeyColoursOf(KeyGroup::Digit, KeyState::Blocked).face), 0xFFL);
        QCOMPARE(ColorToLong(KeyColoursOf(KeyGroup::Accent, KeyState::Bought).shadow), 0x8000L);
        // KeyStateOfFace must undo KeyColoursOf: reading back each state's digit face gives that
        // same state, so the three faces have to differ.
        for (KeyState s : {KeyState::Free, KeyState::Blocked, KeyState::Bought})
            QCOMPARE(KeyStateOfFace(KeyColoursOf(KeyGroup::Digit, s).face), s);
    }
};

// Registers the class with the shared test runner; the moc include below supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QL_REGISTER_TEST(KeypadRulesTest)
#include "KeypadRulesTest.moc"
