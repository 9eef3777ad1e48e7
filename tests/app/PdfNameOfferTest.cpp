// The first PDF save of a run offers the name of the file the worksheet
// comes from, however the file was opened: in text or binary form from the
// player's front page, or from a unit page of the special edition, whose
// readers leave the text form's stem alone.
#include "app/RegisterForms.h"
#include "common/BuiltInTexts.h"
#include "common/ReaderState.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "platform/Forms.h"
#include "platform/Printer.h"
#include "shell/BinaryFormat.h"
#include "shell/Dispatch.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/UnitPageReaders.h"
#include "worksheets/CustomPrintDialog.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

void RegisterShellForms();

class PdfNameOfferTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;

    static void unloadAll() {
        for (Form* f : Forms::loaded()) Forms::unload(f->Name());
    }

private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        TempFolder = QFile::encodeName(temp.path());
        MyDocumentsFolder = TempFolder;
        EditionCode = "qlplayer";
        RegisterShellForms();
        RegisterBuiltForms();
        EndProgramHook = [] {};
    }
    void cleanup() {
        unloadAll();
        resetReaderState();
        printing::SelectPdfFile(QString());
    }

    void firstSaveOffersTheFileName_data() {
        QTest::addColumn<QString>("name");   // the file opened, in the temporary folder
        QTest::addColumn<bool>("binary");
        QTest::addColumn<bool>("fromUnitPage");
        QTest::addColumn<QByteArray>("stemBefore");   // left by an earlier text-form file
        QTest::newRow("text form, front page") << QStringLiteral("hill.QTX") << false << false << QByteArray("earlier");
        QTest::newRow("binary form, front page") << QStringLiteral("essay.qtx3") << true << false << QByteArray("earlier");
        QTest::newRow("binary form, front page, first file") << QStringLiteral("essay.qtx3") << true << false << QByteArray();
        QTest::newRow("binary form, unit page") << QStringLiteral("essay.qtx3") << true << true << QByteArray();
        QTest::newRow("binary form named as text, unit page") << QStringLiteral("Unit 35.QTX") << true << true << QByteArray();
    }
    void firstSaveOffersTheFileName() {
        QFETCH(QString, name);
        QFETCH(bool, binary);
        QFETCH(bool, fromUnitPage);
        QFETCH(QByteArray, stemBefore);
        const QByteArray fixture = QFile::encodeName(QStringLiteral(QL_TESTS_DIR "/mixgap/data/hill.QTX"));
        // A text file read before leaves its stem, which a binary read keeps.
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, fixture, {false}), 0);
        QCOMPARE(OpenedFileStem, QByteArray("hill"));
        const QByteArray path = QFile::encodeName(QDir(temp.path()).filePath(name));
        if (binary) {
            QCOMPARE(WriteBinaryActivityFile(path, "qtx"), 0);
            // (written under the binary naming, then given the name of the row)
            const QString written = QFile::decodeName(BinaryWritePath(path));
            QVERIFY(written == QFile::decodeName(path) || QFile::rename(written, QFile::decodeName(path)));
        } else {
            QVERIFY(QFile::copy(QFile::decodeName(fixture), QFile::decodeName(path)));
        }
        resetReaderState();
        OpenedFileStem = stemBefore;
        if (fromUnitPage) {
            SelectedUnit = 1;
            QCOMPARE(OpenUnitActivityFile(ActivityKind::MixAndGap, path, 1, nullptr), 0);
            QVERIFY(OpenedFileName.startsWith("(1) "));
        } else {
            QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, path, {false}), 0);
        }
        QVERIFY(QFile::remove(QFile::decodeName(path)));
        const QString stem = name.left(name.lastIndexOf('.'));
        QCOMPARE(QFileInfo(CustomPrintDialog::PdfStartPath()).fileName(), stem + QStringLiteral(".pdf"));
    }
};
QL_REGISTER_TEST(PdfNameOfferTest)
#include "PdfNameOfferTest.moc"
