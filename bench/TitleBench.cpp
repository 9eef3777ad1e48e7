// Opening a multiple-choice quiz whose title is 100 MB against the same quiz
// with an ordinary title: the fitting of the title line must not make the
// first look at the form wait on the title's length. One process per round.
//
//   ql-bench-title [--rounds N] [--title-mb M]   (--help: the options)
#include "bench/BenchSupport.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/StartupTexts.h"
#include "worksheets/MultiChoiceForms.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

const char Usage[] =
    "usage: ql-bench-title [--rounds N] [--title-mb M]\n"
    "Opens a multiple-choice quiz whose title is M MB (10^6 bytes) against the same quiz with a\n"
    "short title, from the read to the shown form, one process per round.\n"
    "  --rounds N     rounds after one warm-up round (default 11, at least 3)\n"
    "  --title-mb M   the long title's size in MB (default 100)\n";

// Finds name= in the child's output and reads the number after it up to the next space, trimming
// the newline; for "shown=12.345\n" it returns 12.345, and -1 when the key is missing.
double field(const QByteArray& out, const char* name) {
    const QByteArray key = QByteArray(name) + '=';
    const qsizetype at = out.indexOf(key);
    if (at < 0) return -1;
    return out.mid(at + key.size()).split(' ').first().trimmed().toDouble();
}

// Prints read= (the file read) and shown= (read, form loaded and shown) in ms.
int childOpen(const QByteArray& file, const QByteArray& temp) {
    TempFolder = temp;
    qlInitResources();
    // Loads each built-in text table with ids 400 to 410, skipping any that cannot be read, before
    // the timer starts so that setup is not counted.
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    RegisterMultiChoiceForms();
    QElapsedTimer t;
    t.start();
    if (OpenMultiChoiceFile(file) != 0) return 1;
    Form* f = Forms::find(QStringLiteral("frmMultiOutput"));
    if (!f || !f->isVisible()) return 1;
    // Lets queued events run once so that the time includes the form's first pass through the
    // event loop.
    QCoreApplication::processEvents();
    std::printf("shown=%.3f\n", double(t.nsecsElapsed()) / 1e6);
    return 0;
}

// Copies the template quiz but replaces everything before its first CRLF with the given title; for
// "Old\r\nrest" it writes title + "\r\nrest", and it fails if the template has no CRLF.
bool writeQuiz(const QString& path, const QByteArray& title) {
    QFile in(QStringLiteral(QL_SOURCE_DIR "/tests/worksheets/data/quiz_plain.QDM"));
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    QByteArray body = in.readAll();
    const qsizetype eol = body.indexOf("\r\n");
    if (eol < 0) return false;
    out.write(title);
    out.write(body.mid(eol));
    return out.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char** argv) {
    // A child run takes exactly --child, the file and the temp folder; it needs a full
    // QApplication because it shows a form.
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return childOpen(argv[2], argv[3]);
    }
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype r = args.indexOf(QStringLiteral("--rounds"));
    // A missing or unreadable value becomes 0 and is raised to the floor, so rounds is at least 3
    // and mb at least 1.
    const int rounds = std::max(3, r >= 0 && r + 1 < args.size() ? args[r + 1].toInt() : 11);
    const qsizetype m = args.indexOf(QStringLiteral("--title-mb"));
    const int mb = std::max(1, m >= 0 && m + 1 < args.size() ? args[m + 1].toInt() : 100);
    QTemporaryDir dir;
    const QString temp = dir.path() + QStringLiteral("/temp");
    QDir().mkpath(temp);
    const QString big = dir.path() + QStringLiteral("/long.QDM"), small = dir.path() + QStringLiteral("/short.QDM");
    QByteArray title(qsizetype(mb) * 1000000, 'T');
    // Puts a space at every eighth byte (index 7, 15, ...), giving seven-letter words; 1 MB holds
    // 125000 of them.
    for (qsizetype i = 7; i < title.size(); i += 8) title[i] = ' ';
    if (!writeQuiz(big, title) || !writeQuiz(small, "A short quiz")) {
        std::printf("cannot write the benchmark files\n");
        return 1;
    }
    // Frees the title's memory before the children are started.
    title.clear();
    std::printf("quiz title: %d rounds after 1 warm-up round, one process per round; %s\n", rounds,
                bench::LoadNote().constData());
    bench::PrintHeader();
    const QString self = QCoreApplication::applicationFilePath();
    // Runs this same program as a child for one quiz and returns its shown= time in ms, or -1 if
    // the child failed.
    auto open = [&](const QString& file) {
        const bench::ChildRun run = bench::RunChild(self, {QStringLiteral("--child"), file, temp});
        return run.ok ? field(run.out, "shown") : -1.0;
    };
    const bench::Pair p = bench::TimePair(1, rounds, [&] { return open(big); }, [&] { return open(small); });
    if (p.failed) {
        std::printf("a quiz run failed\n");
        return 1;
    }
    const QByteArray what = "quiz with a " + QByteArray::number(mb) + " MB title, read to shown";
    // The row passes only when the long title's median stays under 1000 ms.
    bench::PrintRow(what.constData(), p.thing, "ms", "short title", p.floor, p.ratio, "< 1000 ms",
                    p.thing.median < 1000);
    return 0;
}
