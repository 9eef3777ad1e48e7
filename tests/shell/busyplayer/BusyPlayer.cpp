// The ordinary player, kept busy in one of three ways (QL_BUSY_MODE):
// - unset: once it shows a form other than the splash and has taken its own
//   media folder, one event handler runs for two minutes without going back
//   to the event loop, as a form laying out a huge text does;
// - "print": that handler prints a long worksheet to the PDF file named by
//   QL_BUSY_PDF for two minutes instead;
// - "unpack": the file it opens is unpacked in small pieces, with a pause of
//   QL_BUSY_PAUSE_US microseconds before each (a slow disk), as a reader
//   unpacking a huge file does.
// - "drawing": the first task of the drawing threads is held QL_BUSY_HOLD_MS
//   milliseconds before it starts to draw, as on a loaded machine (one
//   only: the toolkit's own painting shares the threads). Should the player
//   let its application object go before the task has run, the task aborts
//   the program, as drawing a text then may.
// It touches the file named by QL_BUSY_MARKER when the handler starts, once
// the PDF's first page is written, at the first piece read, or when the
// first drawing task is held.
#include "app/RegisterForms.h"
#include "platform/Forms.h"
#include "platform/PictureCache.h"
#include "platform/Printer.h"
#include "shell/BinaryFormat.h"
#include "shell/InstanceFolder.h"
#include "shell/Startup.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
// Set once the run is over and the application object is about to go.
std::atomic<bool> applicationGoing{false};

bool formShown() {
    for (Form* f : Forms::loaded())
        if (f->isVisible() && f->Name() != QLatin1String("frmSplash")) return true;
    return false;
}

void touchMarker() {
    QFile marker(qEnvironmentVariable("QL_BUSY_MARKER"));
    if (marker.open(QIODevice::WriteOnly)) marker.close();
}

void busyForTwoMinutes() {
    touchMarker();
    QElapsedTimer t;
    t.start();
    volatile unsigned long spins = 0;
    while (t.elapsed() < 120000) spins = spins + 1;
}

void printForTwoMinutes() {
    printing::SelectPdfFile(qEnvironmentVariable("QL_BUSY_PDF"));
    PrintSurface& p = printing::Printer();
    QElapsedTimer t;
    t.start();
    try {
        for (int page = 0; t.elapsed() < 120000; ++page) {
            if (page > 0) p.NewPage();
            for (int line = 0; line < 50; ++line)
                p.Print("Page " + QByteArray::number(page) + ", line " + QByteArray::number(line) +
                        ": a worksheet long enough to keep the printer busy");
            if (page == 1) touchMarker();
        }
        p.EndDoc();
    } catch (const PrintError&) {
    }
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StartupOptions options;
    options.editionCode = QL_EDITION_CODE;
    options.languageBase = 10000;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.commandLine += ' ';
        options.commandLine += QByteArray(argv[i]);
    }
    RegisterBuiltForms();
    const QString mode = qEnvironmentVariable("QL_BUSY_MODE");
    QTimer poll;
    if (mode == QLatin1String("unpack")) {
        BinaryReadWholeLimit = 0;
        BinaryReadChunk = 16 * 1024;
        const auto pause = std::chrono::microseconds(qEnvironmentVariableIntValue("QL_BUSY_PAUSE_US"));
        BinaryReadHook = [pause] {
            static bool first = true;
            if (first) touchMarker();
            first = false;
            std::this_thread::sleep_for(pause);
        };
    } else if (mode == QLatin1String("drawing")) {
        const auto hold = std::chrono::milliseconds(qEnvironmentVariableIntValue("QL_BUSY_HOLD_MS"));
        DrawingTaskHook = [hold] {
            static std::atomic<bool> first{true};
            if (!first.exchange(false)) return;
            touchMarker();
            const auto until = std::chrono::steady_clock::now() + hold;
            while (std::chrono::steady_clock::now() < until && !applicationGoing)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (applicationGoing) {
                std::fputs("a drawing task outlived the player's run\n", stderr);
                std::abort();
            }
        };
    } else {
        QObject::connect(&poll, &QTimer::timeout, [&poll, mode] {
            if (InstanceFolder.isEmpty() || !formShown()) return;
            poll.stop();
            if (mode == QLatin1String("print")) printForTwoMinutes();
            else busyForTwoMinutes();
        });
        poll.start(50);
    }
    const int code = RunPlayer(app, options);
    applicationGoing = true;
    return code;
}
