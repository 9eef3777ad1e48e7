// Fuzz targets of the shell's other readers, one per QL_FUZZ_TARGET:
//   state       a running player's state file, read by the media clean-up
//   unit-index  the unit index and the interface text tables
//   config      "ql.config" and the folder names it may hold
//   binary-big  a binary activity file above 16 MB, made from a small input
//               (its first byte picks the kind)
// Every target keeps its files in one temporary folder that is removed when
// the run ends.
#include "shell/BinaryFormat.h"
#include "shell/Dispatch.h"
#include "shell/MediaFolders.h"
#include "shell/ModuleState.h"
#include "shell/PlayerConfig.h"
#include "shell/StartupTexts.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
QTemporaryDir* shellRoot = nullptr;
constexpr std::string_view shellTarget = QL_FUZZ_TARGET;

void shellWrite(const QString& path, const char* data, qsizetype size) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data, size);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shellRoot = new QTemporaryDir;
    std::atexit([] {
        delete shellRoot;
        shellRoot = nullptr;
    });
    TempFolder = QFile::encodeName(shellRoot->path());
    ProgramFolder = QFile::encodeName(shellRoot->path());
    QDir().mkpath(shellRoot->path() + QStringLiteral("/running"));
    UiText[10497] = " : Front Page";
    UiText[10539] = "Text Match Worksheets";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const qsizetype n = static_cast<qsizetype>(size);
    if constexpr (shellTarget == "state") {
        // A file of a process that does not exist is stale and goes; one of
        // pid 1 stays only with a start time that matches.
        const QString path = shellRoot->path() + QStringLiteral("/running/player-1.state");
        shellWrite(path, bytes, n);
        for (const QByteArray& t : OtherPlayersWindowTitles()) (void)IsBusyPlayerTitle(t);
        QFile::remove(path);
    } else if constexpr (shellTarget == "unit-index") {
        const QByteArray text(bytes, n);
        (void)LoadUiTextTable(text, [](int, const QByteArray&) {});
        LoadUnitIndex(text, [](int, const QByteArray&) {});
        EditionCode = "qlplayer";
    } else if constexpr (shellTarget == "config") {
        shellWrite(PlayerConfigPath(), bytes, n);
        try {
            const PlayerConfigValues v = ReadPlayerConfig();
            (void)ChooseHangmanStyle(v.hangmanLine);
            (void)IsUsableFolderName(v.workingFolderMode);
        } catch (const PlayerError&) {
        }
        (void)IsUsableFolderName(QByteArray(bytes, n));
    } else if constexpr (shellTarget == "binary-big") {
        // The first byte picks the kind; the rest is the file, padded with
        // zero bytes past 16 MB, so that the large-file path reads it.
        static const char* const keys[] = {"qdl", "qdp", "qds", "qss", "qgr", "qdd", "qdm", "qtx"};
        if (size < 1) return 0;
        const char* key = keys[data[0] % 8];
        QByteArray file(bytes + 1, n - 1);
        file.append(16 * 1024 * 1024 + 4096 - file.size() % 4096, '\0');
        const QByteArray path = QFile::encodeName(shellRoot->path()) + "/big." + key + '3';
        shellWrite(QFile::decodeName(path), file.constData(), file.size());
        (void)ReadBinaryIntoState(path, key, "open");
        QFile::remove(QFile::decodeName(path));
        for (const char* sub : {"/play/audio", "/play/images"}) {
            QDir d(shellRoot->path() + QLatin1String(sub));
            for (const QString& f : d.entryList(QDir::Files | QDir::Hidden)) d.remove(f);
        }
    }
    return 0;
}
