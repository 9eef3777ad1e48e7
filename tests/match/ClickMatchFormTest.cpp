#include "common/LinesSeen.h"
#include "common/LayoutCheck.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/TempDir.h"
#include "match/frmNewPicOut.h"
#include "match/frmPicSoundOut.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <set>

using namespace clickmatch;

namespace {
using qltest::FrontStub;

void ensureTexts() {
    qltest::placeholderTexts({102, 106, 107, 186, 189, 195, 268, 341}, {80, 284, 362, 444, -173, -183});
}
} // namespace

class ClickMatchFormTest : public QObject {
    Q_OBJECT
    qltest::TempDir dir_;
    QList<QByteArray> pictures_;

    void fill(int n, bool sharedPicture = false) {
        ResetMatchState();
        ItemCount = n;
        ItemsInPlay = std::min(n, 16);
        EnsureEntries(AnswerItems, size_t(n));
        EnsureEntries(PicturePaths, size_t(n));
        EnsureEntries(PicSoundPicturePaths, size_t(n));
        EnsureEntries(PicSoundSoundPaths, size_t(n));
        for (int i = 0; i < n; ++i) {
            AnswerItems.set(size_t(i), "word " + QByteArray::number(i));
            PicturePaths[size_t(i)] = pictures_[i % pictures_.size()];
            PicSoundPicturePaths[size_t(i)] = sharedPicture && i < 2 ? pictures_[0] : pictures_[i % pictures_.size()];
            PicSoundSoundPaths[size_t(i)] = "/nowhere/s" + QByteArray::number(i) + ".wav";
        }
        MatchInstruction = "Match them.";
        PicSoundInstruction = "Listen and match.";
    }
    template <class F> F* open(const char* name) {
        Forms::unload(name);
        QCoreApplication::processEvents();
        return dynamic_cast<F*>(Forms::get(name));
    }
    // The text row that shows the answer of picture i.
    static int rowFor(frmNewPicOut* f, int i) {
        for (int j = 0; j < f->PairCount; ++j)
            if (f->PairOfRow[size_t(j)] == f->PairOfPicture[size_t(i)]) return j;
        return -1;
    }
    static int placeFor(frmPicSoundOut* f, int sound) {
        for (int k = 0; k < f->PairCount; ++k)
            if (f->SoundAtPlace[size_t(k)] == sound) return k;
        return -1;
    }

private slots:
    void initTestCase() {
        ensureTexts();
        for (int i = 0; i < 16; ++i) {
            QPixmap p(40, 40);
            p.fill(QColor::fromHsv(i * 22, 200, 220));
            const QString path = dir_.filePath(QStringLiteral("p%1.png").arg(i));
            QVERIFY(p.save(path));
            pictures_ << path.toLocal8Bit();
        }
        Forms::registerType("frmNewPicOut", [] { return new frmNewPicOut; });
        Forms::registerType("frmPicSoundOut", [] { return new frmPicSoundOut; });
        qltest::registerFrontStubs({"frmPicFront", "frmPSFront"});
    }
    void init() {
        qltest::freshForm();
    }
    void cleanup() {
        for (const char* n : {"frmNewPicOut", "frmPicSoundOut", "frmPicFront", "frmPSFront"}) Forms::unload(n);
        QCoreApplication::processEvents();
    }

    void pictureGridAndTextColumn_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("7") << 7;
        QTest::newRow("12") << 12;
        QTest::newRow("16") << 16;
    }
    void pictureGridAndTextColumn() {
        QFETCH(int, n);
        fill(n);
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Visible());   // it shows itself
        QCOMPARE(f->PairCount, n);
        const std::vector<Box> frames = picFrames(n);
        const std::vector<TextRowPlace> rows = textRows(n);
        std::set<int> pairs(f->PairOfPicture.begin(), f->PairOfPicture.end());
        QCOMPARE(int(pairs.size()), n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(f->Label1(i)->Left(), frames[size_t(i)].left);
            QCOMPARE(f->Label1(i)->Top(), frames[size_t(i)].top);
            QCOMPARE(f->Image1(i)->Left(), frames[size_t(i)].left + 120);
            QCOMPARE(f->Image1(i)->Width(), frames[size_t(i)].width - 240);
            QCOMPARE(f->Label3(i)->Caption(), QByteArray(1, char('A' + i)));
            QCOMPARE(f->Shape1(i)->Top(), rows[size_t(i)].bar.top);
            QCOMPARE(f->CoverLabel2(i)->Left(), rows[size_t(i)].cover.left);
            // every text row shows the answer of one picture's pair
            QVERIFY(rowFor(f, i) >= 0);
            QCOMPARE(f->Label2(rowFor(f, i))->Caption(), AnswerItems[size_t(f->PairOfPicture[size_t(i)])]);
            // texts stand on their bars
            const double mid = f->Label2(i)->Top() + f->Label2(i)->Height() / 2;
            QVERIFY(qAbs(mid - (f->Shape1(i)->Top() + f->Shape1(i)->Height() / 2)) <= 1);
        }
        for (int i = n; i < 16; ++i) QVERIFY(!f->Image1(i)->Visible() && !f->Shape1(i)->Visible());
        QCOMPARE(f->Label4->Caption(), LabelText(107) + ": 0");
        QCOMPARE(f->cmdless->Visible(), n >= 9);
    }

    void pairingInEitherOrder() {
        fill(4);
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f);
        const QColor hl = f->HighlightColour();
        // picture first: its frame shows; another picture moves the selection
        f->PictureClick(0);
        QCOMPARE(f->Label1(0)->BackStyle(), 1);
        f->PictureClick(1);
        QCOMPARE(f->Label1(0)->BackStyle(), 0);
        QCOMPARE(f->Label1(1)->BackStyle(), 1);
        // a wrong text: nothing stays selected or marked
        const int wrong = rowFor(f, 0);
        f->TextClick(wrong);
        QCOMPARE(f->Label1(1)->BackStyle(), 0);
        QCOMPARE(f->Shape1(wrong)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->Label2(wrong)->ForeColor(), RGB(64, 64, 64));
        QCOMPARE(f->pairing().found(), 0);
        // text first, then its picture
        const int row = rowFor(f, 2);
        f->TextClick(row);
        QCOMPARE(f->Shape1(row)->BackColor(), hl);
        QCOMPARE(f->Label2(row)->ForeColor(), RGB(255, 255, 255));
        f->PictureClick(2);
        QCOMPARE(f->pairing().found(), 1);
        QCOMPARE(f->Label4->Caption(), LabelText(107) + ": 1");
        QVERIFY(!f->Shape1(row)->Visible());
        QCOMPARE(f->Label2(row)->ForeColor(), hl);
        // the mark: white frame in the picture's old box, the row's number on the tag
        QCOMPARE(f->Label3(2)->Caption(), QByteArray::number(row + 1));
        QCOMPARE(f->Label1(2)->BackColor(), RGB(255, 255, 255));
        QVERIFY(!f->Image1(2)->Enabled());
        QCOMPARE(f->Image1(2)->Left(), f->Label1(2)->Left() + 60);
        QCOMPARE(GetTagLeft(f->Image1(2)->Tag), long(f->Image1(2)->Left()));
        // matched picture and row are closed
        f->PictureClick(2);
        QCOMPARE(f->pairing().selectedPicture(), -1);
        f->TextClick(row);
        QCOMPARE(f->pairing().selectedRow(), -1);
        // the rest; at the end every text turns white
        for (int i : {0, 1, 3}) {
            f->PictureClick(i);
            f->TextClick(rowFor(f, i));
        }
        QVERIFY(f->pairing().complete());
        for (int j = 0; j < 4; ++j) QCOMPARE(f->Label2(j)->ForeColor(), RGB(255, 255, 255));
    }

    // A picture file whose answers differ by a trailing space: the row
    // "tree " is no pair for the picture whose answer is "tree".
    void answersDifferingByASpaceAreDifferentPairs() {
        fill(2);
        AnswerItems.set(0, "tree");
        AnswerItems.set(1, "tree ");
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f && f->PairCount == 2);
        // the picture of pair k by its file, a row by its text
        auto pictureOf = [&](int k) {
            for (int i = 0; i < 2; ++i)
                if (f->Image1(i)->pictureFile().toLocal8Bit() == PicturePaths[size_t(k)]) return i;
            return -1;
        };
        auto rowShowing = [&](const QByteArray& text) {
            for (int j = 0; j < 2; ++j)
                if (f->Label2(j)->Caption() == text) return j;
            return -1;
        };
        const int tree = pictureOf(0), treeSpace = pictureOf(1);
        QVERIFY(tree >= 0 && treeSpace >= 0 && tree != treeSpace);
        QVERIFY(rowShowing("tree") >= 0 && rowShowing("tree ") >= 0);
        f->PictureClick(tree);
        f->TextClick(rowShowing("tree "));
        QCOMPARE(f->pairing().found(), 0);
        f->TextClick(rowShowing("tree "));
        f->PictureClick(tree);
        QCOMPARE(f->pairing().found(), 0);
        f->PictureClick(tree);
        f->TextClick(rowShowing("tree"));
        QCOMPARE(f->pairing().found(), 1);
        f->TextClick(rowShowing("tree "));
        f->PictureClick(treeSpace);
        QVERIFY(f->pairing().complete());
    }

    void marksSurviveFullScreen() {
        fill(6);
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f);
        f->PictureClick(3);
        f->TextClick(rowFor(f, 3));
        f->FullScreenToggle();
        const double s = LayoutScale;
        QVERIFY(s > 0 && FullScreen == 1);
        // the white border scales with the form
        QVERIFY(qAbs(f->Image1(3)->Left() - f->Label1(3)->Left() - 60 * s) <= 2);
        QVERIFY(!f->Shape1(rowFor(f, 3))->Visible());
        QCOMPARE(f->Label3(3)->Caption(), QByteArray::number(rowFor(f, 3) + 1));
        // bars are whole multiples of 15 twips, the texts centred on them
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(std::fmod(f->Shape1(i)->Height(), 15.0), 0.0);
            const double mid = f->Label2(i)->Top() + f->Label2(i)->Height() / 2;
            QVERIFY(qAbs(mid - (f->Shape1(i)->Top() + f->Shape1(i)->Height() / 2)) <= 1);
        }
        f->FullScreenToggle();
        QCOMPARE(LayoutScale, 1.0);
        QCOMPARE(f->Image1(3)->Left(), f->Label1(3)->Left() + 60);
    }

    void hidingTheTexts() {
        fill(3);
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f);
        f->PictureClick(0);
        f->TextClick(rowFor(f, 0));
        f->HideStuffImage_Click();
        for (int j = 0; j < 3; ++j) QVERIFY(!f->Label2(j)->Visible() && !f->CoverLabel2(j)->Visible());
        // hidden texts cannot be clicked; pictures still can
        f->TextClick(rowFor(f, 1));
        QCOMPARE(f->pairing().selectedRow(), -1);
        f->PictureClick(1);
        QCOMPARE(f->pairing().selectedPicture(), 1);
        f->ShowStuffImage_Click();
        QVERIFY(!f->Shape1(rowFor(f, 0))->Visible());   // matched: no bar
        QVERIFY(f->Shape1(rowFor(f, 1))->Visible());
        QVERIFY(f->Label2(rowFor(f, 0))->Visible());
    }

    void itemButtons() {
        fill(20);
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f);
        QCOMPARE(f->PairCount, 16);
        QVERIFY(f->cmdless->Visible());
        QCOMPARE(f->NoOfItemsLabel->Caption(), QByteArray("16 / 20"));
        f->cmdmore->fireClick();   // at 16: nothing
        QCOMPARE(ItemsInPlay, 16);
        f->cmdless->fireClick();
        QCoreApplication::processEvents();
        QCOMPARE(ItemsInPlay, 15);
        auto* again = dynamic_cast<frmNewPicOut*>(Forms::find("frmNewPicOut"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(again->PairCount, 15);
    }

    void soundSquaresAndPictures_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("2") << 2;
        QTest::newRow("7") << 7;
        QTest::newRow("16") << 16;
    }
    void soundSquaresAndPictures() {
        QFETCH(int, n);
        fill(n);
        auto* f = open<frmPicSoundOut>("frmPicSoundOut");
        QVERIFY(f && f->isLoaded());
        QVERIFY(!f->Visible());   // the front shows it
        const PicSoundPlaces places = picSoundPlaces(n, f->ScaleWidth());
        for (int i = 0; i < n; ++i) {
            QCOMPARE(f->ShapeLabel1(i)->Left(), places.squares[size_t(i)].left);
            QCOMPARE(f->ShapeLabel1(i)->Top(), places.squares[size_t(i)].top);
            QCOMPARE(f->CoverLabel1(i)->Width(), places.squares[size_t(i)].width);
            QCOMPARE(f->Label2(i)->Left(), places.frames[size_t(i)].left);
            QCOMPARE(f->Label1(i)->Caption(), QByteArray::number(i + 1));
            QCOMPARE(f->Label3(i)->Caption(), QByteArray(1, char('A' + i)));
        }
        std::set<int> placed(f->SoundAtPlace.begin(), f->SoundAtPlace.end());
        QCOMPARE(int(placed.size()), n);
        QCOMPARE(f->Label4->Left(), f->Label1(0)->Left());
    }

    void soundThenPicture() {
        fill(4);
        auto* f = open<frmPicSoundOut>("frmPicSoundOut");
        QVERIFY(f);
        const QColor form = f->BackColor();
        f->PictureClick(0);   // no sound selected
        QVERIFY(f->Image1(0)->Enabled());
        f->SoundClick(1);
        QCOMPARE(f->ShapeLabel1(1)->BackColor(), RGB(255, 255, 0));
        QCOMPARE(f->Label1(1)->ForeColor(), RGB(64, 64, 64));
        QCOMPARE(f->MediaPlayer1->FileName(), PicSoundSoundPaths[size_t(f->PairOfSound[1])]);
        f->SoundClick(2);
        QCOMPARE(f->ShapeLabel1(1)->BackColor(), form);
        // a wrong picture: the square goes back, nothing is marked
        const int wrongPlace = placeFor(f, 3);
        f->PictureClick(wrongPlace);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), form);
        QCOMPARE(f->pairing().selectedSound(), -1);
        QVERIFY(f->Image1(wrongPlace)->Enabled());
        // the right picture
        f->SoundClick(2);
        const int k = placeFor(f, 2);
        f->PictureClick(k);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->Label3(k)->Caption(), QByteArray("3"));
        QCOMPARE(f->Label3(k)->ForeColor(), RGB(64, 64, 64));
        QVERIFY(!f->Image1(k)->Enabled());
        // a matched sound plays again and stays white
        f->SoundClick(2);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->pairing().selectedSound(), 2);
        for (int s : {0, 1, 3}) {
            f->SoundClick(s);
            f->PictureClick(placeFor(f, s));
        }
        QVERIFY(f->pairing().complete());
        for (int s = 0; s < 4; ++s) QCOMPARE(f->ShapeLabel1(s)->BackColor(), RGB(255, 255, 255));
    }

    void soundFormFullScreen() {
        fill(9);
        auto* f = open<frmPicSoundOut>("frmPicSoundOut");
        QVERIFY(f);
        f->Show();
        f->SoundClick(4);
        const int k = placeFor(f, 4);
        f->PictureClick(k);
        f->FullScreenToggle();
        const double s = LayoutScale;
        QVERIFY(FullScreen == 1 && s > 0);
        QVERIFY(qAbs(f->Image1(k)->Left() - f->Label2(k)->Left() - 60 * s) <= 2);
        QCOMPARE(f->Label3(k)->Caption(), QByteArray("5"));
        QVERIFY(qAbs(f->ShapeLabel1(0)->Width() - f->CoverLabel1(0)->Width()) <= 1);
        QVERIFY(qAbs(f->Shape6->Width() - f->Width()) <= 1);
        f->FullScreenToggle();
        QCOMPARE(LayoutScale, 1.0);
    }

    // The instruction stands above the band of squares and pictures: one of
    // several lines is made smaller into that room, or held there when it
    // fits at no size, at design size, at full screen and back. One line
    // keeps its 12 points.
    void soundFormInstructionKeepsAboveTheBand_data() {
        QTest::addColumn<int>("lines");
        for (int lines : {1, 2, 6, 20}) QTest::addRow("%d lines", lines) << lines;
    }
    void soundFormInstructionKeepsAboveTheBand() {
        QFETCH(int, lines);
        frmPicSoundOut* f = soundFormWithInstruction(lines, "Listen and click the picture, line ");
        QVERIFY(f && f->isLoaded());
        Label* l = f->Label4;
        if (lines == 1) QCOMPARE(l->FontSize(), 12.0);
        if (lines == 2) QVERIFY(!l->Clipped());
        for (const char* step : {"at design size", "at full screen", "back at design size"}) {
            QVERIFY2(l->Top() + l->Height() <= f->Shape6->Top() + 1,
                     qPrintable(QStringLiteral("%1: the instruction ends at %2, the band begins at %3")
                                    .arg(QLatin1String(step)).arg(l->Top() + l->Height()).arg(f->Shape6->Top())));
            QVERIFY2(l->Left() + l->Width() <= f->ScaleWidth() + 1, step);
            if (!l->Clipped()) QCOMPARE(l->drawnLines().size(), lines);
            if (qstrcmp(step, "back at design size") != 0) f->FullScreenToggle();
        }
        QCOMPARE(FullScreen, 0);
        // Lines that show whole were made smaller to fit.
        if (lines > 1 && !l->Clipped()) QVERIFY(l->FontSize() < 12);
    }

private:
    // The picture-and-sound form of nine pairs, shown, on an instruction of
    // so many numbered lines.
    frmPicSoundOut* soundFormWithInstruction(int lines, const QByteArray& line) {
        fill(9);
        QByteArrayList parts;
        for (int k = 1; k <= lines; ++k) parts << line + QByteArray::number(k);
        PicSoundInstruction = parts.join('\n');
        auto* f = open<frmPicSoundOut>("frmPicSoundOut");
        if (f) f->Show();
        return f;
    }

private slots:
    // An instruction of several lines shows at full screen at least the
    // lines it shows at design size, and all of them where the band holds
    // them at 7 points; back at design size it shows what it showed at
    // load. The fitting is made again at each size, not kept from the last.
    void soundFormInstructionShowsItsLinesAtEverySize_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("wholeAtFullScreen");   // lines that must all show there
        QTest::newRow("three lines, 1920 x 1080") << 3 << QSize(1920, 1080) << 3;
        QTest::newRow("three lines, 1366 x 768") << 3 << QSize(1366, 768) << 3;
        QTest::newRow("six lines, 1920 x 1080") << 6 << QSize(1920, 1080) << 0;
    }
    void soundFormInstructionShowsItsLinesAtEverySize() {
        QFETCH(int, lines);
        QFETCH(QSize, screen);
        QFETCH(int, wholeAtFullScreen);
        frmPicSoundOut* f = soundFormWithInstruction(lines, "Listen and click line ");
        QVERIFY(f && f->isLoaded());
        Label* l = f->Label4;
        // The lines the label shows whole, and how high a line is.
        auto shown = [&] {
            const qsizetype drawn = l->drawnLines().size();
            return int(l->MostLines() > 0 ? std::min<qsizetype>(drawn, l->MostLines()) : drawn);
        };
        const int atLoad = shown();
        const double sizeAtLoad = l->FontSize();
        QVERIFY(atLoad >= 1);
        qltest::FullScreenOn(f, screen);
        QVERIFY(LayoutScale > 1.2);
        const int atFull = shown();
        QVERIFY2(atFull >= atLoad, qPrintable(QStringLiteral("%1 lines at full screen, %2 at design size")
                                                  .arg(atFull).arg(atLoad)));
        if (wholeAtFullScreen > 0) QCOMPARE(atFull, wholeAtFullScreen);
        QVERIFY(l->FontSize() >= 7);
        QVERIFY(!(l->Top() + l->Height() > f->Shape6->Top() + 1));
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(shown(), atLoad);
        QCOMPARE(l->FontSize(), sizeAtLoad);
    }

    // The picture form's instruction of several lines: at full screen every
    // line its box holds there at the readable floor, back at design size
    // what it showed at load. One line keeps its 12 points at design size.
    void pictureFormInstructionShowsItsLinesAtEverySize_data() {
        QTest::addColumn<QByteArray>("instruction");
        QTest::newRow("one line") << QByteArray("Match them.");
        QTest::newRow("three lines, LF") << QByteArray("LOOK\nAND\nCLICK");
        QTest::newRow("three lines, CR LF") << QByteArray("LOOK\r\nAND\r\nCLICK");
        QTest::newRow("three lines, lone CR") << QByteArray("LOOK\rAND\rCLICK");
        QTest::newRow("six lines") << QByteArray("Look\nat\nthe\npicture\nthen\nclick");
    }
    void pictureFormInstructionShowsItsLinesAtEverySize() {
        QFETCH(QByteArray, instruction);
        fill(9);
        MatchInstruction = instruction;
        auto* f = open<frmNewPicOut>("frmNewPicOut");
        QVERIFY(f && f->isLoaded());
        f->Show();
        Label* l = f->Label8;
        const int lines = int(OwnLines(instruction).size());
        if (lines == 1) QCOMPARE(l->FontSize(), 12.0);
        qltest::LinesSeenAtLoadFullScreenAndBack(f, l, lines, [l] { return l->Height(); }, [] {});
    }

    // An instruction of one line too long for the form wraps and is made
    // smaller into the band, as the sound form's is: every word shows, none
    // is cut at the form's right edge, at design size, at full screen and
    // back.
    void soundFormLongInstructionWraps() {
        const QByteArray instruction("Listen to the sound in each numbered square, then click the picture that goes "
                                     "with it: the number of the square moves into the empty box beside the picture.");
        QCOMPARE(instruction.size(), 156);
        fill(9);
        PicSoundInstruction = instruction;
        auto* f = open<frmPicSoundOut>("frmPicSoundOut");
        QVERIFY(f && f->isLoaded());
        f->Show();
        Label* l = f->Label4;
        for (const char* step : {"at design size", "at full screen", "back at design size"}) {
            QVERIFY2(!l->Clipped(), step);
            QVERIFY2(l->drawnLines().size() > 1, step);
            QCOMPARE(l->drawnLines().join(QLatin1Char(' ')), QString::fromLatin1(instruction));
            QVERIFY2(l->Left() + l->Width() <= f->ScaleWidth() + 1, step);
            QVERIFY2(l->Top() + l->Height() <= f->Shape6->Top() + 1, step);
            if (qstrcmp(step, "back at design size") != 0) f->FullScreenToggle();
        }
        QCOMPARE(FullScreen, 0);
    }

    void returnShowsTheFront() {
        fill(3);
        Form* front = Forms::get("frmPSFront");
        auto* f = open<frmPicSoundOut>("frmPicSoundOut");
        QVERIFY(f);
        f->Show();
        f->Command2->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmPicSoundOut"));
        QVERIFY(front->Visible());
    }
};

QL_REGISTER_TEST(ClickMatchFormTest)
#include "ClickMatchFormTest.moc"
