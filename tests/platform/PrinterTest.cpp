#include "common/TestRegistry.h"
#include "platform/Printer.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The PDF file as a printer: a job that ends well leaves its document at the
// chosen path; an abandoned one leaves nothing, and a file already there
// stays as it was.
namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

class PrinterTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { printing::SelectPdfFile(); }

    void pdfFileOnlyForAJobThatEndsWell_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("endsWell");
        QTest::addColumn<int>("pages");
        QTest::newRow("ended, new file") << false << true << 1;
        QTest::newRow("ended, two pages, file replaced") << true << true << 2;
        QTest::newRow("abandoned, no file") << false << false << 1;
        QTest::newRow("abandoned after a new page, file kept") << true << false << 2;
    }
    void pdfFileOnlyForAJobThatEndsWell() {
        QFETCH(bool, fileThere);
        QFETCH(bool, endsWell);
        QFETCH(int, pages);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
        const QByteArray old = "an earlier sheet";
        if (fileThere) writeFile(target, old);
        printing::SelectPdfFile(target);
        PrintSurface& p = printing::Printer();
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(12);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) p.NewPage();
            p.CurrentX = 1440;
            p.CurrentY = 1440;
            p.Print("Match the items on the left with the items on the right.");
            p.Line(1440, 2880, 8000, 2880);
        }
        QVERIFY(p.JobOpen());
        // while the job runs, the target is untouched
        QCOMPARE(QFile::exists(target), fileThere);
        if (fileThere) QCOMPARE(readAll(target), old);
        if (endsWell) p.EndDoc();
        else p.KillDoc();
        QVERIFY(!p.JobOpen());
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (endsWell) {
            QCOMPARE(left, QStringList{QStringLiteral("sheet.pdf")});
            QVERIFY(readAll(target).startsWith("%PDF"));
        } else if (fileThere) {
            QCOMPARE(left, QStringList{QStringLiteral("sheet.pdf")});
            QCOMPARE(readAll(target), old);
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        }
    }

#ifdef Q_OS_UNIX
    // The finished sheet has the mode of any new file under the user's
    // umask, not the private mode of the file it was written in.
    void pdfFileTakesTheModeOfANewFile_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 022 << false << 0644;
        QTest::newRow("022, file replaced") << 022 << true << 0644;
        QTest::newRow("002") << 002 << false << 0664;
        QTest::newRow("027") << 027 << false << 0640;
        QTest::newRow("077") << 077 << false << 0600;
    }
    void pdfFileTakesTheModeOfANewFile() {
        QFETCH(int, mask);
        QFETCH(bool, fileThere);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
        if (fileThere) {
            writeFile(target, "an earlier sheet");
            QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);
        }
        struct MaskHeld {
            mode_t before;
            ~MaskHeld() { ::umask(before); }
        } held{::umask(mode_t(mask))};
        printing::SelectPdfFile(target);
        PrintSurface& p = printing::Printer();
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(12);
        p.CurrentX = 1440;
        p.CurrentY = 1440;
        p.Print("Fill in the gaps.");
        p.EndDoc();
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
        QVERIFY(readAll(target).startsWith("%PDF"));
    }
#endif

    // A folder that cannot be written to fails at the first output and leaves nothing.
    void unwritableFolderFailsTheJob() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("missing/sheet.pdf"));
        printing::SelectPdfFile(target);
        PrintSurface& p = printing::Printer();
        bool failed = false;
        try {
            p.Print("x");
        } catch (const PrintError&) {
            failed = true;
        }
        QVERIFY(failed);
        p.KillDoc();
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
};
QL_REGISTER_TEST(PrinterTest)
#include "PrinterTest.moc"
