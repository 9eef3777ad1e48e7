// One fuzz target: the text form or the binary form of one kind
// (QL_FUZZ_KEY, QL_FUZZ_BINARY). A binary file that reads is written back
// and read again, and must give the same state.
#include "fuzz/FuzzSupport.h"
#include "shell/MediaFolders.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include "shell/TextReaders.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
QTemporaryDir* root = nullptr;
ActivityKind kind = ActivityKind::None;

void clearMedia() {
    for (const char* sub : {"/play/audio", "/play/images"}) {
        QDir d(root->path() + QLatin1String(sub));
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden)) d.remove(f);
    }
}

[[noreturn]] void fail(const char* what, const QByteArray& a, const QByteArray& b) {
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, a.constData(), b.constData());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = new QTemporaryDir;
    // No temporary folder is left behind by a run.
    std::atexit([] {
        delete root;
        root = nullptr;
    });
    TempFolder = QFile::encodeName(root->path());
    QDir().mkpath(root->path() + QStringLiteral("/media") + QString::fromLatin1(FuzzMediaSuffix(KindOfFileKey(QL_FUZZ_KEY))));
    kind = KindOfFileKey(QL_FUZZ_KEY);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
#if QL_FUZZ_BINARY
    if (ReadBinaryActivityBytes(bytes.constData(), bytes.size(), QL_FUZZ_KEY, "open") != 0) return 0;
    if (CopyActivityFieldList(QL_FUZZ_KEY) != 0) fail("a list that its own read made was refused", {}, {});
    const QByteArray first = FuzzComparableState(kind);
    const QByteArray out = QFile::encodeName(root->path() + QStringLiteral("/again.") + QLatin1String(QL_FUZZ_KEY));
    if (WriteBinaryActivityFile(out, QL_FUZZ_KEY) == 0) {
        if (ReadBinaryIntoState(out + "3", QL_FUZZ_KEY, "open") != 0)
            fail("the writer made a file that does not read", ReadFailureDetail, first);
        const QByteArray second = FuzzComparableState(kind);
        if (second != first) fail("a written file reads back differently", first, second);
    }
    clearMedia();
#else
    TextReadInfo info;
    if (ReadActivityText(kind, bytes, &info) == 0) {
        SetCompanionMediaPaths(kind, QFile::encodeName(root->path()) + "/media" + FuzzMediaSuffix(kind));
        DumpKindState(kind);
    }
#endif
    return 0;
}
