#pragma once
// Several QtTest classes share one executable per source folder. Each test
// file registers its class with QL_REGISTER_TEST(ClassName); the shared main
// runs them all and fails when any of them failed.
#include <QObject>
#include <functional>
#include <vector>

namespace qltest {
using Factory = std::function<QObject*()>;
struct Entry { const char* name; Factory make; };
std::vector<Entry>& registry();
struct Registrar {
    Registrar(const char* name, Factory f) { registry().push_back({name, std::move(f)}); }
};
}

#define QL_REGISTER_TEST(Cls) \
    static qltest::Registrar ql_registrar_##Cls(#Cls, [] { return new Cls; });
