/*
 * Checks ComputeOwnBoxGeometry, which turns one OwnBoxInput into one OwnBoxGeometry, all in twips.
 * The input gives measured prompt and title widths, a prompt height for any wrap width, an icon
 * flag, four captions, and the owner and screen rectangles. The output holds the form size, the
 * label, icon, field and button positions, and where the box is placed. Each row starts from the
 * msgInput defaults and changes a few inputs, so the expected numbers can be traced from those
 * defaults.
 */
#include "common/TestRegistry.h"
#include "shell/OwnBoxes.h"
#include <QTest>

namespace {

// A prompt 210 twips high a line, wrapped at a given width like text of
// `oneLine` twips on one line.
std::function<double(double)> wrappedPrompt(double oneLine, double lineHeight = 210) {
    // The height is a whole number of lines, ceil(oneLine / width) lines of lineHeight; 9000
    // wrapped at 7500 gives 2 lines, 420, and a width of 0 or less counts as one line.
    return [oneLine, lineHeight](double width) {
        if (width <= 0) return lineHeight;
        return std::ceil(oneLine / width) * lineHeight;
    };
}

// A message box on a 12000 by 8714 owner at (1680, 1403) on a 15360 by 11520 screen, whose prompt
// measures promptWidth on one line.
OwnBoxInput msgInput(double promptWidth, bool icon, std::array<QByteArray, 4> captions, double titleWidth = 600) {
    OwnBoxInput in;
    in.promptWidth = promptWidth;
    in.promptHeightAt = wrappedPrompt(promptWidth);
    in.titleWidth = titleWidth;
    in.icon = icon;
    in.captions = captions;
    in.ownerTop = 1403;
    in.ownerLeft = 1680;
    in.ownerWidth = 12000;
    in.ownerHeight = 8714;
    in.screenWidth = 15360;
    in.screenHeight = 11520;
    return in;
}

// A caption of one space is a blank: its button hides yet keeps its slot. An empty caption, tested
// below, takes no slot.
const std::array<QByteArray, 4> OkOnly{"OK", " ", " ", " "};
const std::array<QByteArray, 4> YesNo{"Yes", "No", " ", " "};
const std::array<QByteArray, 4> YesNoCancel{"Yes", "No", "Cancel", " "};
const std::array<QByteArray, 4> FourButtons{"A", "B", "C", "D"};

using Captions = std::array<QByteArray, 4>;

} // namespace

Q_DECLARE_METATYPE(OwnBoxInput)

// Widths, heights, button rows and placement of the own boxes.
class OwnBoxGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data() {
        QTest::addColumn<OwnBoxInput>("in");
        QTest::addColumn<double>("formWidth");
        QTest::addColumn<double>("labelLeft");
        QTest::addColumn<double>("labelWidth");
        QTest::addColumn<QList<double>>("buttonLefts");   // of the visible buttons

        // 3000 + 480 = 3480: the narrow box; one OK button at (4200 - 1200) / 2 - 30.
        QTest::newRow("short prompt") << msgInput(3000, false, OkOnly) << 4200.0 << 240.0 << 3000.0
                                      << QList<double>{1470};
        // 3600 + 480 = 4080 still gets the 4200 box.
        QTest::newRow("just narrow") << msgInput(3600, false, OkOnly) << 4200.0 << 240.0 << 3600.0
                                     << QList<double>{1470};
        // 720 + 480 + 5000 = 6200: as wide as the prompt needs.
        QTest::newRow("icon and medium prompt") << msgInput(5000, true, OkOnly) << 6220.0 << 960.0 << 5000.0
                                                << QList<double>{2480};
        // With an icon, the row above gives a 6220 form, a label at 960 and OK at (6220 - 1200) /
        // 2 - 30 = 2480. Without one, 5000 + 480 = 5480 gives a 5500 form with OK at (5500 - 1200)
        // / 2 - 30 = 2120.
        QTest::newRow("medium prompt") << msgInput(5000, false, OkOnly) << 5500.0 << 240.0 << 5000.0
                                       << QList<double>{2120};
        // 9000 + 480 passes 7500, so the form is 8000 and the prompt wraps at 7500; OK sits at
        // (8000 - 1200) / 2 - 30 = 3370.
        QTest::newRow("long prompt wraps at 7500") << msgInput(9000, false, OkOnly) << 8000.0 << 240.0 << 7500.0
                                                   << QList<double>{3370};
        // With the icon, the label starts at 960 and has only 6780 to wrap in.
        QTest::newRow("long prompt with icon") << msgInput(9000, true, OkOnly) << 8000.0 << 960.0 << 6780.0
                                               << QList<double>{3370};
        // 7020 + 480 = 7500 exactly already takes the 8000 form. For the long title below, the
        // label gets 8300 - 500 = 7800 and OK sits at (8300 - 1200) / 2 - 30 = 3520.
        QTest::newRow("x of exactly 7500") << msgInput(7020, false, OkOnly) << 8000.0 << 240.0 << 7500.0
                                           << QList<double>{3370};
        // 6000 x 1.3 + 500 = 8300, even for a one-word prompt.
        QTest::newRow("long title") << msgInput(400, false, OkOnly, 6000) << 8300.0 << 240.0 << 7800.0
                                    << QList<double>{3520};
        // Two buttons: group 2640 - 120 = 2520.
        QTest::newRow("yes no") << msgInput(3000, false, YesNo) << 4200.0 << 240.0 << 3000.0
                                << QList<double>{810, 2130};
        // Two buttons start at (4200 - 2520) / 2 - 30 = 810, then 2130, one 1320 step further.
        // Three make 3 x 1320 - 120 = 3840, so they start at (4200 - 3840) / 2 - 30 = 150, then
        // 1470 and 2790.
        QTest::newRow("yes no cancel") << msgInput(3000, false, YesNoCancel) << 4200.0 << 240.0 << 3000.0
                                       << QList<double>{150, 1470, 2790};
        // Four buttons (5160 with their gaps) widen the box to hold them.
        QTest::newRow("four buttons") << msgInput(3000, false, FourButtons) << 5400.0 << 240.0 << 3000.0
                                      << QList<double>{90, 1410, 2730, 4050};
    }
    void messageBox() {
        QFETCH(OwnBoxInput, in);
        QFETCH(double, formWidth);
        QFETCH(double, labelLeft);
        QFETCH(double, labelWidth);
        QFETCH(QList<double>, buttonLefts);
        const OwnBoxGeometry g = ComputeOwnBoxGeometry(in);
        QCOMPARE(g.formWidth, formWidth);
        // boxWidth is the same form width as a whole number.
        QCOMPARE(g.boxWidth, long(formWidth));
        QCOMPARE(g.labelLeft, labelLeft);
        QCOMPARE(g.labelWidth, labelWidth);
        QList<double> lefts;
        for (int k = 0; k < 4; ++k)
            if (g.buttonVisible[size_t(k)]) lefts << g.buttonLeft[size_t(k)];
        // Only the visible buttons' lefts are collected; with four buttons the form is 5160 + 240
        // = 5400 and the first sits at (5400 - 5160) / 2 - 30 = 90.
        QCOMPARE(lefts, buttonLefts);
        // The first button always shows; blank ones hide but keep their place.
        QVERIFY(g.buttonVisible[0]);
        for (int k = 1; k < 4; ++k) QCOMPARE(g.buttonVisible[size_t(k)], in.captions[size_t(k)] != " ");
    }

    void blankButtonsKeepTheirPlace() {
        const OwnBoxGeometry g = ComputeOwnBoxGeometry(msgInput(3000, false, YesNo));
        QVERIFY(g.buttonPlaced[2] && g.buttonPlaced[3]);
        // Yes and No sit at 810 and 2130, and the blank third slot steps on by 1320 to 3450.
        QCOMPARE(g.buttonLeft[2], 3450.0);
        // An empty caption (not a blank) takes no place.
        const OwnBoxGeometry e = ComputeOwnBoxGeometry(msgInput(3000, false, {"OK", "", "", ""}));
        QVERIFY(!e.buttonPlaced[1]);
        // OK alone sits at 1470, as with three blanks, so neither empty nor blank slots shift it.
        QCOMPARE(e.buttonLeft[0], 1470.0);
    }

    void heights_data() {
        QTest::addColumn<bool>("icon");
        QTest::addColumn<double>("promptHeight");
        QTest::addColumn<double>("labelTop");
        QTest::addColumn<double>("imageTop");
        QTest::addColumn<double>("buttonTop");
        // Without an icon the label starts at 240 and the buttons sit 240 below it: 240 + 210 +
        // 240 = 690.
        QTest::newRow("one line, no icon") << false << 210.0 << 240.0 << 240.0 << 690.0;
        // Both rounding rows land on a half, 690.5 and 691.5, and go to the even neighbour, 690
        // and 692.
        QTest::newRow("rounded bottom") << false << 210.5 << 240.0 << 240.0 << 690.0;
        QTest::newRow("rounded bottom up") << false << 211.5 << 240.0 << 240.0 << 692.0;
        // The icon counts as 480 high: a 210 label centres on it at 240 + (480 - 210) / 2 = 375,
        // with the buttons at 240 + 480 + 240 = 960.
        QTest::newRow("icon taller: label centred on it") << true << 210.0 << 375.0 << 240.0 << 960.0;
        // A 720 label puts the icon at 240 + (720 - 480) / 2 = 360 and the buttons at 240 + 720 +
        // 240 = 1200.
        QTest::newRow("label taller: icon centred on it") << true << 720.0 << 240.0 << 360.0 << 1200.0;
        QTest::newRow("equal heights") << true << 480.0 << 240.0 << 240.0 << 960.0;
    }
    void heights() {
        QFETCH(bool, icon);
        QFETCH(double, promptHeight);
        QFETCH(double, labelTop);
        QFETCH(double, imageTop);
        QFETCH(double, buttonTop);
        OwnBoxInput in = msgInput(3000, icon, OkOnly);
        in.promptHeightAt = [promptHeight](double) { return promptHeight; };
        const OwnBoxGeometry g = ComputeOwnBoxGeometry(in);
        QCOMPARE(g.labelTop, labelTop);
        QCOMPARE(g.imageTop, imageTop);
        QCOMPARE(g.buttonTop, buttonTop);
        // In every row the form ends 375 + 540 below the button top.
        QCOMPARE(g.formHeight, buttonTop + 375 + 540);
    }

    void wrapsAtTheChosenWidth() {
        // 9000 on one line wraps at 7500: two lines.
        const OwnBoxGeometry g = ComputeOwnBoxGeometry(msgInput(9000, false, OkOnly));
        QCOMPARE(g.labelHeight, 420.0);
        QCOMPARE(g.buttonTop, 240 + 420 + 240.0);
    }

    void placement_data() {
        QTest::addColumn<int>("fullScreen");
        QTest::addColumn<long>("ownerLeft");
        QTest::addColumn<long>("ownerTop");
        QTest::addColumn<bool>("onScreen");
        // On the owner, 1680 + (12000 - 4200) / 2 = 5580 keeps the box on the screen.
        QTest::newRow("on the owner") << 0 << 1680L << 1403L << false;
        // 12000 + 3900 = 15900 would pass the 15360 screen edge, so the box is centred on the
        // screen instead.
        QTest::newRow("owner at the far right") << 0 << 12000L << 1403L << true;
        // The 1605-high box would sit at -8000 + 3554.5, above the screen; below, 9000 + 3554.5 +
        // 1605 passes 11520. In both cases it is centred on the screen.
        QTest::newRow("owner above the screen") << 0 << 1680L << -8000L << true;
        QTest::newRow("owner below the screen") << 0 << 1680L << 9000L << true;
        // Full screen centres the box on the screen even where the owner would have held it.
        QTest::newRow("full screen") << 1 << 1680L << 1403L << true;
    }
    void placement() {
        QFETCH(int, fullScreen);
        QFETCH(long, ownerLeft);
        QFETCH(long, ownerTop);
        QFETCH(bool, onScreen);
        OwnBoxInput in = msgInput(3000, false, OkOnly);
        in.fullScreen = fullScreen;
        in.ownerLeft = ownerLeft;
        in.ownerTop = ownerTop;
        const OwnBoxGeometry g = ComputeOwnBoxGeometry(in);
        QCOMPARE(g.centredOnScreen, onScreen);
        if (onScreen) {
            QCOMPARE(g.formLeft, (15360 - 4200) / 2.0);
            QCOMPARE(g.formTop, (11520 - g.formHeight) / 2);
        } else {
            QCOMPARE(g.formLeft, ownerLeft + (12000 - 4200) / 2.0);
            QCOMPARE(g.formTop, ownerTop + (8714 - g.formHeight) / 2);
        }
    }

    void inputBox_data() {
        QTest::addColumn<double>("promptWidth");
        QTest::addColumn<double>("titleWidth");
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<double>("formWidth");
        QTest::addColumn<QList<double>>("buttonLefts");
        // Keeps its design width for a short prompt; buttons centred on it.
        QTest::newRow("short prompt") << 3000.0 << 600.0 << Captions{"OK", "Cancel", " ", " "}
                                      << 4080.0 << QList<double>{780, 2100};
        // Unlike the message box, these buttons centre with no 30 offset: (4080 - 1200) / 2 =
        // 1440, and the pair above starts at (4080 - 2520) / 2 = 780.
        QTest::newRow("one button") << 3000.0 << 600.0 << OkOnly << 4080.0 << QList<double>{1440};
        // 5000 + 480 widens the form to 5500, as for the message box, with OK at (5500 - 1200) / 2
        // = 2150.
        QTest::newRow("medium prompt") << 5000.0 << 600.0 << OkOnly << 5500.0 << QList<double>{2150};
        // The title is compared with the width itself.
        QTest::newRow("long title") << 3000.0 << 3000.0 << OkOnly << 4400.0 << QList<double>{1600};
        // (5400 - 5160) / 2 = 120, then steps of 1320.
        QTest::newRow("four buttons") << 3000.0 << 600.0 << FourButtons << 5400.0
                                      << QList<double>{120, 1440, 2760, 4080};
    }
    void inputBox() {
        QFETCH(double, promptWidth);
        QFETCH(double, titleWidth);
        QFETCH(Captions, captions);
        QFETCH(double, formWidth);
        QFETCH(QList<double>, buttonLefts);
        OwnBoxInput in = msgInput(promptWidth, false, captions, titleWidth);
        in.inputBox = true;
        const OwnBoxGeometry g = ComputeOwnBoxGeometry(in);
        QCOMPARE(g.formWidth, formWidth);
        QList<double> lefts;
        for (int k = 0; k < 4; ++k)
            if (g.buttonVisible[size_t(k)]) lefts << g.buttonLeft[size_t(k)];
        QCOMPARE(lefts, buttonLefts);
        // Field below the prompt, buttons below the field.
        QCOMPARE(g.fieldLeft, 240.0);
        QCOMPARE(g.fieldWidth, formWidth - 480);
        QCOMPARE(g.fieldTop, 240 + 210 + 240.0);
        QCOMPARE(g.buttonTop, 240 + 210 + 375 + 480.0);
        QCOMPARE(g.formHeight, g.buttonTop + 375 + 540);
        // The same owner that keeps a message box on itself leaves this box centred on the screen.
        QVERIFY(g.centredOnScreen);
        QCOMPARE(g.formLeft, (15360 - formWidth) / 2);
    }
};
QL_REGISTER_TEST(OwnBoxGeometryTest)
#include "OwnBoxGeometryTest.moc"
