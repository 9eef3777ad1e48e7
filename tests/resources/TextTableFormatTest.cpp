/*
 * Checks the encoded tables as the player reads them. Every line must end in CR LF and be either
 * empty or id TAB text TAB, with the id inside its table's range. Ids are unique across all tables
 * except 12954, which appears twice in table 410, and the later of the two wins. Blanks at either
 * end of a text survive, and the unit index resource is present and split into CR LF lines.
 */
#include "common/TestRegistry.h"
#include "TextTableReading.h"

#include <QRegularExpression>
#include <QTest>

using namespace tabletest;

// The encoded tables as the player reads them: line format, id ranges and
// the one deliberate repetition.
class TextTableFormatTest : public QObject {
    Q_OBJECT
private slots:
    void everyLineIsAnEntry_data() {
        QTest::addColumn<int>("resource");
        for (const texttables::TableLayout& t : texttables::Tables)
            QTest::newRow(QByteArray::number(t.resource).constData()) << t.resource;
    }
    void everyLineIsAnEntry() {
        QFETCH(int, resource);
        const texttables::TableLayout* table = texttables::findTable(resource);
        QVERIFY(table);
        const QByteArray data = resourceBytes(resource);
        QVERIFY2(!data.isEmpty(), "resource missing or empty");
        QList<QByteArray> lines;
        QVERIFY2(splitCrLfLines(data, lines), "every line must end with CR LF");
        // The text must be nonempty and free of TABs, and exactly one TAB closes the line; reading
        // the bytes as Latin-1 keeps one character per byte, so code page bytes cannot break the
        // match.
        static const QRegularExpression entry(QStringLiteral("^([0-9]+)\\t([^\\t]+)\\t$"));
        int entries = 0;
        for (const QByteArray& line : lines) {
            // Empty lines are allowed and are not entries.
            if (line.isEmpty()) continue;
            const QRegularExpressionMatch m = entry.match(QString::fromLatin1(line));
            QVERIFY2(m.hasMatch(), line.constData());
            const int id = m.captured(1).toInt();
            QVERIFY2(texttables::idBelongsTo(*table, id), qPrintable(QStringLiteral("id %1 outside table %2").arg(id).arg(resource)));
            ++entries;
        }
        QVERIFY(entries > 0);
        // The load rule reads the same entries back, text untouched.
        const QList<Entry> loaded = loadEntries(data);
        // The load rule must find the same number of entries the format check counted, neither
        // dropping nor adding any.
        QCOMPARE(loaded.size(), entries);
    }

    void idsAreUniqueExceptTheRepeatedGermanText() {
        // A table is appended once per line, so an id repeated within one table shows up twice.
        QMap<int, QList<int>> where;  // id -> tables, once per line
        for (const texttables::TableLayout& t : texttables::Tables)
            for (const Entry& e : loadEntries(resourceBytes(t.resource))) where[e.id].append(t.resource);
        for (auto it = where.cbegin(); it != where.cend(); ++it) {
            if (it.key() == 12954) continue;
            QVERIFY2(it.value().size() == 1, qPrintable(QStringLiteral("id %1 appears %2 times").arg(it.key()).arg(it.value().size())));
        }
        // Both lines of 12954 come from table 410.
        QCOMPARE(where.value(12954), (QList<int>{410, 410}));
    }

    void laterLineStands() {
        QList<QByteArray> repeated;
        for (const Entry& e : loadEntries(resourceBytes(410)))
            if (e.id == 12954) repeated.append(e.text);
        QCOMPARE(repeated.size(), 2);
        QVERIFY(repeated[0] != repeated[1]);
        // loadAllTables lets a later line replace an earlier one, so the second text is the one
        // kept.
        QCOMPARE(loadAllTables().value(12954), repeated[1]);
    }

    void blanksAtTheEndsAreKept_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("text");
        // loadEntries strips only TABs from the line ends, so the leading and trailing spaces here
        // must survive.
        QTest::newRow("front page suffix") << 10497 << QByteArray(" : Front Page");
        QTest::newRow("of between numbers") << 174 << QByteArray(" of ");
        QTest::newRow("question before number") << 173 << QByteArray("Question ");
        QTest::newRow("German of") << 1074 << QByteArray(" von ");
        QTest::newRow("Polish level") << 906 << QByteArray("Poziom ");
    }
    void blanksAtTheEndsAreKept() {
        QFETCH(int, id);
        QFETCH(QByteArray, text);
        QCOMPARE(loadAllTables().value(id), text);
    }

    void unitIndexIsPresent() {
        // The unit index is only checked to exist and to end each line in CR LF; its lines are not
        // id entries.
        const QByteArray data = resourceBytes(texttables::UnitIndexResource);
        QList<QByteArray> lines;
        QVERIFY(!data.isEmpty());
        QVERIFY(splitCrLfLines(data, lines));
    }
};

QL_REGISTER_TEST(TextTableFormatTest)
#include "TextTableFormatTest.moc"
