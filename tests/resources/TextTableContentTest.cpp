/*
 * Checks what the loaded text tables say rather than their format: the English wording quoted in a
 * data file, that each translated range holds exactly the English ids shifted by that language's
 * offset, the gaps kept empty, the names of the kinds, the caption lengths, and that each UTF-8
 * source line round-trips through its code page. initTestCase loads every table once into texts
 * through loadAllTables, and every test except the code page check reads from that map.
 */
#include "common/TestRegistry.h"
#include "TextTableReading.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

using namespace tabletest;

namespace {

struct Quoted {
    int id;
    QString mode;  // exact, prefix or suffix
    QString text;
};

// The English wording the program must show, one line "id TAB mode TAB text TAB".
QList<Quoted> readQuoted() {
    // A missing file gives an empty list, which the size check in quotedEnglishWording_data
    // reports.
    QList<Quoted> out;
    QFile f(QStringLiteral(QL_TEST_DATA_DIR "/quoted_en.txt"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        if (raw.isEmpty()) continue;
        const QList<QByteArray> parts = raw.split('\t');
        // A well-formed line ends with TAB, so splitting it gives four parts, the last one empty;
        // any other line is skipped.
        if (parts.size() != 4) continue;
        out.append({parts[0].toInt(), QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
    }
    return out;
}

QSet<int> idsIn(const QMap<int, QByteArray>& texts, int first, int last) {
    QSet<int> ids;
    // The map is ordered, so the walk starts at the first key at or above first and stops after
    // last.
    for (auto it = texts.lowerBound(first); it != texts.cend() && it.key() <= last; ++it) ids.insert(it.key());
    return ids;
}

QSet<int> shifted(const QSet<int>& ids, int by) {
    QSet<int> out;
    for (int id : ids) out.insert(id + by);
    return out;
}

}

// What the tables say: the quoted English wording, the same ids in every
// language, the deliberate gaps, and texts that survive their code page.
class TextTableContentTest : public QObject {
    Q_OBJECT
    QMap<int, QByteArray> texts;
private slots:
    void initTestCase() {
        texts = loadAllTables();
        QVERIFY(!texts.isEmpty());
    }

    void quotedEnglishWording_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expected");
        const QList<Quoted> quoted = readQuoted();
        // More than 400 quoted texts are expected, so a lost or truncated data file fails here
        // instead of passing with few rows.
        QVERIFY2(quoted.size() > 400, "list of quoted texts missing");
        for (const Quoted& q : quoted)
            QTest::newRow(QByteArray::number(q.id).constData()) << q.id << q.mode << q.text;
    }
    void quotedEnglishWording() {
        QFETCH(int, id);
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        QVERIFY2(texts.contains(id), "text missing");
        const QString actual = decodeText(id, texts.value(id));
        // Prefix and suffix modes also require the actual text to be longer, so the quoted part
        // alone does not pass.
        if (mode == QLatin1String("exact")) QCOMPARE(actual, expected);
        else if (mode == QLatin1String("prefix")) QVERIFY2(actual.startsWith(expected) && actual.size() > expected.size(), qPrintable(actual));
        else if (mode == QLatin1String("suffix")) QVERIFY2(actual.endsWith(expected) && actual.size() > expected.size(), qPrintable(actual));
        else QFAIL("unknown mode in the data file");
    }

    void everyLanguageHasTheEnglishIds_data() {
        QTest::addColumn<int>("first");  // English range
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("absent");  // English ids whose text this language lacks
        QTest::newRow("Welsh labels") << 101 << 365 << 300 << QList<int>{};
        QTest::newRow("Polish labels") << 101 << 365 << 600 << QList<int>{};
        QTest::newRow("German labels") << 101 << 365 << 900 << QList<int>{};
        QTest::newRow("Spanish labels") << 101 << 365 << 1200 << QList<int>{};
        QTest::newRow("German help texts") << 9801 << 9907 << 2000 << QList<int>{};
        QTest::newRow("Spanish help texts") << 9801 << 9907 << 4000 << QList<int>{};
        QTest::newRow("Polish help texts") << 9801 << 9907 << 10000 << QList<int>{};
        // English 10594 has no German text: 10594 + 2000 is 12594, one of the gaps
        // listedGapsStayEmpty checks.
        QTest::newRow("German interface texts") << 10001 << 10969 << 2000 << QList<int>{10594};
        QTest::newRow("Spanish interface texts") << 10001 << 10969 << 4000 << QList<int>{};
        QTest::newRow("Polish interface texts") << 10001 << 10969 << 10000 << QList<int>{};
    }
    void everyLanguageHasTheEnglishIds() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, offset);
        QFETCH(QList<int>, absent);
        QSet<int> english = idsIn(texts, first, last);
        QVERIFY(!english.isEmpty());
        for (int id : absent) {
            // An absent id must exist in English; otherwise the entry would have nothing to
            // excuse.
            QVERIFY2(english.contains(id), "the gap must be this language's only");
            english.remove(id);
        }
        const QSet<int> translated = idsIn(texts, first + offset, last + offset);
        const QSet<int> expected = shifted(english, offset);
        // Both set differences are checked, so a translated id with no English counterpart also
        // fails.
        const QSet<int> missing = expected - translated;
        const QSet<int> extra = translated - expected;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing ids, e.g. %1").arg(missing.isEmpty() ? 0 : *missing.begin())));
        QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("ids without English, e.g. %1").arg(extra.isEmpty() ? 0 : *extra.begin())));
    }

    void listedGapsStayEmpty_data() {
        QTest::addColumn<int>("id");
        // 134 is empty in English, and 434, 734, 1034 and 1334 are 134 shifted by the four label
        // offsets; 12594 is the German gap.
        for (int id : {134, 434, 734, 1034, 1334, 12594})
            QTest::newRow(QByteArray::number(id).constData()) << id;
    }
    void listedGapsStayEmpty() {
        QFETCH(int, id);
        QVERIFY(!texts.contains(id));
    }

    void kindNamesInEveryLanguage() {
        // Four bases with eight ids each must all hold text that is not blank.
        for (int base : {9900, 11900, 13900, 19900})
            for (int k = 0; k < 8; ++k) QVERIFY2(!texts.value(base + k).trimmed().isEmpty(), qPrintable(QString::number(base + k)));
    }

    // Tile and button captions must fit where the English ones do.
    void captionsStayShort() {
        for (int n = 101; n <= 365; ++n) {
            const QString english = decodeText(n, texts.value(n));
            // Only English captions of up to 24 characters are checked, and each translation may
            // reach 30.
            if (english.isEmpty() || english.size() > 24) continue;
            for (int offset : {300, 600, 900, 1200}) {
                const QString t = decodeText(n + offset, texts.value(n + offset));
                QVERIFY2(t.size() <= 30, qPrintable(QStringLiteral("label %1: %2").arg(n + offset).arg(t)));
            }
        }
    }

    // Each source line, encoded in its code page, is exactly the resource
    // line: no character was lost or replaced on the way.
    void sourcesSurviveTheirCodePage_data() {
        QTest::addColumn<int>("resource");
        for (const texttables::TableLayout& t : texttables::Tables)
            QTest::newRow(QByteArray::number(t.resource).constData()) << t.resource;
        // The unit index is added by hand; findTable gives null for it, so it is read in the
        // western charset.
        QTest::newRow("999") << texttables::UnitIndexResource;
    }
    void sourcesSurviveTheirCodePage() {
        QFETCH(int, resource);
        QFile f(QStringLiteral(QL_TEXT_SOURCE_DIR "/%1.txt").arg(resource));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString source = utf8.decode(f.readAll());
        QVERIFY(!utf8.hasError());
        QList<QString> sourceLines = source.split(u'\n');
        // A final LF leaves an empty last piece, which is dropped so the line count matches the
        // resource.
        if (!sourceLines.isEmpty() && sourceLines.last().isEmpty()) sourceLines.removeLast();
        QList<QByteArray> encodedLines;
        QVERIFY(splitCrLfLines(resourceBytes(resource), encodedLines));
        QCOMPARE(encodedLines.size(), sourceLines.size());
        const texttables::TableLayout* table = texttables::findTable(resource);
        for (int i = 0; i < sourceLines.size(); ++i) {
            const QString& line = sourceLines[i];
            const int id = line.section(u'\t', 0, 0).toInt();
            const int charset = table ? texttables::charsetFor(*table, id) : texttables::CharsetWestern;
            QByteArray expected;
            for (QChar c : line) {
                const unsigned char b = codepage::fromUnicodeChar(c.unicode(), charset);
                // A zero byte means the character has no place in the code page. Characters from
                // 0x80 to 0x9F are refused even when they map.
                QVERIFY2(b != 0 && !(c.unicode() >= 0x80 && c.unicode() <= 0x9F),
                         qPrintable(QStringLiteral("line %1: '%2' has no place in its code page").arg(i + 1).arg(c)));
                expected.append(char(b));
            }
            QCOMPARE(encodedLines[i], expected);
            // Decoding the resource line must give the source line back exactly.
            QCOMPARE(codepage::toUnicode(encodedLines[i], charset), line);
        }
    }
};

QL_REGISTER_TEST(TextTableContentTest)
#include "TextTableContentTest.moc"
