#include "common/RecordedDiskCalls.h"
#include "common/TestRegistry.h"
#include "platform/Printer.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include "platform/UserFiles.h"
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
// A file name of this many bytes, ending in ".pdf".
QString pdfNameOf(int bytes) {
    return bytes <= 0 ? QStringLiteral("sheet.pdf") : QString(bytes - 4, QLatin1Char('s')) + QStringLiteral(".pdf");
}
// A one-line sheet printed to the PDF file at target; false when the
// printer failed.
bool printOneLine(const QString& target) {
    printing::SelectPdfFile(target);
    PrintSurface& p = printing::Printer();
    try {
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(12);
        p.CurrentX = 1440;
        p.CurrentY = 1440;
        p.Print("Fill in the gaps.");
        p.EndDoc();
    } catch (const PrintError&) {
        p.KillDoc();
        return false;
    }
    return true;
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
        QTest::addColumn<int>("nameBytes");   // 0: "sheet.pdf"
        for (int bytes : {0, 255}) {
            const QByteArray name = bytes ? QByteArray(", a name of 255 bytes") : QByteArray();
            QTest::addRow("ended, new file%s", name.constData()) << false << true << 1 << bytes;
            QTest::addRow("ended, two pages, file replaced%s", name.constData()) << true << true << 2 << bytes;
            QTest::addRow("abandoned, no file%s", name.constData()) << false << false << 1 << bytes;
            QTest::addRow("abandoned after a new page, file kept%s", name.constData()) << true << false << 2 << bytes;
        }
    }
    void pdfFileOnlyForAJobThatEndsWell() {
        QFETCH(bool, fileThere);
        QFETCH(bool, endsWell);
        QFETCH(int, pages);
        QFETCH(int, nameBytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = pdfNameOf(nameBytes);
        const QString target = dir.filePath(name);
        const QByteArray old = "an earlier sheet";
        if (fileThere) writeFile(target, old);
        printing::SelectPdfFile(target);
        PrintSurface& p = printing::Printer();
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(12);
        bool failed = false;
        try {
            for (int page = 1; page <= pages; ++page) {
                if (page > 1) p.NewPage();
                p.CurrentX = 1440;
                p.CurrentY = 1440;
                p.Print("Match the items on the left with the items on the right.");
                p.Line(1440, 2880, 8000, 2880);
            }
        } catch (const PrintError&) {
            p.KillDoc();
            failed = true;
        }
        QVERIFY2(!failed, "the PDF file could not be begun");
        QVERIFY(p.JobOpen());
        // while the job runs, the target is untouched
        QCOMPARE(QFile::exists(target), fileThere);
        if (fileThere) QCOMPARE(readAll(target), old);
        if (endsWell) p.EndDoc();
        else p.KillDoc();
        QVERIFY(!p.JobOpen());
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (endsWell) {
            QCOMPARE(left, QStringList{name});
            QVERIFY(readAll(target).startsWith("%PDF"));
        } else if (fileThere) {
            QCOMPARE(left, QStringList{name});
            QCOMPARE(readAll(target), old);
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        }
    }

#ifdef Q_OS_UNIX
    // A sheet saved again over itself keeps the mode its owner gave it; a
    // new sheet has the mode of any new file under the user's umask, not
    // the private mode of the file it was written in.
    void pdfFileModeKeptOrNew_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("oldMode");   // -1: no file there
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("nameBytes");   // 0: "sheet.pdf"
        QTest::newRow("replaced 0640, umask 022") << 022 << 0640 << 0640 << 0;
        QTest::newRow("replaced 0600, umask 022") << 022 << 0600 << 0600 << 0;
        QTest::newRow("replaced 0664, umask 077") << 077 << 0664 << 0664 << 0;
        QTest::newRow("new, umask 022") << 022 << -1 << 0644 << 0;
        QTest::newRow("new, umask 077") << 077 << -1 << 0600 << 0;
        QTest::newRow("new, umask 002") << 002 << -1 << 0664 << 0;
        QTest::newRow("new, umask 027") << 027 << -1 << 0640 << 0;
        QTest::newRow("replaced 0640, umask 022, a name of 250 bytes") << 022 << 0640 << 0640 << 250;
        QTest::newRow("new, umask 027, a name of 255 bytes") << 027 << -1 << 0640 << 255;
    }
    void pdfFileModeKeptOrNew() {
        QFETCH(int, mask);
        QFETCH(int, oldMode);
        QFETCH(int, mode);
        QFETCH(int, nameBytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(pdfNameOf(nameBytes));
        if (oldMode >= 0) {
            writeFile(target, "an earlier sheet");
            QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(oldMode)) == 0);
        }
        struct MaskHeld {
            mode_t before;
            ~MaskHeld() { ::umask(before); }
        } held{::umask(mode_t(mask))};
        QVERIFY(printOneLine(target));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
        QVERIFY(readAll(target).startsWith("%PDF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{pdfNameOf(nameBytes)});
    }

    // Every name a folder takes is saved whole, the longest too: the sheet
    // is written beside it under a name made as every fresh file's is (the
    // target's, a dot, five letters, and ".part" here), cut to fit.
    void pdfFileOfAnyNameAFolderTakes_data() {
        QTest::addColumn<QString>("name");
        for (int bytes : {9, 200, 240, 243, 244, 249, 250, 254, 255})
            QTest::addRow("%d bytes", bytes) << pdfNameOf(bytes);
        // (cut at 244 bytes: inside the 122nd two-byte letter)
        QTest::newRow("251 bytes, two-byte letters") << QStringLiteral("s") + QString(123, QChar(0xE9)) + QStringLiteral(".pdf");
    }
    void pdfFileOfAnyNameAFolderTakes() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(name);
        {
            const RecordedDiskCalls recorded;
            QVERIFY(printOneLine(target));
        }
        QVERIFY(readAll(target).startsWith("%PDF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QCOMPARE(RecordedDiskCalls::renames.size(), 1);
        const auto& [part, to] = RecordedDiskCalls::renames.first();
        QCOMPARE(to, QFile::encodeName(target));
        const QString fault = RecordedDiskCalls::freshNameFault(part, to, ".part");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The finished sheet is on the disk before it takes the old one's name,
    // and its folder is synced after the rename.
    void pdfFileSyncedAroundTheRename_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("new file") << false;
        QTest::newRow("file replaced") << true;
    }
    void pdfFileSyncedAroundTheRename() {
        QFETCH(bool, fileThere);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
        if (fileThere) writeFile(target, "an earlier sheet");
        {
            const RecordedDiskCalls recorded;
            QVERIFY(printOneLine(target));
        }
        auto inodeOf = [](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_ino)
                                                                          : QStringLiteral("none");
        };
        const QStringList expected{"sync file " + inodeOf(target), "rename", "sync folder " + inodeOf(dir.path())};
        QCOMPARE(RecordedDiskCalls::calls, expected);
        QVERIFY(readAll(target).startsWith("%PDF"));
    }

    // A sheet saved at the name of a link lands where the link leads, beside
    // which it was written; the link stays a link.
    void pdfFileWrittenWhereTheLinkLeads() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sheets")));
        const QString real = dir.filePath(QStringLiteral("sheets/sheet.pdf"));
        const QString link = dir.filePath(QStringLiteral("sheet.pdf"));
        writeFile(real, "an earlier sheet");
        QVERIFY(::chmod(QFile::encodeName(real).constData(), 0640) == 0);
        QVERIFY(::symlink("sheets/sheet.pdf", QFile::encodeName(link).constData()) == 0);
        QVERIFY(printOneLine(link));
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(real).absoluteFilePath());
        QVERIFY(readAll(real).startsWith("%PDF"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(real).constData(), &st) == 0);
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("640"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("sheets"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("sheet.pdf")});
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
