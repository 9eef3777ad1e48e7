#pragma once
// Runs the current row of a test function again in a program of its own on
// another of Qt's platforms. The offscreen platform ends a drag as soon as
// it begins, and takes the keys of one desktop for all (Ctrl+Y redoes there
// as on Windows). The "minimal" platform runs the desktop's own drag, moved
// by the mouse events; "xcb" (on an X server of its own, under xvfb-run)
// takes the keys of an X11 desktop, where Ctrl+Y is no key of the editor's.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include "common/ChildProcess.h"

namespace qltest {
inline bool onOffscreenPlatform() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Whether rows can run on an X server of their own.
inline bool x11DesktopAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty(); }

// True when the row passed on the platform ("minimal" or "xcb"); `out` gets
// what it printed. The row's program has a temporary folder of its own: one
// ended for taking too long leaves its run's folder there (and xvfb-run its
// own), which goes with it.
inline bool rowPassesOn(const char* platform, const QObject* test, const char* function, QByteArray* out) {
    const QByteArray cls = test->metaObject()->className();
    const QString row = QString::fromLatin1(function) + u':' + QString::fromUtf8(QTest::currentDataTag());
    const QTemporaryDir temp;
    if (!temp.isValid()) {
        *out = "no temporary folder for the row's program";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.remove(QStringLiteral("QL_TEST_SHARD"));
    ChildProcess program;
    program.setProcessEnvironment(env);
    QStringList args{QString::fromLatin1(cls), row};
    if (qstrcmp(platform, "xcb") == 0) {
        args = QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                           QCoreApplication::applicationFilePath()} + args;
        program.start(QStringLiteral("xvfb-run"), args);
    } else {
        program.start(QCoreApplication::applicationFilePath(), args);
    }
    if (!program.endsWithin(120000)) {
        *out = "the row's program did not end within " + QByteArray::number(childTimeLimitMs(120000) / 1000) + " s";
        return false;
    }
    *out = program.readAllStandardOutput() + program.readAllStandardError();
    const QByteArray passed = "PASS   : " + cls + "::" + function + "(" + QTest::currentDataTag() + ")";
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 && out->contains(passed);
}
inline bool rowPassesOnMinimalPlatform(const QObject* test, const char* function, QByteArray* out) {
    return rowPassesOn("minimal", test, function, out);
}

// Whether the screen is wider than the forms' design (the offscreen
// platform's own is 800 x 600, no wider than the design): a form opened
// while full-screen mode is on takes the screen as it loads.
inline bool onWideScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s && s->geometry().width() >= 1600;
}
// True when the row passed on an offscreen screen of 1920 x 1080 (the
// screen of test_app, whose data lie beside every program's own).
inline bool rowPassesOnWideScreen(const QObject* test, const char* function, QByteArray* out) {
    const QByteArray platform =
        "offscreen:configfile=" +
        QFile::encodeName(QDir::cleanPath(QStringLiteral(QL_TEST_DATA_DIR "/../../app/data/screen1920.json")));
    return rowPassesOn(platform.constData(), test, function, out);
}
// A real drag of the mouse: pressed at `press` in `view`, moved past the
// drag distance, and let go over `drop` of `window` from inside the drag's
// own loop. True when the drop was reached.
inline bool DragByMouse(QWidget* view, QPoint press, QWidget* window, QPoint drop) {
    bool dropped = false;
    // (a drag that never began leaves no let-go waiting for a later loop)
    QObject running;
    QTimer::singleShot(0, &running, [&] {
        QTest::mouseMove(window->windowHandle(), drop - QPoint(1, 0));
        QTest::mouseMove(window->windowHandle(), drop);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, drop);
        dropped = true;
    });
    QTest::mousePress(view, Qt::LeftButton, {}, press);
    QTest::mouseMove(view, press + QPoint(QApplication::startDragDistance() + 10, 0));
    QTest::mouseMove(view, press + QPoint(QApplication::startDragDistance() + 20, 0));
    return dropped;
}
}
