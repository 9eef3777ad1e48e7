#pragma once
// Several QtTest classes share one executable per source folder. Each test
// file registers its class with QL_REGISTER_TEST(ClassName); the shared main
// runs them all and fails when any of them failed.
#include <QObject>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace qltest {
using Factory = std::function<QObject*()>;
struct Entry { const char* name; Factory make; };
std::vector<Entry>& registry();
struct Registrar {
    Registrar(const char* name, Factory f) { registry().push_back({name, std::move(f)}); }
};

// A long table of rows can be run in shares side by side: QL_TEST_SHARD=k/n
// keeps the rows whose index leaves k over n (every row without it).
inline bool rowInShard(int row) {
    const QByteArray shard = qgetenv("QL_TEST_SHARD");
    const qsizetype slash = shard.indexOf('/');
    if (slash < 0) return true;
    bool okK = false, okN = false;
    const int k = shard.left(slash).toInt(&okK), n = shard.mid(slash + 1).toInt(&okN);
    return !okK || !okN || n <= 0 || row % n == k;
}
}

#define QL_REGISTER_TEST(Cls) \
    static qltest::Registrar ql_registrar_##Cls(#Cls, [] { return new Cls; });
