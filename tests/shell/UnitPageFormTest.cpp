/*
 * Tests the unit page, which lists a unit's activities as rows, opens one when its row is picked,
 * and goes back to the index or ends the program. Each slot builds units with navtest::makeUnits
 * and loads the page for a chosen unit through Forms::get. init points ProgramFolder and
 * TempFolder into a temporary folder, where writeTextMatch writes real binary activity files
 * through the shell's writer. The index and the text-match front page are stubs, and their log
 * records each load with its name and code. cleanup unloads every form and registers the shell
 * forms again.
 */
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "NavTestSupport.h"
#include "shell/BinaryFormat.h"
#include "shell/MatchState.h"
#include "shell/PlayerConfig.h"
#include "shell/Startup.h"
#include "shell/UnitPageForm.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

class UnitPageFormTest : public QObject {
    Q_OBJECT
    qltest::TempDir root;
    // Holds ProgramFolder from before the case, so cleanupTestCase can restore it after init has
    // pointed it at the temporary folder.
    QByteArray savedProgram;

    frmSpecialFront* load(int unit = 1) {
        // SelectedUnit is set before Forms::get builds the page, so the page shows this unit.
        SelectedUnit = unit;
        return static_cast<frmSpecialFront*>(Forms::get(QStringLiteral("frmSpecialFront")));
    }
    // A binary text-match file of three pairs under the program folder.
    void writeTextMatch(const QString& relative) {
        // Clearing the match state first means only the three pairs set here are written. Clearing
        // it again after writing means any match data a test sees later was read back from the
        // file; rowClickEmptiesMediaFolders checks ItemCount == 3.
        ResetMatchState();
        ItemCount = 3;
        MatchInstruction = "Match them";
        for (int i = 0; i < 3; ++i) {
            PromptItems.set(size_t(i), "prompt " + QByteArray::number(i));
            AnswerItems.set(size_t(i), "answer " + QByteArray::number(i));
        }
        EnabledActivityCodes = "";
        const QString path = root.path() + "/program/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        // The writer returns 0 when the file is written.
        QCOMPARE(WriteBinaryActivityFile(QFile::encodeName(path), "qdl"), 0);
        ResetMatchState();
    }
    void writeFile(const QString& relative, const QByteArray& content) {
        const QString path = root.path() + "/program/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        savedProgram = ProgramFolder;
        QDir().mkpath(root.path() + "/program");
        QDir().mkpath(root.path() + "/temp");
    }
    void cleanupTestCase() { ProgramFolder = savedProgram; }
    void init() {
        RegisterShellForms();
        navtest::registerStubFront(QStringLiteral("frmTextFront"));
        navtest::registerStubFront(QStringLiteral("frmSpecialUnitIndex"));
        navtest::StubFront::log().clear();
        EditionCode = "vazovodid";
        LanguageBase = 10000;
        UiText[10202] = "Exit";
        UiText[10449] = "Return";
        UiText[10623] = "Yes";
        UiText[10343] = "No";
        UiText[9900] = "Text Match";
        UiText[9906] = "Multi-Choice";
        FullScreen = 0;
        // The program and temp folders are created once in initTestCase; each slot points the
        // globals at them again.
        ProgramFolder = QFile::encodeName(root.path() + "/program");
        TempFolder = QFile::encodeName(root.path() + "/temp");
        // Clears replies left queued by an earlier slot, so they cannot answer this slot's boxes.
        OwnBoxReplies::clear();
    }
    void cleanup() {
        navtest::unloadAllForms();
        RegisterShellForms();
    }

    void fiveActivities() {
        navtest::makeUnits("Set", {5, 2});
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QVERIFY(page->Visible());
        QVERIFY(!page->VScroll1->Visible());
        // Seven rows are shown, and RowScrollValue is the activity in the last row, so five
        // activities give 7 and no bar.
        QCOMPARE(page->RowScrollValue, 7);
        QVERIFY(page->CoverLabel(4)->Visible());
        QVERIFY(!page->CoverLabel(5)->Visible());
        QVERIFY(!page->ButNumber(6)->Visible());
        // With two units the button reads "Return" to the index; with one unit it reads "Exit"
        // (see oneUnitAsksBeforeLeaving).
        QCOMPARE(page->Command1->Caption(), QByteArray("Return"));
        // Loading rewrites ProgramTitle as set, unit number and unit title.
        QCOMPARE(ProgramTitle, QByteArray("Set - Unit 1 - Unit title 1"));
        QCOMPARE(page->moreinfolabel->Caption(), QByteArray("Information on unit 1"));
    }

    void twelveActivitiesScroll() {
        navtest::makeUnits("Set", {12, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QVERIFY(page->VScroll1->Visible());
        QCOMPARE(page->VScroll1->Min(), 7);
        QCOMPARE(page->VScroll1->Max(), 12);
        // At value 12, row 6 shows activity 12 and row 0 shows activity 12 - 6 = 6.
        page->VScroll1->setValue(12);
        QCOMPARE(page->ButNumber(0)->Caption(), QByteArray("6"));
        QCOMPARE(page->labExTitle(6)->Caption(), QByteArray("Activity 12"));
        // The third row opens activity 8; its file is missing, so the page
        // stays with the message.
        OwnBoxReplies::queue("OK");
        // OpenRow returns above 0 when the activity does not open. Row 2 at value 12 holds
        // activity 12 - 6 + 2 = 8.
        QVERIFY(page->OpenRow(2) > 0);
        QCOMPARE(page->SelectedActivity, 8);
        QVERIFY(page->Visible());
        QVERIFY(OwnBoxReplies::last.prompt.contains("53"));
        QVERIFY(page->UnitFilePath.endsWith("filesetc/set/file1_8.qdl3"));
    }

    void descriptionsAndColours() {
        navtest::makeUnits("Set", {3, 1});
        // Paths are stored with backslashes, as in the unit data.
        UnitActivityPaths[1][1] = "filesetc\\set\\quiz.qdm3";
        UnitActivityDescriptions[1][1] = "Quiz";
        UnitActivityPaths[1][2] = "filesetc\\set\\_mat_lesson._dl3";
        UnitActivityDescriptions[1][3] = "";
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        // On load, an activity's kind name from UiText is put before its description. The "_mat_"
        // path is a direct launch and keeps its description. An empty description for a plain
        // .qdl3 path becomes the kind name alone.
        QCOMPARE(UnitActivityDescriptions[1][1], QByteArray("Multi-Choice - Quiz"));
        QCOMPARE(UnitActivityDescriptions[1][2], QByteArray("Description 2"));   // direct launch: unchanged
        QCOMPARE(UnitActivityDescriptions[1][3], QByteArray("Text Match"));
        // The base and hover colours are worked out per activity on load.
        QCOMPARE(page->ActivityBaseColours[2], RGB(98, 133, 24));
        QCOMPARE(page->ActivityHoverColours[3], RGB(253, 130, 6));
        // Hovering row 2 (the text-match activity 3) colours it.
        page->CoverLabel(2)->MouseMove(0, 0, 10, 10);
        QCOMPARE(page->ButShape(2)->FillColor(), RGB(253, 130, 6));
        QCOMPARE(page->desclabel(2)->ForeColor(), RGB(222, 106, 1));
        QCOMPARE(page->ExShape(2)->BorderColor(), RGB(139, 202, 233));
        // Leaving and coming back adds the kind name no second time.
        QVERIFY(page->Leave());
        // Lets the leaving finish before the page is loaded again.
        DoEvents();
        load();
        // The description read back has the prefix once, so loading checks for a prefix already
        // there.
        QCOMPARE(UnitActivityDescriptions[1][1], QByteArray("Multi-Choice - Quiz"));
    }

    // The wheel over a row scrolls the list through the scroll bar; the row
    // that comes under the pointer takes the hover look of its kind.
    void wheelScrollsRows() {
        // Pins the wheel to three lines, so the expected values do not depend on desktop settings.
        const int savedLines = QApplication::wheelScrollLines();
        QApplication::setWheelScrollLines(3);
        navtest::makeUnits("Set", {12, 1});
        UnitActivityPaths[1][6] = "filesetc\\set\\quiz.qdm3";
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        auto wheel = [](QWidget* w, int delta) {
            const QPoint at(20, 10);
            QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        };
        wheel(page->CoverLabel(2)->widget(), -120);
        // One notch down moves 7 + 3 = 10. Row 0 then shows activity 4, and row 2 shows activity
        // 10 - 6 + 2 = 6, the quiz file.
        QCOMPARE(page->VScroll1->Value(), 10);
        QCOMPARE(page->RowScrollValue, 10);
        QCOMPARE(page->ButNumber(0)->Caption(), QByteArray("4"));
        QCOMPARE(page->labExTitle(6)->Caption(), QByteArray("Activity 10"));
        // row 2 now shows activity 6, a multiple-choice file, hovered in its kind's colours
        QCOMPARE(page->ButShape(2)->FillColor(), RGB(128, 175, 29));
        QCOMPARE(page->desclabel(2)->ForeColor(), RGB(98, 133, 24));
        QCOMPARE(page->ExShape(2)->BorderColor(), RGB(139, 202, 233));
        QCOMPARE(page->ButShape(1)->FillColor(), RGB(255, 255, 255));
        // beyond the end the bar stops at the last activity
        wheel(page->desclabel(6)->widget(), -240);
        // Two notches ask for 10 + 6 = 16, which the bar clamps to its maximum of 12.
        QCOMPARE(page->VScroll1->Value(), 12);
        QCOMPARE(page->labExTitle(6)->Caption(), QByteArray("Activity 12"));
        // over the gap between rows (the bare page) it scrolls back up
        wheel(page->clientWidget(), 120);
        // One notch up from 12 gives 9, so row 0 shows activity 3.
        QCOMPARE(page->VScroll1->Value(), 9);
        QCOMPARE(page->ButNumber(0)->Caption(), QByteArray("3"));
        QApplication::setWheelScrollLines(savedLines);
    }

    void wheelWithoutScrollBar() {
        navtest::makeUnits("Set", {5, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QWidget* w = page->CoverLabel(1)->widget();
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        // Without a bar the wheel changes nothing: the value stays 7 and the first row stays
        // activity 1.
        QCOMPARE(page->RowScrollValue, 7);
        QCOMPARE(page->ButNumber(0)->Caption(), QByteArray("1"));
    }

    // A real pointer move over a row keeps its kind colours: the page
    // beneath does not clear them again.
    void pointerOverRowHighlights() {
        navtest::makeUnits("Set", {3, 1});
        UnitActivityPaths[1][2] = "filesetc\\set\\quiz.qdm3";
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QWidget* w = page->CoverLabel(1)->widget();
        // A real mouse event is sent to the row's widget, so it passes through the page's own
        // event handling rather than a direct MouseMove call.
        QMouseEvent e(QEvent::MouseMove, QPointF(30, 10), w->mapToGlobal(QPointF(30, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        QCOMPARE(page->ButShape(1)->FillColor(), RGB(128, 175, 29));
        QCOMPARE(page->desclabel(1)->ForeColor(), RGB(98, 133, 24));
        QCOMPARE(page->ExShape(1)->BorderColor(), RGB(139, 202, 233));
        QCOMPARE(page->labExTitle(1)->ForeColor(), RGB(64, 64, 64));
        QCOMPARE(page->ButShape(0)->FillColor(), RGB(255, 255, 255));
    }

    void leavingShowsIndex() {
        navtest::makeUnits("Set", {2, 2});
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QVERIFY(page->Leave());
        QVERIFY(Forms::find(QStringLiteral("frmSpecialUnitIndex")));
        // Log entries read "form:load:name:code". The index is loaded with an empty name and code.
        QVERIFY(navtest::StubFront::log().contains("frmSpecialUnitIndex:load::"));
    }

    void oneUnitAsksBeforeLeaving() {
        navtest::makeUnits("Set", {2});
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QCOMPARE(page->Command1->Caption(), QByteArray("Exit"));
        OwnBoxReplies::queue("No");
        QVERIFY(!page->Leave());
        // A declined Leave sets CloseDeclined to -1.
        QCOMPARE(page->CloseDeclined, -1);
        QVERIFY(page->isLoaded());
        OwnBoxReplies::queue("No");
        QVERIFY(!page->Unload(0));
        QVERIFY(page->isLoaded());
    }

    // With one unit there is nothing to go back to: Exit, answered Yes,
    // ends the program.
    void oneUnitExitEndsProgram() {
        navtest::makeUnits("Set", {2});
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        QVERIFY(!EndRequested());
        OwnBoxReplies::queue("Yes");
        QVERIFY(page->Leave());
        QVERIFY(EndRequested());
        QVERIFY(!Forms::find(QStringLiteral("frmSpecialUnitIndex")));
        // Clears the end request, so later slots do not start with it set.
        ClearEndRequest();
    }

    // A row click empties the media folders before the row's file is read
    // and its front page loads.
    void rowClickEmptiesMediaFolders() {
        navtest::makeUnits("Set", {1, 1});
        UnitActivityPaths[1][1] = "filesetc\\set\\lesson.qdl3";
        writeTextMatch("filesetc/set/lesson.qdl3");
        const QString play = root.path() + "/temp/play";
        for (const char* f : {"/audio/old.wav", "/images/old.png"}) {
            QDir().mkpath(QFileInfo(play + f).path());
            QFile file(play + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("left over");
        }
        // Statics, because the local class's Form_Load cannot reach the test's local variables.
        static QList<bool> leftOverAtLoad;
        leftOverAtLoad.clear();
        static QString playFolder;
        playFolder = play;
        struct Front : navtest::StubFront {
            Front() : StubFront(QStringLiteral("frmTextFront")) {}
            void Form_Load() override {
                leftOverAtLoad << (QFile::exists(playFolder + "/audio/old.wav") ||
                                   QFile::exists(playFolder + "/images/old.png"));
                StubFront::Form_Load();
            }
        };
        // Replaces the stub factory, so the text front's load records whether the left-over files
        // still exist at that moment.
        Forms::registerType(QStringLiteral("frmTextFront"), [] { return new Front; });
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        // OpenRow returns 0 on success. A false entry means the files were gone before the front
        // loaded, and ItemCount 3 shows the file was read.
        QCOMPARE(page->OpenRow(0), 0);
        QCOMPARE(leftOverAtLoad, QList<bool>{false});
        QCOMPARE(ItemCount, 3);
    }

    // A kind whose front page is not built yet: the page stays, says so
    // and names no run-time error.
    void kindWithoutFrontPageStays() {
        navtest::makeUnits("Set", {1, 1});
        UnitActivityPaths[1][1] = "filesetc\\set\\lesson.qdm3";
        UiText[10941] = "This kind of activity is not available in this player yet.";
        // Precondition: no multiple-choice front page is registered, so opening this file meets
        // the missing-page case.
        QVERIFY(!Forms::hasType(QStringLiteral("frmMultiOutput")));
        writeTextMatch("filesetc/set/lesson.qdm3");   // binary; the multiple-choice front is what is missing
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        OwnBoxReplies::queue("Okay");
        QVERIFY(page->OpenRow(0) > 0);
        QVERIFY(page->Visible());
        QVERIFY2(OwnBoxReplies::last.prompt.startsWith("This kind of activity is not available in this player yet."),
                 OwnBoxReplies::last.prompt.constData());
        QVERIFY(!OwnBoxReplies::last.prompt.contains("Run-time error"));
    }

    void opensBinaryFileWithDisplayName() {
        navtest::makeUnits("French course", {1, 1, 1, 7});
        // The "_mat_" stem with "._dl3" is opened as lesson.qdl3, the file written below, and
        // "_mat_" is kept as DirectActivityCode.
        UnitActivityPaths[4][7] = "filesetc\\set\\_mat_lesson._dl3";
        UnitActivityTitles[4][7] = "Matching - Pairs";
        writeTextMatch("filesetc/set/lesson.qdl3");
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load(4);
        QCOMPARE(page->OpenRow(6), 0);
        // The name shown is "(unit.activity) title": unit 4, row 6 is activity 7.
        QCOMPARE(OpenedFileName, QByteArray("(4.7) Matching - Pairs"));
        QCOMPARE(DirectActivityCode, QByteArray("_mat_"));
        QCOMPARE(ItemCount, 3);
        QCOMPARE(AnswerItems[2], QByteArray("answer 2"));
        QVERIFY(!page->Visible());
        QVERIFY(navtest::StubFront::log().contains("frmTextFront:load:(4.7) Matching - Pairs:_mat_"));
        // ActivityFolder is set to the folder of the file that was read.
        QVERIFY(ActivityFolder.endsWith("filesetc/set/"));
    }

    void textFormIsRefused() {
        navtest::makeUnits("Set", {1, 1});
        UnitActivityPaths[1][1] = "filesetc\\set\\plain.qdl3";
        // A text-form file with CRLF lines is refused. The page shows "Invalid file format", loads
        // no front and sets no direct code.
        writeFile("filesetc/set/plain.qdl3", "2\r\nTitle\r\na\r\nb\r\nc\r\nd\r\n\r\n0\r\n\r\n");
        ItemCount = 9;
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load();
        OwnBoxReplies::queue("OK");
        QVERIFY(page->OpenRow(0) > 0);
        QVERIFY(page->Visible());
        QCOMPARE(ItemCount, 9);   // nothing read
        QVERIFY(navtest::StubFront::log().isEmpty());
        QVERIFY(OwnBoxReplies::last.prompt.contains("Invalid file format"));
        QCOMPARE(DirectActivityCode, QByteArray());
    }

    void essayDisplayNumbers() {
        QList<int> counts;
        // Thirty-six units under the essay title; activity 2 of unit 5 is shown with the
        // three-part number "(2.2.2)".
        for (int u = 0; u < 36; ++u) counts << 3;
        navtest::makeUnits("Draftel essays", counts);
        UnitActivityPaths[5][2] = "filesetc\\set\\lesson.qdl3";
        UnitActivityTitles[5][2] = "Gap fill";
        writeTextMatch("filesetc/set/lesson.qdl3");
        ProgramTitle = UnitSetTitle;
        frmSpecialFront* page = load(5);
        QCOMPARE(page->OpenRow(1), 0);
        QCOMPARE(OpenedFileName, QByteArray("(2.2.2) Gap fill"));
    }
};
QL_REGISTER_TEST(UnitPageFormTest)
#include "UnitPageFormTest.moc"
