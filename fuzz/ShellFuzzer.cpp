// Fuzz targets of the shell's other readers, one per QL_FUZZ_TARGET:
//   state       a running player's state file, read by the media clean-up
//   unit-index  the unit index and the interface text tables
//   config      "ql.config" and the folder names it may hold
//   binary-big  a binary activity file above 16 MB, made from a small input
//               (its first byte picks the kind)
//   layout      a control's layout record read, rewritten by every tag setter
//               and read again, and the scale of a relayout
// Every target keeps its files in one temporary folder that is removed when
// the run ends.
#include "platform/Basic.h"
#include "shell/BinaryFormat.h"
#include "shell/Dispatch.h"
#include "shell/LayoutTag.h"
#include "shell/MediaFolders.h"
#include "shell/ModuleState.h"
#include "shell/PlayerConfig.h"
#include "shell/StartupTexts.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

using basic::CLng;
using basic::NumText;

namespace {
QTemporaryDir* shellRoot = nullptr;
constexpr std::string_view shellTarget = QL_FUZZ_TARGET;

[[noreturn]] void layoutFail(const char* what, const QByteArray& before, const QByteArray& after) {
    std::fprintf(stderr, "%s\n--- record\n%s\n--- rewritten\n%s\n", what, before.constData(), after.constData());
    std::abort();
}

// Two values read from records agree: equal, or both not a number.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool sameRecord(const LayoutRecord& a, const LayoutRecord& b) {
    return a.valid == b.valid && a.isLine == b.isLine && a.vis == b.vis && a.hasFont == b.hasFont &&
           sameValue(a.left, b.left) && sameValue(a.top, b.top) && sameValue(a.width, b.width) &&
           sameValue(a.height, b.height) && sameValue(a.font, b.font) && sameValue(a.x1, b.x1) &&
           sameValue(a.x2, b.x2) && sameValue(a.y1, b.y1) && sameValue(a.y2, b.y2);
}
// A value a tag setter wrote for a real value, read back.
bool writtenAs(double read, double real, double offset) {
    const double expected = (std::nearbyint(real) - offset) / LayoutScale;
    return std::fabs(read - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

// Any text is parsed and rewritten without harm. The checks run on a record
// as a form builds it: "gen", the own value (any text: games put theirs
// there), "vis", the flag and the values of one of the three shapes. The
// first 40 bytes give the shape, the values, the real values a game writes
// back and the window of a relayout; the rest is the own value.
void fuzzLayout(const char* bytes, qsizetype n) {
    const QByteArray raw(bytes, n);
    for (const QByteArray& t : {SetTagLeft(raw, 1), SetTagSize(raw, 2, 3), SetTagLineEnds(raw, 1, 2, 3, 4),
                                SetTagFontSize(raw, 8), SetTagVisible(raw, false), SetOwnTag(raw, "x")})
        (void)ParseLayoutTag(t);
    (void)GetTagLeft(raw);
    (void)GetTagTop(raw);
    (void)GetOwnTag(raw);

    QByteArray rest = raw.left(40);
    rest.append(40 - rest.size(), '\0');
    auto u16 = [&](int i) { return double(quint8(rest[2 * i]) | quint8(rest[2 * i + 1]) << 8); };
    const int shape = quint8(rest[38]) % 3;
    const QByteArray own = raw.mid(40);
    QByteArray tag = "gen" + own + "vis" + (rest[39] & 1 ? "1" : "0");
    auto num = [&](int i) { return NumText(u16(i) / (1 + (quint8(rest[36]) & 7)) - 2000); };
    if (shape == 2) tag += "X1" + num(15) + "X2" + num(16) + "Y1" + num(17) + "Y2" + num(18);
    else tag += "left" + num(15) + "top" + num(16) + "width" + num(17) + "height" + num(18);
    if (shape == 0) tag += "font" + NumText(u16(19) / 1000.0);

    // Controls stay within a few screens of the form; the scale of a window
    // from a few pixels to a wall of screens.
    const double left = u16(0) * 2 - 30000, top = u16(1) * 2 - 30000, width = u16(2), height = u16(3);
    const double font = u16(4) / 100.0;
    LayoutScale = 0.02 + u16(5) / 4096.0;
    LayoutOffsetX = long(u16(6)) - 30000;

    const LayoutRecord r = ParseLayoutTag(tag);
    (void)GetTagLeft(tag);
    (void)GetTagTop(tag);
    if (!r.valid || r.isLine != (shape == 2) || r.hasFont != (shape == 0) || r.ownTag != own)
        layoutFail("a record as a form builds it does not read", tag, r.ownTag);
    // A game's own value never disturbs the rest of the record.
    const QByteArray other = own.isEmpty() ? QByteArray("-1") : own.right(own.size() / 2);
    const QByteArray withOwn = SetOwnTag(tag, other);
    if (GetOwnTag(withOwn) != other) layoutFail("the own value does not read back", tag, withOwn);
    LayoutRecord a = ParseLayoutTag(withOwn);
    a.ownTag = r.ownTag;
    if (!sameRecord(a, r)) layoutFail("a new own value changed the record", tag, withOwn);
    if (IsTagVisible(SetTagVisible(tag, true)) != true || IsTagVisible(SetTagVisible(tag, false)) != false)
        layoutFail("the visibility flag does not read back", tag, SetTagVisible(tag, false));
    if (r.isLine) {
        const QByteArray t = SetTagLineEnds(tag, left, top, width, height);
        const LayoutRecord b = ParseLayoutTag(t);
        if (!b.valid || !b.isLine || !writtenAs(b.x1, left, LayoutOffsetX) || !writtenAs(b.x2, top, LayoutOffsetX) ||
            !writtenAs(b.y1, width, 0) || !writtenAs(b.y2, height, 0))
            layoutFail("line ends do not read back", tag, t);
        return;
    }
    const QByteArray t = SetTagFontSize(SetTagSize(SetTagLeftTop(tag, left, top), width, height), font);
    const LayoutRecord b = ParseLayoutTag(t);
    if (!b.valid || b.isLine || !writtenAs(b.left, left, LayoutOffsetX) || !writtenAs(b.top, top, 0) ||
        !writtenAs(b.width, width, 0) || !writtenAs(b.height, height, 0) || b.hasFont != r.hasFont)
        layoutFail("a place or size does not read back", tag, t);
    if (b.hasFont && std::fabs(b.font - font / LayoutScale) > 1e-6 * std::max(1.0, font / LayoutScale))
        layoutFail("the font size does not read back", tag, t);
    if (GetTagLeft(t) != CLng(b.left) || GetTagTop(t) != CLng(b.top))
        layoutFail("left and top read differently", tag, t);

    // The scale of a relayout: a window from nothing to a wall of screens,
    // a form of its design size.
    LayoutScaleInput in;
    in.windowState = quint8(rest[16]) % 3;
    in.fullScreen = quint8(rest[17]) & 1;
    in.scaleWidth = u16(9);
    in.scaleHeight = u16(10);
    in.width = in.scaleWidth + quint8(rest[22]);
    in.screenWidth = 9000 + u16(12);
    in.screenHeight = 6000 + u16(13);
    in.designWidth = 6000 + long(u16(14)) % 8000;
    in.designHeight = in.designWidth * 3 / 4;
    in.designScaleWidth = in.designWidth - 90;
    in.designScaleHeight = in.designHeight - 480;
    for (bool stepped : {false, true}) {
        const LayoutScaleResult s = ComputeLayoutScale(in, stepped);
        if (!std::isfinite(s.scale)) layoutFail("a relayout scale that is not a number", tag, QByteArray::number(s.scale));
    }
}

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
    } else if constexpr (shellTarget == "layout") {
        fuzzLayout(bytes, n);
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
