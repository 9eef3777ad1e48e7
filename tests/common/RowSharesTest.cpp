// The rows of a long table run in shares side by side (QL_TEST_SHARD): a
// row that no share takes leaves continuous integration unseen. Every table
// of this program is listed as each share sees it; a table whose rows
// differ between shares is shared, and its shares must take each of its
// rows exactly once.
#include "common/CostShares.h"
#include "common/TestRegistry.h"
#include <QCoreApplication>
#include "common/ChildProcess.h"
#include <QSet>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace rowshares {

// The classes run in shares, with their counts: "Class=2 Other=3".
#ifndef QL_TEST_SHARED_CLASSES
#define QL_TEST_SHARED_CLASSES ""
#endif

std::map<QString, int> sharedClasses() {
    std::map<QString, int> out;
    for (const QString& c : QStringLiteral(QL_TEST_SHARED_CLASSES).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out[c.section(QLatin1Char('='), 0, 0)] = c.section(QLatin1Char('='), 1).toInt();
    return out;
}

// The rows' tags by table ("Class function"), as this program lists them
// in the share given (none: every row).
using Tables = std::map<QString, QStringList>;

Tables tablesOfShare(const QString& shard, QString& error) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.remove(QStringLiteral("QL_TEST_SHARD"));
    if (!shard.isEmpty()) e.insert(QStringLiteral("QL_TEST_SHARD"), shard);
    // QtTest ends the program once it listed one class: a program a class,
    // side by side.
    std::vector<std::unique_ptr<qltest::ChildProcess>> programs;
    for (const qltest::Entry& c : qltest::registry()) {
        programs.push_back(std::make_unique<qltest::ChildProcess>());
        programs.back()->setProcessEnvironment(e);
        programs.back()->start(QCoreApplication::applicationFilePath(),
                               {QString::fromLatin1(c.name), QStringLiteral("-datatags")});
    }
    Tables out;
    for (size_t i = 0; i < programs.size(); ++i) {
        qltest::ChildProcess& p = *programs[i];
        const QString cls = QString::fromLatin1(qltest::registry()[i].name);
        if (!p.endsWithin(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error = QStringLiteral("listing the rows of %1 in share %2 failed: %3")
                        .arg(cls, shard.isEmpty() ? QStringLiteral("(all)") : shard,
                             QString::fromLocal8Bit(p.readAllStandardError().right(2000)));
            continue;
        }
        // "Class function" for a function without rows, "Class function tag"
        // for each row.
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            const QString l = QString::fromUtf8(line).trimmed();
            const QString function = l.section(QLatin1Char(' '), 1, 1);
            if (l.section(QLatin1Char(' '), 0, 0) != cls || function.isEmpty()) continue;
            QStringList& rows = out[cls + QLatin1Char(' ') + function];
            const QString tag = l.section(QLatin1Char(' '), 2);
            if (!tag.isEmpty()) rows << tag;
        }
    }
    return out;
}

// Sets QL_TEST_SHARD for as long as it lives.
class ShardScope {
public:
    ShardScope() : was_(qgetenv("QL_TEST_SHARD")), wasSet_(qEnvironmentVariableIsSet("QL_TEST_SHARD")) {}
    ~ShardScope() {
        if (wasSet_) qputenv("QL_TEST_SHARD", was_);
        else qunsetenv("QL_TEST_SHARD");
    }
    void set(const QByteArray& shard) {
        if (shard.isNull()) qunsetenv("QL_TEST_SHARD");
        else qputenv("QL_TEST_SHARD", shard);
    }

private:
    QByteArray was_;
    bool wasSet_;
};

} // namespace rowshares

class RowSharesTest : public QObject {
    Q_OBJECT
private slots:
    // The rule on more rows than any table has: each row falls in one share
    // of any count, and every row runs when no share (or no valid one) is set.
    void eachRowFallsInOneShare_data() {
        QTest::addColumn<int>("shares");
        for (int n = 1; n <= 5; ++n) QTest::addRow("%d shares", n) << n;
    }
    void eachRowFallsInOneShare() {
        QFETCH(int, shares);
        rowshares::ShardScope scope;
        QStringList faults;
        for (int row = 0; row < 100; ++row) {
            for (const QByteArray& none : {QByteArray(), QByteArray("1"), QByteArray("a/2"), QByteArray("1/0")}) {
                scope.set(none);
                if (!qltest::rowInShard(row)) faults << QStringLiteral("row %1 left out with \"%2\"").arg(row).arg(QLatin1String(none));
            }
            int in = 0;
            for (int k = 0; k < shares; ++k) {
                scope.set(QByteArray::number(k) + '/' + QByteArray::number(shares));
                in += qltest::rowInShard(row) ? 1 : 0;
            }
            if (in != 1) faults << QStringLiteral("row %1 in %2 shares").arg(row).arg(in);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Rows of unlike cost: each falls in one share of any count, every row
    // runs without a share, and no share holds more than the lightest one
    // plus the costliest row (the split a share computes is the split every
    // share computes).
    void rowsSharedByCostFallInOneShare_data() {
        QTest::addColumn<int>("shares");
        QTest::addColumn<QList<double>>("costs");
        const QList<double> mixed{40, 3, 3, 22, 0.5, 17, 9, 9, 9, 1, 60, 2, 2, 2, 31, 0, 5};
        for (int n = 1; n <= 5; ++n) QTest::addRow("%d shares of mixed rows", n) << n << mixed;
        QTest::addRow("3 shares of equal rows") << 3 << QList<double>(10, 4.0);
        QTest::addRow("4 shares of fewer rows") << 4 << QList<double>{8, 1};
    }
    void rowsSharedByCostFallInOneShare() {
        QFETCH(int, shares);
        QFETCH(QList<double>, costs);
        const std::vector<double> c(costs.begin(), costs.end());
        rowshares::ShardScope scope;
        QStringList faults;
        std::vector<double> held(size_t(shares), 0);
        for (size_t row = 0; row < c.size(); ++row) {
            for (const QByteArray& none : {QByteArray(), QByteArray("a/2"), QByteArray("1/0")}) {
                scope.set(none);
                if (!qltest::rowInCostShare(c, row)) faults << QStringLiteral("row %1 left out with \"%2\"").arg(row).arg(QLatin1String(none));
            }
            int in = 0;
            for (int k = 0; k < shares; ++k) {
                scope.set(QByteArray::number(k) + '/' + QByteArray::number(shares));
                if (qltest::rowInCostShare(c, row)) {
                    ++in;
                    held[size_t(k)] += c[row];
                }
            }
            if (in != 1) faults << QStringLiteral("row %1 in %2 shares").arg(row).arg(in);
        }
        const double most = *std::max_element(held.begin(), held.end()), least = *std::min_element(held.begin(), held.end());
        const double costliest = *std::max_element(c.begin(), c.end());
        if (most > least + costliest) faults << QStringLiteral("shares of %1 and %2").arg(most).arg(least);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every table of this program, listed whole and share by share: the
    // shares of a table that is shared take each of its rows once, and each
    // class run in shares shares a table (or its shares only repeat it).
    void everySharedTableRunsEachRowOnce_data() {
        QTest::addColumn<int>("shares");
        std::set<int> counts{2, 3};
        for (const auto& [name, n] : rowshares::sharedClasses()) counts.insert(n);
        for (int n : counts) QTest::addRow("%d shares", n) << n;
    }
    void everySharedTableRunsEachRowOnce() {
        QFETCH(int, shares);
        QString error;
        const rowshares::Tables whole = rowshares::tablesOfShare(QString(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(whole.count(QStringLiteral("RowSharesTest everySharedTableRunsEachRowOnce")),
                 "the program listed no rows of its own tables");
        std::vector<rowshares::Tables> part;
        for (int k = 0; k < shares; ++k) {
            part.push_back(rowshares::tablesOfShare(QStringLiteral("%1/%2").arg(k).arg(shares), error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QStringList faults;
        QSet<QString> sharing;
        int sharedTables = 0;
        for (const rowshares::Tables& p : part)
            for (const auto& [table, rows] : p)
                if (!whole.count(table)) faults << table + QStringLiteral(": listed in a share only");
        for (const auto& [table, rows] : whole) {
            bool shared = false;
            for (const rowshares::Tables& p : part) shared |= !p.count(table) || p.at(table) != rows;
            if (!shared) continue;
            ++sharedTables;
            sharing.insert(table.section(QLatin1Char(' '), 0, 0));
            std::map<QString, int> times;
            for (const rowshares::Tables& p : part)
                if (p.count(table))
                    for (const QString& tag : p.at(table)) ++times[tag];
            for (const QString& tag : rows)
                if (times[tag] != rows.count(tag))
                    faults << table + QStringLiteral(" \"%1\": runs in %2 of %3 shares").arg(tag).arg(times[tag]).arg(shares);
            for (const auto& [tag, n] : times)
                if (!rows.contains(tag)) faults << table + QStringLiteral(" \"%1\": in a share only").arg(tag);
        }
        for (const auto& [name, n] : rowshares::sharedClasses())
            if (!sharing.contains(name)) faults << name + QStringLiteral(": run in shares, but shares none of its tables");
        faults.removeDuplicates();
        qDebug("%d shared tables", sharedTables);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QL_REGISTER_TEST(RowSharesTest)
#include "RowSharesTest.moc"
