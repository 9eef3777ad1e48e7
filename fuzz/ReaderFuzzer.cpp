// One fuzz target: the text form or the binary form of one kind
// (QL_FUZZ_KEY, QL_FUZZ_BINARY). A binary file is read in the three modes:
// "view" and "import" must unpack only into their own media folders and
// leave a list that the copy accepts, "view" must read what "open" reads;
// a file that reads is written back and read again, and must give the same
// state.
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
    for (const char* branch : {"/play", "/view", "/import"})
        for (const char* sub : {"/audio", "/images"}) {
            QDir d(root->path() + QLatin1String(branch) + QLatin1String(sub));
            for (const QString& f : d.entryList(QDir::Files | QDir::Hidden)) d.remove(f);
        }
}

// Whether a media branch holds any file.
bool branchHoldsFiles(const char* branch) {
    for (const char* sub : {"/audio", "/images"})
        if (!QDir(root->path() + QLatin1String(branch) + QLatin1String(sub)).entryList(QDir::Files | QDir::Hidden).isEmpty())
            return true;
    return false;
}

// The field list as text, with the media branch of its local paths named
// alike, so that lists of two modes compare.
QByteArray listText(const QByteArray& branch) {
    QByteArray out;
    const QByteArray from = QFile::encodeName(root->path()) + '/' + branch + '/';
    const QByteArray to = QFile::encodeName(root->path()) + "/play/";
    for (const ActivityField& f : ActivityFieldList) {
        QByteArray t = f.toByteArray();
        if (t.startsWith(from)) t = to + t.mid(from.size());
        out += (f.isNumber() ? "#" : "\"") + t + '\n';
    }
    return out;
}

// Whether the open read's list is the view read's but for the branch of the
// local media paths that the reads wrote. Entries are compared one by one:
// a text of the file may itself read like such a path (the fuzzer learns the
// folder's name from this very comparison), and such a text must be equal
// in both lists, not taken for a path.
bool sameButMediaBranch(const std::vector<ActivityField>& opened, const std::vector<ActivityField>& viewed) {
    if (opened.size() != viewed.size()) return false;
    const QByteArray play = QFile::encodeName(root->path()) + "/play/";
    const QByteArray view = QFile::encodeName(root->path()) + "/view/";
    for (size_t i = 0; i < opened.size(); ++i) {
        if (opened[i] == viewed[i]) continue;
        if (opened[i].isNumber() || viewed[i].isNumber()) return false;
        const QByteArray a = opened[i].toByteArray(), b = viewed[i].toByteArray();
        if (!a.startsWith(play) || !b.startsWith(view) || a.mid(play.size()) != b.mid(view.size())) return false;
    }
    return true;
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
    // The worksheet viewer's and the importer's reads.
    const std::vector<ActivityField> listBefore = ActivityFieldList;
    const int viewed = ReadBinaryActivityBytes(bytes.constData(), bytes.size(), QL_FUZZ_KEY, "view");
    QByteArray viewList;
    std::vector<ActivityField> viewedList;
    if (viewed && !(ActivityFieldList == listBefore)) fail("a failed read changed the field list", {}, {});
    if (!viewed) {
        viewedList = ActivityFieldList;
        viewList = listText("view");
        if (CopyActivityFieldList(QL_FUZZ_KEY) != 0) fail("a list that its own view read made was refused", viewList, {});
    }
    if (branchHoldsFiles("/play") || branchHoldsFiles("/import")) fail("a view read unpacked outside its folder", {}, {});
    clearMedia();
    if (ReadBinaryActivityBytes(bytes.constData(), bytes.size(), QL_FUZZ_KEY, "import") == 0 &&
        CopyActivityFieldList(QL_FUZZ_KEY) != 0)
        fail("a list that its own import read made was refused", listText("import"), {});
    if (branchHoldsFiles("/play") || branchHoldsFiles("/view")) fail("an import read unpacked outside its folder", {}, {});
    clearMedia();

    const int opened = ReadBinaryActivityBytes(bytes.constData(), bytes.size(), QL_FUZZ_KEY, "open");
    if ((opened == 0) != (viewed == 0)) fail("open and view reads disagree", QByteArray::number(opened), QByteArray::number(viewed));
    if (opened != 0) {
        // A read that fails part way may have unpacked some media already.
        clearMedia();
        return 0;
    }
    if (!sameButMediaBranch(ActivityFieldList, viewedList)) fail("open and view reads give different lists", listText("play"), viewList);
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
