/*
 * Maps activity paths to kinds through one table of rows, and maps kinds back to their file key,
 * front form, extension letters and log name. ResolveActivityPath calls KindByPathEnding, which
 * scans the rows in order. Every per-kind lookup goes through rowOf.
 */
#include "shell/Dispatch.h"
#include "platform/Basic.h"

namespace {
struct KindRow {
    ActivityKind kind;
    const char* letters;
    const char* key;
    const char* front;
    const char* logName;
};
// Order matters: the first row that matches wins.
constexpr KindRow kRows[] = {
    {ActivityKind::TextMatch, "dl", "qdl", "frmTextFront", "text-match"},
    {ActivityKind::PictureMatch, "dp", "qdp", "frmPicFront", "picture-match"},
    {ActivityKind::MultiChoice, "dm", "qdm", "frmMultiOutput", "multi-choice"},
    {ActivityKind::SoundMatch, "ds", "qds", "frmSoundFront", "sound-match"},
    {ActivityKind::PicSound, "ss", "qss", "frmPSFront", "pic-sound"},
    {ActivityKind::MixAndGap, "tx", "qtx", "frmExampPupStart", "mix-and-gap"},
    {ActivityKind::Dialogue, "dd", "qdd", "frmDialFront2", "dialogue"},
    {ActivityKind::GridMatch, "gr", "qgr", "frmVGFront", "grid-match"},
};

// Linear search; returns null for None, which has no row.
const KindRow* rowOf(ActivityKind kind) {
    for (const auto& r : kRows)
        if (r.kind == kind) return &r;
    return nullptr;
}
} // namespace

ActivityKind KindByPathEnding(const QByteArray& path) {
    const QByteArray last2 = basic::LCase(basic::Right(path, 2));
    const QByteArray last3 = basic::LCase(basic::Right(path, 3));
    for (const auto& r : kRows) {
        const QByteArray two(r.letters);
        // "lesson.QDL3" ends in "dl3", which matches "dl" plus '3'. "x._dp" matches on its last
        // two letters "dp".
        if (last2 == two || last3 == two + '3') return r.kind;
    }
    return ActivityKind::None;
}

DispatchTarget ResolveActivityPath(const QByteArray& path) {
    QByteArray p = path;
    for (int pass = 1; pass <= 2; ++pass) {
        // The length is checked on each pass, so a quoted path must still have five characters
        // once its quotes are gone.
        if (basic::Len(p) < 5) return {};
        const ActivityKind kind = KindByPathEnding(p);
        if (kind != ActivityKind::None) return {kind, p};
        if (pass == 1 && p.startsWith('"') && p.endsWith('"')) {
            // Mid is 1-based: starting at 2 with length Len-2 drops the first and last characters,
            // so "\"a.qdl\"" becomes "a.qdl".
            p = basic::Mid(p, 2, basic::Len(p) - 2);
            continue;
        }
        return {};
    }
    return {};
}

QByteArray TrimCommandLine(const QByteArray& commandLine) {
    // Tabs and line ends that a launcher may leave count as blanks here.
    return commandLine.trimmed();
}

QByteArray KindFileKey(ActivityKind kind) {
    const KindRow* r = rowOf(kind);
    return r ? QByteArray(r->key) : QByteArray();
}

QByteArray KindFrontForm(ActivityKind kind) {
    const KindRow* r = rowOf(kind);
    return r ? QByteArray(r->front) : QByteArray();
}

QByteArray KindExtensionLetters(ActivityKind kind) {
    const KindRow* r = rowOf(kind);
    return r ? QByteArray(r->letters) : QByteArray();
}

// Decided by kind alone, not by the table.
bool KindAppendsThree(ActivityKind kind) {
    return kind != ActivityKind::TextMatch && kind != ActivityKind::None;
}

QByteArray KindLogName(ActivityKind kind) {
    const KindRow* r = rowOf(kind);
    // None and any kind without a row log as "unknown".
    return r ? QByteArray(r->logName) : QByteArray("unknown");
}
