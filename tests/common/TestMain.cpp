#include "common/TestRegistry.h"
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <memory>

namespace qltest {
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}
}

// Usage: test_x [ClassName] [QtTest arguments...]
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString only;
    QStringList args;
    args << QString::fromLocal8Bit(argv[0]);
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        if (i == 1 && !a.startsWith('-')) { only = a; continue; }
        args << a;
    }
    int failedClasses = 0, ran = 0;
    for (auto& e : qltest::registry()) {
        if (!only.isEmpty() && only != QLatin1String(e.name)) continue;
        std::unique_ptr<QObject> t(e.make());
        ++ran;
        if (QTest::qExec(t.get(), args) != 0) ++failedClasses;
    }
    std::printf("%d passed, %d failed\n", ran - failedClasses, failedClasses);
    return failedClasses == 0 ? 0 : 1;
}
