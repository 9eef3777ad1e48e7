#pragma once
// What the reader tests share: a private temporary root, a clean module
// state, captured messages, and builders of text-form files.
#include "common/ReaderState.h"
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/ReaderMessages.h"
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <system_error>

struct ReaderTestEnv {
    QTemporaryDir dir;
    QList<QByteArray> messages;
    int endRequests = 0;

    ReaderTestEnv() {
        FontCharset = 0;
        LanguageBase = 10000;
        resetReaderState();
        TempFolder = QFile::encodeName(path("temp"));
        QDir().mkpath(path("temp"));
        ReaderMessageHook = [this](const QByteArray& m) { messages << m; };
        EndProgramHook = [this] { ++endRequests; };
    }
    ~ReaderTestEnv() {
        ReaderMessageHook = nullptr;
        EndProgramHook = nullptr;
        // QTemporaryDir cannot remove names it cannot decode (a code page's
        // own bytes): removed by bytes.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(bytePath("").toStdString()), ignored);
    }
    QString path(const QString& relative) const { return dir.path() + '/' + relative; }
    QByteArray bytePath(const QString& relative) const { return QFile::encodeName(path(relative)); }
    // Writes a file, making its folder.
    QByteArray write(const QString& relative, const QByteArray& content) const {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return QFile::encodeName(p);
    }
};

// A text-form file from its fields: the line form with the given line end
// (after every line), or the one-line form (a line feed after every field).
inline QByteArray LineForm(const QList<QByteArray>& fields, const QByteArray& eol = "\r\n") {
    QByteArray out;
    for (const QByteArray& f : fields) out += f + eol;
    return out;
}
inline QByteArray OneLineForm(const QList<QByteArray>& fields) { return LineForm(fields, "\n"); }

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Every file below folder with its content, so that a test can tell that
// nothing there changed.
inline QMap<QString, QByteArray> FilesBelow(const QString& folder) {
    QMap<QString, QByteArray> all;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        all.insert(p.mid(folder.size()), ReadAll(p));
    }
    return all;
}
// Every entry below a folder (files, folders, links), by its path below it.
inline QStringList EntriesBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next().mid(folder.size());
    return found;
}
// The lines of one dump missing from the other, for failure messages.
inline QByteArray DumpDifference(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    QByteArray out;
    for (const QByteArray& l : e)
        if (!a.contains(l)) out += "missing: " + l + "\n";
    for (const QByteArray& l : a)
        if (!e.contains(l)) out += "extra:   " + l + "\n";
    return out;
}
#define QL_COMPARE_DUMPS(actual, expected)                                              \
    do {                                                                                \
        const QByteArray a_ = (actual), e_ = (expected);                                \
        QVERIFY2(a_ == e_, DumpDifference(a_, e_).constData());                         \
    } while (0)

inline QByteArray FixturePath(const char* name) { return QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/") + name); }
