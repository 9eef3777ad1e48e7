// Every form of the player under a file whose labels are in another
// language than English: no caption it shows may be the English text of a
// label that has a text of its own in the file's language. The forms are
// reached as a pupil reaches them (the file's front page, then every tile it
// offers); the few that a button opens are opened on the file of their kind.
#include "app/RegisterForms.h"
#include "common/BuiltInTexts.h"
#include "common/EveryForm.h"
#include "common/ReaderState.h"
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "platform/ToggleControl.h"
#include "shell/Dispatch.h"
#include "shell/FrontPageLoader.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/ReaderMessages.h"
#include "shell/TileFront.h"
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cctype>
#include <map>

void RegisterShellForms();

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace label_language_test_local {

using qltest::KindFile;
const auto& KindFiles = qltest::EveryKindFile;

// Forms that play no file: they show interface texts, the unit set's own
// texts or the accents, never an activity label.
const char* const InterfaceForms[] = {
    "frmSplash", "frmQLPlayStart", "frmSpecialUnitIndex", "frmSpecialFront", "frmAccents", "frmMsgBox2",
    "frmInputBox2", "frmFonts", "frmDownloadProgress", "CustomPrintDialog", "frmPrintBoxes",
};

QByteArray withoutColon(QByteArray t) {
    while (!t.isEmpty() && (t.endsWith(':') || t.endsWith(' '))) t.chop(1);
    return t;
}

QByteArray shownText(const Control* c) {
    if (auto* l = qobject_cast<const Label*>(c)) return l->Caption();
    if (auto* b = qobject_cast<const CommandButton*>(c)) return b->Caption();
    if (auto* t = qobject_cast<const ToggleControl*>(c)) return t->Caption();
    if (auto* fr = qobject_cast<const Frame*>(c)) return fr->Caption();
    if (auto* tb = qobject_cast<const TextBox*>(c)) return tb->Text();
    return {};
}

class LabelCheck {
public:
    explicit LabelCheck(long labelBase) {
        for (int n = 101; n <= 365; ++n) {
            const QByteArray english = UiTextAt(n), own = UiTextAt(labelBase + n);
            if (!english.trimmed().isEmpty() && !own.isEmpty() && own != english) english_.emplace(english, n);
        }
        // What the interface shows is in the interface's language, which
        // may be English: those texts are not labels.
        for (long n = -199; n <= 969; ++n) interface_.insert(UI(n));
    }

    QStringList faults;
    QSet<QString> seen;
    // The opened file's bytes: its own words may be those of a label.
    QByteArray fileBytes;

    void check(Form* f) {
        if (!f || !f->isLoaded()) return;
        seen.insert(f->Name().toLower());
        const QList<QByteArray> parts = splitCaption(f->Caption());
        for (const QByteArray& p : parts) note(f, QStringLiteral("(window caption)"), p);
        QWidget* client = f->clientWidget();
        for (Control* c : f->Controls()) {
            QWidget* w = c->widget();
            if (!w || !client || !w->isVisibleTo(client)) continue;
            const QString where = c->Index >= 0 ? QStringLiteral("%1(%2)").arg(c->Name).arg(c->Index) : c->Name;
            note(f, where, shownText(c));
        }
    }

private:
    static QList<QByteArray> splitCaption(const QByteArray& caption) {
        QList<QByteArray> parts;
        qsizetype from = 0;
        for (qsizetype at = caption.indexOf(" - "); at >= 0; at = caption.indexOf(" - ", from)) {
            parts << caption.mid(from, at - from);
            from = at + 3;
        }
        parts << caption.mid(from);
        return parts;
    }

    void note(Form* f, const QString& where, const QByteArray& text) {
        if (text.isEmpty() || interface_.contains(text)) return;
        for (const QByteArray& t : {text, withoutColon(text)}) {
            auto it = english_.find(t);
            if (it == english_.end() || inFile(t)) continue;
            const QString fault = QStringLiteral("%1 %2: \"%3\" is English label %4")
                                      .arg(f->Name(), where, QString::fromLatin1(t))
                                      .arg(it->second);
            if (!faults.contains(fault)) faults << fault;
            return;
        }
    }

    bool inFile(const QByteArray& t) const {
        auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        for (qsizetype at = fileBytes.indexOf(t); at >= 0; at = fileBytes.indexOf(t, at + 1)) {
            const qsizetype end = at + t.size();
            if ((at == 0 || !letter(fileBytes[at - 1])) && (end >= fileBytes.size() || !letter(fileBytes[end])))
                return true;
        }
        return false;
    }

    std::map<QByteArray, int> english_;
    QSet<QByteArray> interface_;
};

LabelCheck* checking = nullptr;

} // namespace label_language_test_local
using namespace label_language_test_local;

class LabelLanguageTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;

private slots:
    void initTestCase() {
        qltest::setUpEveryFormPlayer(temp.path());
        basic::Random::seed(7);
    }
    void cleanup() {
        OwnBoxReplies::inspect = nullptr;
        qltest::unloadFormsBut(QString());
        resetReaderState();
    }

    void noEnglishLabelOnAnyForm_data() {
        QTest::addColumn<long>("languageBase");
        QTest::addColumn<long>("labelBase");
        QTest::newRow("Polish file, English player") << 10000L << 600L;
        QTest::newRow("German file, Polish player") << 20000L << 900L;
    }
    // Every registered form is checked, or plays no file at all; a form
    // added to the player later is held to the same rule.
    void noEnglishLabelOnAnyForm() {
        QFETCH(long, languageBase);
        QFETCH(long, labelBase);
        qltest::LanguageScope scope(languageBase, 0);
        LabelCheck check(labelBase);
        checking = &check;
        OwnBoxReplies::inspect = [](Form* box) { checking->check(box); };
        for (const KindFile& k : KindFiles) {
            const QByteArray path = QFile::encodeName(QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture));
            qltest::FormWalk walk{k.kind, path, k.byButton, {}, {}};
            walk.afterRead = [&] {
                QFile file(QString::fromLocal8Bit(path));
                check.fileBytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                FileLabelBase = labelBase;
            };
            walk.see = [&](Form* f) { check.check(f); };
            const int walked = qltest::walkEveryForm(walk);
            QVERIFY2(walked != 1, k.fixture);
            QVERIFY2(walked != 2, k.name);
        }
        OwnBoxReplies::inspect = nullptr;
        checking = nullptr;
        QStringList unchecked;
        QSet<QString> exempt;
        for (const char* n : InterfaceForms) exempt.insert(QString::fromLatin1(n).toLower());
        for (const QString& name : Forms::typeNames()) {
            const QString n = name.toLower();
            if (!check.seen.contains(n) && !exempt.contains(n)) unchecked << n;
        }
        unchecked.sort();
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1Char('\n'))));
        QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("not reached: ") + unchecked.join(QStringLiteral(", "))));
    }
};

QL_REGISTER_TEST(LabelLanguageTest)
#include "LabelLanguageTest.moc"
