#include "ActionFormSupport.h"
#include "actiongames/frmPicType.h"
#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "wordgames/LetterKeypad.h"

using namespace actiontest;

namespace {
// Types the shown item's answer (plain letters) on the keyboard.
void picTypeItem(frmPicType* f) {
    const typing::TypeLine& l = f->game().line(f->TypeItemShown);
    for (int p = l.firstHidden(); p >= 0; p = f->game().line(f->TypeItemShown).firstHidden()) {
        const char c = f->game().line(f->TypeItemShown).full[p];
        f->TypedKey(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
}
} // namespace

class PicTypeFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setTexts();
        for (auto [n, t] : {std::pair{144, "Finished!"}, {255, "Type"}, {166, "Previous"}, {167, "Next"}})
            UiText[size_t(FileLabelBase + n)] = t;
        for (int n : {-170, -148}) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
        registerForms();
    }
    void cleanup() { Forms::unload("frmPicType"); }

    // Pictures: every item typed in turn through Next; each finished item
    // opens out with a blank at each end, the bar grows with the share
    // found, and the end lights the keys and swaps the bar's colour.
    void picturesPlayedThroughNext() {
        auto* f = openOn<frmPicType>("frmPicType", ActivityKind::PictureMatch, "pics12.QDP", 1002, 12);
        QVERIFY(f && f->isLoaded());
        QVERIFY(!f->Label14Button->Visible());
        for (int i = 0; i < 16; ++i) QCOMPARE(f->Label13(i)->Visible(), i < 12);
        QVERIFY(f->Image1(0)->Visible() && f->Label5(0)->Visible());
        QCOMPARE(f->Label5(0)->Width(), 10000.0);
        QCOMPARE(f->Label5(0)->Left(), 1000.0);
        QCOMPARE(f->Label12->Width(), 0.0);
        QCOMPARE(f->Label11->Width(), 1815.0);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(f->Label10->Caption(), QByteArray::number(i + 1));
            picTypeItem(f);
            QCOMPARE(f->Label5(i)->Caption(), " " + f->ItemAnswers[size_t(i)] + " ");
            QCOMPARE(f->Label5(i)->BackStyle(), 1);
            // A finished item's number turns green; the others stay white.
            QCOMPARE(f->Label13(i)->ForeColor(), QColor(0, 255, 0));
            if (i + 1 < 12) QCOMPARE(f->Label13(i + 1)->ForeColor(), QColor(255, 255, 255));
            QCOMPARE(f->Label12->Width(),
                     double(int((1815 - 20) * f->game().rightKeys() / f->game().totalHidden())));
            QVERIFY(f->game().armed());
            f->NextItem();
        }
        QCOMPARE(f->TypeItemShown, 11);   // Next at the last item stays
        QCOMPARE(f->Label6->Caption(), QByteArray("Finished!"));
        QCOMPARE(f->Label12->Width(), 1795.0);
        QVERIFY(f->Timer1->Enabled());
        for (int t = 0; t < 10; ++t) f->PicTypeFinishLights();
        QCOMPARE(f->Label12->BackColor(), QColor(255, 255, 0));
        // Items can still be chosen.
        f->ChooseItem(3);
        QCOMPARE(f->TypeItemShown, 3);
        QVERIFY(f->Label5(3)->Visible() && !f->Label5(11)->Visible());
    }

    // Sounds: Play and Next play the item's sound, a square does not; a
    // wrong key turns the answer red and blocks the key until the item
    // changes; the item's number stays white.
    void soundsPlayOnPlayAndNext() {
        auto* f = openOn<frmPicType>("frmPicType", ActivityKind::SoundMatch, "sounds12.QDS", 1003, 12);
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Label14Button->Visible());
        QVERIFY(f->MediaPlayer1->FileName().isEmpty());
        f->PlayItemSound();
        QCOMPARE(f->MediaPlayer1->FileName(), f->ItemMedia[0]);
        f->NextItem();
        QCOMPARE(f->MediaPlayer1->FileName(), f->ItemMedia[1]);
        f->ChooseItem(5);
        QCOMPARE(f->MediaPlayer1->FileName(), f->ItemMedia[1]);
        const char first = f->game().line(5).full[0];
        const char wrong = first == 'q' ? 'Z' : 'Q';
        f->TypedKey(wrong);
        QCOMPARE(f->Label13(5)->ForeColor(), QColor(255, 255, 255));
        QCOMPARE(f->Label5(5)->ForeColor(), QColor(255, 0, 0));
        QCOMPARE(f->Keypad->state(wordgames::KeyGroup::Letter, wrong - 'A'), wordgames::KeyState::Blocked);
        f->ChooseItem(6);
        QCOMPARE(f->Keypad->state(wordgames::KeyGroup::Letter, wrong - 'A'), wordgames::KeyState::Free);
    }

    // The numbers are white in the middle of their squares and Play in the
    // middle of its button, at design size and at full screen; only the
    // shown item's square is framed.
    void numbersAndPlayCentredInTheirBoxes() {
        auto* f = openOn<frmPicType>("frmPicType", ActivityKind::SoundMatch, "sounds12.QDS", 1003, 12);
        QVERIFY(f && f->isLoaded());
        // Centred on a design box (twips at scale 1), at the current scale.
        auto centred = [](const Label* caption, double left, double top, double width, double height) {
            const double s = LayoutScale;
            const double dx = caption->Left() + caption->Width() / 2 - (LayoutOffsetX + (left + width / 2) * s);
            const double dy = caption->Top() + caption->Height() / 2 - (top + height / 2) * s;
            return qAbs(dx) <= 15 * s && qAbs(dy) <= 15 * s && !caption->Caption().isEmpty()
                   && caption->Height() < height * s;
        };
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < 12; ++i) {
                QVERIFY2(centred(f->Label13(i), 720 + 480 * (i % 4), 2400 + 480 * (i / 4), 375, 375),
                         qPrintable(QString("square %1").arg(i + 1)));
                QCOMPARE(f->Label13(i)->ForeColor(), QColor(255, 255, 255));
                QCOMPARE(f->Label13Box(i)->BorderStyle(), i == f->TypeItemShown ? 1 : 0);
                QVERIFY(f->Label13(i)->Visible() && f->Label13Box(i)->Visible());
            }
            QCOMPARE(f->Label14Button->Caption(), QByteArray("Play"));
            QVERIFY(f->Label14Button->Visible() && f->Label14Box->Visible());
            QVERIFY(centred(f->Label14Button, 4628, 1560, 2655, 1095));
            f->FullScreenToggle();
            f->ChooseItem(pass + 2);
        }
        for (int i = 12; i < 16; ++i) QVERIFY(!f->Label13(i)->Visible() && !f->Label13Box(i)->Visible());
    }

    // The score stands top right, above the band behind the item; the band
    // spans the window at design size and at full screen.
    void scoreAndBandPlaces() {
        auto* f = openOn<frmPicType>("frmPicType", ActivityKind::PictureMatch, "pics12.QDP", 1002, 12);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->Label7->Left(), 10080.0);
        QCOMPARE(f->Label7->Top(), 480.0);
        QVERIFY(f->Shape2 && f->Shape2->Visible());
        QCOMPARE(f->Shape2->BackStyle(), 1);
        QCOMPARE(f->Shape2->BackColor(), LongToColor(0x693730));
        QCOMPARE(f->Shape2->Top(), 1140.0);
        QCOMPARE(f->Shape2->Height(), 5175.0);
        QCOMPARE(f->Shape2->Left(), 0.0);
        QCOMPARE(f->Shape2->Width(), f->Width());
        for (int pass = 0; pass < 2; ++pass) {
            f->FullScreenToggle();
            QCOMPARE(f->Shape2->Left(), 0.0);
            QCOMPARE(f->Shape2->Width(), f->Width());
            QVERIFY(f->Label7->Top() + f->Label7->Height() <= f->Shape2->Top());
            QVERIFY(f->Label7->Left() > f->Width() / 2);
        }
    }

    // A long answer shrinks a point at a time until it fits 9500, then
    // stands 10000 x 450 at 1000.
    void longAnswerShrinks() {
        boardtest::readFixture(ActivityKind::PictureMatch, "pics12.QDP");
        for (int i = 0; i < 12; ++i) AnswerItems.set(size_t(i), "a very long answer, that will not fit at twenty points at all, nor at nineteen, so it shrinks to fit");
        boardtest::freshStart("fixture", 1);
        KindCode = 1002;
        ItemsInPlay = 12;
        auto* f = boardtest::open<frmPicType>("frmPicType");
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Label5(0)->FontSize() < 20);
        QCOMPARE(f->Label5(0)->Width(), 10000.0);
        QCOMPARE(f->Label5(0)->Height(), 450.0);
    }

    // An answer of several lines shows its masked word's lines wrapped in
    // the 10000 x 450 box, as many whole as the box holds at 7 points (all
    // when they fit), fitted again at full screen and back; the label keeps
    // the whole mask and its box.
    void answerOfSeveralLinesShowsWhatItsBoxHolds_data() {
        QTest::addColumn<QByteArray>("breakAs");
        QTest::addColumn<int>("lines");
        QTest::newRow("two lines") << QByteArray("\n") << 2;
        QTest::newRow("two lines, CR LF") << QByteArray("\r\n") << 2;
        QTest::newRow("six lines") << QByteArray("\n") << 6;
        QTest::newRow("twenty lines, lone CR") << QByteArray("\r") << 20;
    }
    void answerOfSeveralLinesShowsWhatItsBoxHolds() {
        QFETCH(QByteArray, breakAs);
        QFETCH(int, lines);
        boardtest::readFixture(ActivityKind::PictureMatch, "pics12.QDP");
        for (int i = 0; i < 12; ++i) {
            QByteArray answer = "red car";
            for (int k = 1; k < lines; ++k) answer += breakAs + "red car";
            AnswerItems.set(size_t(i), answer);
        }
        boardtest::freshStart("fixture", 1);
        KindCode = 1002;
        ItemsInPlay = 12;
        FullScreen = 0;
        auto* f = boardtest::open<frmPicType>("frmPicType");
        QVERIFY(f && f->isLoaded());
        f->Show();
        Label* l = f->Label5(0);
        const QByteArray mask = l->Caption();
        QVERIFY(HoldsLineBreak(mask));
        QCOMPARE(l->Width(), 10000.0);
        QCOMPARE(l->Height(), 450.0);
        qltest::LinesSeenAtLoadFullScreenAndBack(f, l, lines, [l] { return l->Height(); }, [] {});
        QCOMPARE(l->Caption(), mask);
        QCOMPARE(l->Height(), 450.0);
    }
};

QL_REGISTER_TEST(PicTypeFormTest)
#include "PicTypeFormTest.moc"
