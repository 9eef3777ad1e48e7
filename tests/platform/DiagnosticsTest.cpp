/*
 * Checks the session log through LogCapture. The four quillomat categories stay silent for info
 * and debug until a capture is made. Forms write one shown or hidden line only when their
 * visibility really changes. The diag helpers write fixed one-line wording. Each slot makes its
 * own capture before acting and compares lines() with the exact list it expects, each line
 * prefixed by its category.
 */
#include "common/TestRegistry.h"
#include "platform/Diagnostics.h"
#include "platform/Form.h"
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>

using diag::LogCapture;

// The session log: off unless switched on, one line per event, fixed wording.
class DiagnosticsTest : public QObject {
    Q_OBJECT
private slots:
    void offByDefault() {
        for (const QLoggingCategory* c : {&lcQuillomatForm(), &lcQuillomatActivity(), &lcQuillomatFile(), &lcQuillomatPrint()}) {
            // Info and debug are checked apart, since a category can have one level on and the
            // other off.
            QVERIFY(!c->isInfoEnabled());
            QVERIFY(!c->isDebugEnabled());
        }
        // Making the capture is what switches the form category on, as the next check shows.
        LogCapture capture;
        QVERIFY(lcQuillomatForm().isInfoEnabled());
    }

    // Every form logs, through the forms layer itself.
    void formsLogShownAndHidden() {
        LogCapture capture;
        QPointer<Form> f = new Form(QStringLiteral("frmLogged"));
        f->Move(0, 0, 3000, 2000);
        f->Show();
        f->Show();   // already shown: nothing more
        f->Hide();
        f->Hide();   // already hidden: nothing more
        f->Show();
        f->Unload();
        // The form may be deleted only later, so QTRY_VERIFY spins the event loop until the
        // QPointer clears; by then the repeated Show and Hide must have added nothing, leaving
        // exactly two shown/hidden pairs.
        QTRY_VERIFY(!f);
        QCOMPARE(capture.lines(), (QStringList{"quillomat.form: shown frmLogged", "quillomat.form: hidden frmLogged",
                                                   "quillomat.form: shown frmLogged", "quillomat.form: hidden frmLogged"}));
    }

    void wording() {
        LogCapture capture;
        diag::ActivityLaunched(QStringLiteral("frmDragMatch"), QStringLiteral("frmTextFront"));
        // The CR LF in the reason becomes a single space, so the event stays on one line.
        diag::ActivityDeclined(QStringLiteral("frmVerbGridOut"), "The grid needs\r\nat least 3 rows.");
        // A code of 0 is written as ok; a non-zero code, as in the next call, is written as failed
        // with the code and message. Paths are quoted because they may hold spaces.
        diag::FileRead("text-match", "/tmp/a lesson.QDL", 0);
        diag::FileRead("grid-match", "/tmp/b.qgr3", 53, "File not found");
        diag::PrintJob("Text Match Worksheets", QStringLiteral("Office"), 2, "printed");
        QCOMPARE(capture.lines(),
                 (QStringList{"quillomat.activity: launched frmDragMatch from frmTextFront",
                              "quillomat.activity: declined frmVerbGridOut: The grid needs at least 3 rows.",
                              "quillomat.file: read text-match \"/tmp/a lesson.QDL\": ok",
                              "quillomat.file: read grid-match \"/tmp/b.qgr3\": failed 53: File not found",
                              "quillomat.print: job \"Text Match Worksheets\" on \"Office\", 2 pages: printed"}));
    }
};
QL_REGISTER_TEST(DiagnosticsTest)
#include "DiagnosticsTest.moc"
