#include "shell/BinaryFormat.h"
#include "platform/Basic.h"
#include "shell/DialogueState.h"
#include "shell/EndCleanup.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/PrivateFolders.h"
#include "shell/ReaderErrors.h"
#include "shell/TextFields.h"
#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

std::vector<ActivityField> ActivityFieldList;
QByteArray FileKindKey;

#define QL_TRY(expr)                          \
    do {                                      \
        if (const int e_ = (expr)) return e_; \
    } while (0)

namespace {
// The read mode of the list in ActivityFieldList: whether recordings have
// their path entry depends on it.
QByteArray listMode;

const char* const SectionMarkers[] = {"multigap", "altgap", "promptgap", "longgap", "rcomp"};
constexpr int SectionEntries[] = {9, 5, 6, 2, 9};   // list entries per item
constexpr long MaxFindPairs = 10000;

// The block that short texts of the field list are copied into. It takes
// the references of its texts ahead, a batch at a time: an atomic add for
// each text waited, every time, for the stores to the list's new pages.
//
// A run of many texts (a mix-and-gap file at its limits copies some 800 KB
// of them) goes into a large block whose room is one huge page: taking new
// small pages one by one was most of the cost of those texts.
struct TextBlock {
    static constexpr qsizetype Size = 256 * 1024, Step = 64 * 1024;
    static constexpr qsizetype HugePage = qsizetype(2) << 20;
    static constexpr int Batch = 4096;
    QByteArray bytes;
    qsizetype used = 0, ready = 0, end = 0;   // texts go into [used, end)
    bool large = false;
    int spare = 0;   // references taken for texts not made yet

    ~TextBlock() { giveBack(); }
    // `bytes` keeps a reference of its own, so the count never reaches 0 here.
    void giveBack() {
        if (spare) bytes.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(spare);
        spare = 0;
    }
    void renew(bool wantLarge) {
        giveBack();
        large = wantLarge;
        if (!large) {
            bytes = QByteArray(Size, Qt::Uninitialized);
            used = ready = 0;
            end = Size;
            return;
        }
        // Twice the page, so that a whole page aligned on its size lies
        // inside; the bytes before it are never touched.
        bytes = QByteArray(2 * HugePage, Qt::Uninitialized);
        const uintptr_t from = reinterpret_cast<uintptr_t>(bytes.data_ptr().data());
        const uintptr_t page = (from + uintptr_t(HugePage) - 1) & ~uintptr_t(HugePage - 1);
        used = ready = qsizetype(page - from);
        end = used + HugePage;
#ifdef __linux__
        madvise(reinterpret_cast<void*>(page), size_t(HugePage), MADV_HUGEPAGE);
#endif
    }
    // Drops the block's own hold on a large block, so that its page lives
    // only as long as the texts in it.
    void dropLarge() {
        if (!large) return;
        giveBack();
        bytes = QByteArray();
        used = ready = end = 0;
        large = false;
    }
    // The room past `used` belongs to no text yet: written without a detach.
    QByteArray copy(const char* p, qsizetype n) {
        QByteArray::DataPointer& d = bytes.data_ptr();
        // Its pages are taken a step at a time, as the texts reach them: the
        // unused end of the last block costs nothing.
        if (used + n + 1 > ready) {
            PrefaultBuffer(d.data() + ready, Step);
            ready += Step;
        }
        char* to = d.data() + used;
        std::memcpy(to, p, size_t(n));
        to[n] = '\0';
        used += n + 1;
        if (spare == 0) {
            d.d_ptr()->ref_.fetchAndAddRelaxed(Batch);
            spare = Batch;
        }
        --spare;
        return QByteArray(QByteArray::DataPointer(d.d_ptr(), to, n));
    }
};

TextBlock& textBlock() {
    static TextBlock block;
    return block;
}

// While one of these lives, new blocks are large ones.
bool largeTexts = false;
struct LargeTextRun {
    const bool before = largeTexts;
    explicit LargeTextRun(bool large) {
        if (!large || largeTexts) return;
        largeTexts = true;
        // The run starts a large block at once: the rest of a small block
        // would only delay it.
        if (!textBlock().large) textBlock().renew(true);
    }
    ~LargeTextRun() { largeTexts = before; }
};
// Field bytes from which a run of texts takes a large block.
constexpr long long LargeRunBytes = 1 << 20;

// A copy of a text for the field list. Short texts are copied into shared
// blocks rather than getting an allocation each: a mix-and-gap file holds
// some 55,000 of them, and their mallocs were most of its read.
QByteArray textCopy(const char* p, qsizetype n) {
    TextBlock& block = textBlock();
    if (n > TextBlock::Size / 32) return QByteArray(p, n);
    if (block.bytes.isNull() || block.used + n + 1 > block.end) block.renew(largeTexts);
    return block.copy(p, n);
}

// The end of a fixed field's text: past its last byte that is not a space.
// Fixed fields are mostly padding: it is skipped 64 and 16 bytes at a time.
qsizetype textEnd(const char* p, qsizetype n) {
    qsizetype e = n;
#ifdef __SSE2__
    const __m128i spaces = _mm_set1_epi8(' ');
    auto blankMask = [&](const char* q) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), spaces);
    };
    while (e >= 64) {
        const char* q = p + e - 64;
        const __m128i all = _mm_and_si128(_mm_and_si128(blankMask(q), blankMask(q + 16)),
                                          _mm_and_si128(blankMask(q + 32), blankMask(q + 48)));
        if (_mm_movemask_epi8(all) != 0xFFFF) break;
        e -= 64;
    }
    while (e >= 16) {
        const unsigned text = ~unsigned(_mm_movemask_epi8(blankMask(p + e - 16))) & 0xFFFFu;
        if (text) return e - 16 + (32 - __builtin_clz(text));
        e -= 16;
    }
#else
    constexpr uint64_t blanks = 0x2020202020202020ULL;
    while (e >= 8) {
        uint64_t w;
        std::memcpy(&w, p + e - 8, 8);
        if (w != blanks) break;
        e -= 8;
    }
#endif
    while (e > 0 && p[e - 1] == ' ') --e;
    return e;
}

QByteArray trimmedSpaces(const char* p, qsizetype n) {
    const qsizetype e = textEnd(p, n);
    qsizetype b = 0;
    while (b < e && p[b] == ' ') ++b;
    return e == b ? QByteArray() : textCopy(p + b, e - b);
}

QByteArray num(long long v) { return QByteArray::number(v); }

// --- Reading ------------------------------------------------------------------

// Reads the fields of a file in order. The bytes are either the whole file
// in memory or, for a large file, a window that is refilled from the file
// as the fields go by; media blocks are then only located, and copied to
// their files piece by piece afterwards.
class Cursor {
public:
    Cursor(const char* d, qsizetype n) : d_(d), n_(n), winEnd_(n) {}
    Cursor(QFile* file, qint64 n) : n_(n), file_(file) {}
    ~Cursor() {
        // Kept for the next read, unless a read asked for an unusually large one.
        constexpr qsizetype KeptWindow = 1 << 20;
        if (buffer_.size() > KeptWindow) buffer_ = QByteArray();
    }
    qint64 remaining() const { return n_ - pos_; }
    QFile* file() const { return file_; }

    int need(long long bytes, const char* what) const {
        if (bytes < 0 || bytes > remaining()) return pastEnd(what);
        return 0;
    }
    int skip(qsizetype n, const char* what) {
        QL_TRY(need(n, what));
        pos_ += n;
        return 0;
    }
    int i2(int& v, const char* what) {
        const unsigned char* u = nullptr;
        QL_TRY(at(2, u, what));
        v = static_cast<int16_t>(static_cast<uint16_t>(u[0] | (u[1] << 8)));
        pos_ += 2;
        return 0;
    }
    int i4(long long& v, const char* what) {
        const unsigned char* u = nullptr;
        QL_TRY(at(4, u, what));
        const uint32_t x = uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24);
        v = static_cast<int32_t>(x);
        pos_ += 4;
        return 0;
    }
    // As many whole fields of a width as the bytes in hand hold from here,
    // at least one and at most `count`: one check for the lot. They stay
    // valid until the next read.
    int fields(int width, long long count, const char*& out, long long& got, const char* what) {
        const unsigned char* u = nullptr;
        QL_TRY(at(width, u, what));
        got = std::min<long long>(count, (winEnd_ - pos_) / width);
        out = reinterpret_cast<const char*>(u);
        pos_ += got * width;
        return 0;
    }
    // The window's buffer, lent for copying media once the fields are read;
    // the next field read refills it.
    QByteArray& lendBuffer(qsizetype atLeast) {
        winStart_ = winEnd_ = 0;
        if (buffer_.size() < atLeast) buffer_.resize(atLeast);
        return buffer_;
    }
    int text(int width, QByteArray& out, const char* what) {
        const unsigned char* u = nullptr;
        QL_TRY(at(width, u, what));
        out = trimmedSpaces(reinterpret_cast<const char*>(u), width);
        pos_ += width;
        return 0;
    }
    // A media block: a 32-bit length of at least 1, then that many bytes.
    // In memory `data` points at them; read from a file it is null and
    // `offset` tells where they lie.
    int block(const char*& data, qint64& offset, qsizetype& size, const char* what) {
        long long len = 0;
        QL_TRY(i4(len, what));
        if (len < 1)
            return ReadFailure(readerr::BadFormat, QByteArray("a media block of length ") + num(len) + " in the " + what);
        QL_TRY(need(len, what));
        data = file_ ? nullptr : d_ + pos_;
        offset = pos_;
        size = static_cast<qsizetype>(len);
        pos_ += size;
        return 0;
    }

private:
    // The next `n` bytes (n at most a text field's width).
    int at(qsizetype n, const unsigned char*& u, const char* what) {
        QL_TRY(need(n, what));
        if (pos_ < winStart_ || pos_ + n > winEnd_) QL_TRY(refill(n, what));
        u = reinterpret_cast<const unsigned char*>(d_ + (pos_ - winStart_));
        return 0;
    }
    int refill(qsizetype n, const char* what) {
        if (!file_) return pastEnd(what);
        const qint64 want = std::min<qint64>(std::max<qint64>(BinaryReadChunk, n), n_ - pos_);
        if (BinaryReadHook) BinaryReadHook();
        if (buffer_.size() < want) {
            buffer_.resize(qsizetype(want));
            PrefaultBuffer(buffer_.data(), buffer_.size());
        }
        qint64 got = -1;
        if (file_->seek(pos_)) got = file_->read(buffer_.data(), want);
        // A file that shrank while it was read ends where it now ends.
        if (got < n) return pastEnd(what);
        d_ = buffer_.constData();
        winStart_ = pos_;
        winEnd_ = pos_ + got;
        return 0;
    }
    int pastEnd(const char* what) const {
        return ReadFailure(readerr::PastEnd, QByteArray("the file ends inside its ") + what + " (byte " + num(pos_) + ")");
    }
    const char* d_ = nullptr;
    qint64 n_;
    qint64 pos_ = BinaryMagicSize;
    qint64 winStart_ = 0, winEnd_ = 0;
    QFile* file_ = nullptr;
    // The window outlives the read: the next one finds its pages in place,
    // where a new buffer is mapped and zeroed anew, and unmapped after.
    static QByteArray& window() {
        static QByteArray buffer;
        return buffer;
    }
    QByteArray& buffer_ = window();
};

int checkCount(long long v, long long max, const char* what) {
    if (v < 0 || v > max)
        return ReadFailure(readerr::OutOfRange, QByteArray(what) + " of " + num(v) + " outside 0.." + num(max));
    return 0;
}

struct Medium {
    const char* data = nullptr;   // null when the bytes stay in the file
    qint64 offset = 0;
    qsizetype size = 0;
    QByteArray name;
    const char* subfolder = "";
    size_t listPos = 0;          // the list entry that gets the local path; 0 for none
    int multiChoiceQuestion = -1; // multiple choice: 0 the quiz recording, q a question's medium
    bool picture = false;
};

struct Parsed {
    std::vector<ActivityField> list{ActivityField()};
    std::vector<Medium> media;
    size_t add(const ActivityField& v) {
        list.push_back(v);
        return list.size() - 1;
    }
    size_t addText(const QByteArray& t) { return add(ActivityField(t)); }
    size_t addNumber(long long v) { return add(ActivityField(static_cast<int>(v))); }
};

// Reads `count` texts of a width into the list, a window's worth at a time.
int texts(Cursor& c, Parsed& p, long long count, int width, const char* what) {
    QL_TRY(c.need(count * width, what));
    const LargeTextRun run(count * width >= LargeRunBytes);
    p.list.reserve(p.list.size() + size_t(count) + 16);
    PrefaultBuffer(p.list.data() + p.list.size(), qint64(count) * qint64(sizeof(ActivityField)));
    while (count > 0) {
        const char* field = nullptr;
        long long got = 0;
        QL_TRY(c.fields(width, count, field, got, what));
        for (const char* end = field + got * width; field != end; field += width) {
            // The entries are new memory: ask for their lines ahead of the
            // stores, or every second entry waits for one.
            __builtin_prefetch(p.list.data() + p.list.size() + 16, 1);
            p.list.emplace_back(trimmedSpaces(field, width));
        }
        count -= got;
    }
    return 0;
}

int number2(Cursor& c, Parsed& p, const char* what) {
    int v = 0;
    QL_TRY(c.i2(v, what));
    p.addNumber(v);
    return 0;
}

int text1(Cursor& c, Parsed& p, int width, const char* what, QByteArray* keep = nullptr) {
    QByteArray t;
    QL_TRY(c.text(width, t, what));
    p.addText(t);
    if (keep) *keep = t;
    return 0;
}

// A recording block after the other fields: read and unpacked in the modes
// "open" and "view"; in "import" it is stepped over.
int recording(Cursor& c, Parsed& p, const QByteArray& name, bool unpack) {
    if (name.isEmpty()) return 0;
    Medium m;
    QL_TRY(c.block(m.data, m.offset, m.size, "recording"));
    if (!unpack) return 0;
    m.name = name;
    m.subfolder = "audio";
    m.listPos = p.addText(QByteArray());
    p.media.push_back(m);
    return 0;
}

int parseTextMatch(Cursor& c, Parsed& p, bool unpack) {
    long long n = 0;
    QL_TRY(c.i4(n, "item count"));
    QL_TRY(checkCount(n, INT_MAX / 4, "item count"));
    QL_TRY(c.need(n * 400 + 604, "items"));
    p.addNumber(n);
    QL_TRY(text1(c, p, 200, "instruction"));
    QL_TRY(texts(c, p, 2 * n, 200, "items"));
    QL_TRY(text1(c, p, 200, "activity codes"));
    QL_TRY(number2(c, p, "joined-text flag"));
    QByteArray sound;
    QL_TRY(text1(c, p, 200, "sound name", &sound));
    QL_TRY(number2(c, p, "label offset"));
    return recording(c, p, sound, unpack);
}

// Picture, sound and picture-and-sound files keep each item's local path in
// the list between its names and the next group, so these place by position.
int parsePictureOrSound(Cursor& c, Parsed& p, bool sound) {
    long long n = 0;
    QL_TRY(c.i4(n, "item count"));
    QL_TRY(checkCount(n, INT_MAX / 4, "item count"));
    QL_TRY(c.need(n * (400 + 5) + 402, "items"));
    const size_t size = static_cast<size_t>(3 * n + (sound ? 6 : 4));
    p.list.assign(size + 1, ActivityField());
    p.list[1] = ActivityField(static_cast<int>(n));
    QByteArray t;
    QL_TRY(c.text(200, t, "instruction"));
    p.list[2] = t;
    std::vector<QByteArray> names(static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i) {
        QL_TRY(c.text(200, names[size_t(i)], "media names"));
        p.list[size_t(3 + i)] = names[size_t(i)];
        p.list[size_t(n + 3 + i)] = QByteArray();
    }
    for (long long i = 0; i < n; ++i) {
        QL_TRY(c.text(200, t, "answers"));
        p.list[size_t(2 * n + 3 + i)] = t;
    }
    QL_TRY(c.text(200, t, "activity codes"));
    p.list[size_t(3 * n + 3)] = t;
    int v = 0;
    size_t pos = size_t(3 * n + 4);
    const int numbers = sound ? 3 : 1;
    for (int k = 0; k < numbers; ++k) {
        QL_TRY(c.i2(v, "flags"));
        p.list[pos++] = ActivityField(v);
    }
    for (long long i = 0; i < n; ++i) {
        Medium m;
        QL_TRY(c.block(m.data, m.offset, m.size, sound ? "sounds" : "pictures"));
        m.name = names[size_t(i)];
        m.subfolder = sound ? "audio" : "images";
        m.listPos = size_t(n + 3 + i);
        p.media.push_back(m);
    }
    return 0;
}

int parsePicSound(Cursor& c, Parsed& p) {
    long long n = 0;
    QL_TRY(c.i4(n, "item count"));
    QL_TRY(checkCount(n, INT_MAX / 8, "item count"));
    QL_TRY(c.need(n * (400 + 10) + 402, "items"));
    const size_t size = static_cast<size_t>(4 * n + 4);
    p.list.assign(size + 1, ActivityField());
    p.list[1] = ActivityField(static_cast<int>(n));
    QByteArray t;
    QL_TRY(c.text(200, t, "instruction"));
    p.list[2] = t;
    std::vector<QByteArray> sounds(static_cast<size_t>(n)), pictures(static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i) {
        QL_TRY(c.text(200, sounds[size_t(i)], "sound names"));
        p.list[size_t(3 + i)] = sounds[size_t(i)];
        p.list[size_t(n + 3 + i)] = QByteArray();
    }
    for (long long i = 0; i < n; ++i) {
        QL_TRY(c.text(200, pictures[size_t(i)], "picture names"));
        p.list[size_t(2 * n + 3 + i)] = pictures[size_t(i)];
        p.list[size_t(3 * n + 3 + i)] = QByteArray();
    }
    QL_TRY(c.text(200, t, "activity codes"));
    p.list[size_t(4 * n + 3)] = t;
    int v = 0;
    QL_TRY(c.i2(v, "label offset"));
    p.list[size_t(4 * n + 4)] = ActivityField(v);
    for (int kind = 0; kind < 2; ++kind) {
        for (long long i = 0; i < n; ++i) {
            Medium m;
            QL_TRY(c.block(m.data, m.offset, m.size, kind == 0 ? "sounds" : "pictures"));
            m.name = kind == 0 ? sounds[size_t(i)] : pictures[size_t(i)];
            m.subfolder = kind == 0 ? "audio" : "images";
            m.listPos = size_t((kind == 0 ? n : 3 * n) + 3 + i);
            p.media.push_back(m);
        }
    }
    return 0;
}

int parseGrid(Cursor& c, Parsed& p) {
    int rows = 0, columns = 0;
    QL_TRY(c.i2(rows, "row count"));
    QL_TRY(c.i2(columns, "column count"));
    QL_TRY(checkCount(rows, GridMaxRows, "row count"));
    QL_TRY(checkCount(columns, GridMaxColumns, "column count"));
    p.addNumber(rows);
    p.addNumber(columns);
    QL_TRY(text1(c, p, 200, "instruction"));
    QL_TRY(texts(c, p, rows + columns + rows * columns, 200, "grid"));
    QL_TRY(text1(c, p, 200, "activity codes"));
    QL_TRY(text1(c, p, 200, "shuffle-rows option"));
    QL_TRY(text1(c, p, 200, "shuffle-columns option"));
    return number2(c, p, "label offset");
}

int findPairs(Cursor& c, Parsed& p) {
    int pairs = 0;
    QL_TRY(c.i2(pairs, "Find it! pair count"));
    QL_TRY(checkCount(pairs, MaxFindPairs, "Find it! pair count"));
    p.addNumber(pairs);
    QL_TRY(texts(c, p, 2LL * pairs, 300, "Find it! pairs"));
    QL_TRY(number2(c, p, "Find it! keep-order flag"));
    return text1(c, p, 200, "Find it! instruction");
}

int parseDialogue(Cursor& c, Parsed& p, bool unpack) {
    int a = 0, b = 0;
    QL_TRY(c.i2(a, "line count of A"));
    QL_TRY(c.i2(b, "line count of B"));
    QL_TRY(checkCount(a, SHRT_MAX, "line count of A"));
    QL_TRY(checkCount(b, SHRT_MAX, "line count of B"));
    p.addNumber(a);
    p.addNumber(b);
    QL_TRY(texts(c, p, 4, 200, "instructions"));
    QL_TRY(texts(c, p, static_cast<long long>(a) + b, 300, "dialogue lines"));
    QByteArray sound;
    QL_TRY(text1(c, p, 200, "recording name", &sound));
    QL_TRY(number2(c, p, "label offset"));
    QL_TRY(findPairs(c, p));
    QL_TRY(text1(c, p, 200, "activity codes"));
    return recording(c, p, sound, unpack);
}

int parseMultiChoice(Cursor& c, Parsed& p) {
    QByteArray t;
    QL_TRY(text1(c, p, 200, "title"));
    QL_TRY(text1(c, p, 200, "instruction"));
    int q = 0;
    QL_TRY(c.i2(q, "question count"));
    QL_TRY(checkCount(q, MaxQuestions, "question count"));
    p.addNumber(q);
    QL_TRY(texts(c, p, q, 1000, "questions"));
    long long answers = 0;
    for (int i = 0; i < q; ++i) {
        int n = 0;
        QL_TRY(c.i2(n, "answer counts"));
        QL_TRY(checkCount(n, MaxAnswers, "answer count"));
        p.addNumber(n);
        answers += n;
    }
    QL_TRY(texts(c, p, answers, 200, "answers"));
    QL_TRY(texts(c, p, answers, 200, "feedback texts"));
    QL_TRY(texts(c, p, answers, 10, "right-answer flags"));
    QByteArray quiz;
    QL_TRY(text1(c, p, 200, "quiz recording name", &quiz));
    std::vector<QByteArray> sounds(size_t(q) + 1), pictures(size_t(q) + 1);
    for (int pass = 0; pass < 2; ++pass) {
        auto& names = pass == 0 ? sounds : pictures;
        for (int i = 1; i <= q; ++i) {
            int flag = 0;
            QL_TRY(c.i2(flag, "question media flags"));
            if (flag == 1) QL_TRY(c.text(200, names[size_t(i)], "question media names"));
            p.addText(names[size_t(i)]);
        }
    }
    QL_TRY(number2(c, p, "label offset"));
    QL_TRY(text1(c, p, 200, "activity codes"));
    auto medium = [&](const QByteArray& name, int question, bool picture) -> int {
        if (name.isEmpty()) return 0;
        Medium m;
        QL_TRY(c.block(m.data, m.offset, m.size, picture ? "question pictures" : "recordings"));
        m.name = name;
        m.subfolder = picture ? "images" : "audio";
        m.listPos = p.addText(QByteArray());
        m.multiChoiceQuestion = question;
        m.picture = picture;
        p.media.push_back(m);
        return 0;
    };
    QL_TRY(medium(quiz, 0, false));
    for (int i = 1; i <= q; ++i) QL_TRY(medium(sounds[size_t(i)], i, false));
    for (int i = 1; i <= q; ++i) QL_TRY(medium(pictures[size_t(i)], i, true));
    return 0;
}

int parseSection(Cursor& c, Parsed& p, int section) {
    int count = 0;
    QL_TRY(c.i2(count, "section count"));
    QL_TRY(checkCount(count, MaxSectionItems, QByteArray(SectionMarkers[section]) + " count"));
    p.addNumber(count);
    if (count == 0) return 0;
    for (int i = 0; i < count; ++i) {
        switch (section) {
        case 0:   // multigap: 4 x (option, right flag), word position
        case 4:   // rcomp: 4 x (option, right flag), question
            for (int j = 0; j < SectionOptions; ++j) {
                QL_TRY(text1(c, p, 200, "section options"));
                QL_TRY(number2(c, p, "section right flags"));
            }
            if (section == 0) QL_TRY(number2(c, p, "section word positions"));
            else QL_TRY(text1(c, p, 200, "section questions"));
            break;
        case 1:   // altgap: 4 answers, word position
        case 2:   // promptgap: 4 answers, word position, prompt
            QL_TRY(texts(c, p, SectionOptions, 200, "section answers"));
            QL_TRY(number2(c, p, "section word positions"));
            if (section == 2) QL_TRY(text1(c, p, 100, "section prompts"));
            break;
        case 3:   // longgap: answer, word position
            QL_TRY(text1(c, p, 200, "section answers"));
            QL_TRY(number2(c, p, "section word positions"));
            break;
        }
    }
    QL_TRY(number2(c, p, "section show-sound flag"));
    if (section == 4) QL_TRY(number2(c, p, "section second flag"));
    return text1(c, p, 200, "section instruction");
}

int parseMixAndGap(Cursor& c, Parsed& p, bool unpack) {
    int n = 0;
    QL_TRY(c.i2(n, "word count"));
    QL_TRY(checkCount(n, SHRT_MAX, "word count"));
    // Room for the longest list the counts allow, so that the list is never
    // moved while it grows (reserved room is not touched until it is used).
    p.list.reserve(size_t(n) + 2 * MaxGaps + 2 * MaxFindPairs + 5 * (9 * MaxSectionItems + 3) + 32);
    p.addNumber(n);
    QL_TRY(texts(c, p, n, 50, "words"));
    QL_TRY(texts(c, p, 2, 200, "instructions"));
    QByteArray sound;
    QL_TRY(text1(c, p, 200, "recording name", &sound));
    int g = 0;
    QL_TRY(c.i2(g, "gap count"));
    QL_TRY(checkCount(g, MaxGaps, "gap count"));
    p.addNumber(g);
    for (int i = 0; i < g; ++i) {
        QL_TRY(text1(c, p, 50, "gaps"));
        QL_TRY(number2(c, p, "gap positions"));
    }
    QL_TRY(number2(c, p, "word-list flag"));
    QL_TRY(text1(c, p, 200, "gap instruction"));
    QL_TRY(number2(c, p, "label offset"));
    QL_TRY(findPairs(c, p));
    QByteArray codes;
    QL_TRY(text1(c, p, 200, "activity codes", &codes));
    QL_TRY(recording(c, p, sound, unpack));
    for (int s = 0; s < 5; ++s)
        if (codes.contains(SectionMarkers[s])) QL_TRY(parseSection(c, p, s));
    return 0;
}

// Paths of the multiple-choice media, set by the read itself.
struct MultiChoicePaths {
    QByteArray quiz;
    TextList sounds = TextListOf(MaxQuestions + 1), pictures = TextListOf(MaxQuestions + 1);
};

} // namespace

ActivityKind KindOfFileKey(const QByteArray& key) {
    const QByteArray k = key.toLower();
    const QByteArray letters = k.size() == 3 && (k[0] == 'q' || k[0] == '_') ? k.mid(1) : QByteArray();
    if (letters == "dl") return ActivityKind::TextMatch;
    if (letters == "dp") return ActivityKind::PictureMatch;
    if (letters == "ds") return ActivityKind::SoundMatch;
    if (letters == "ss") return ActivityKind::PicSound;
    if (letters == "gr") return ActivityKind::GridMatch;
    if (letters == "dd") return ActivityKind::Dialogue;
    if (letters == "dm") return ActivityKind::MultiChoice;
    if (letters == "tx") return ActivityKind::MixAndGap;
    return ActivityKind::None;
}

bool HasBinaryMagic(const QByteArray& firstBytes) {
    return firstBytes.size() >= BinaryMagicSize && firstBytes.left(BinaryMagicSize).toLower() == "quillomat binary";
}

int SniffActivityFile(const QByteArray& path, bool& binary) {
    binary = false;
    // By the path's bytes: a name that is not valid in the locale's
    // encoding is still the file the user chose.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return ReadFailure(readerr::FileNotFound, "no file " + path);
    if (S_ISDIR(st.st_mode)) return ReadFailure(readerr::PathFileAccess, path + " is a folder");
    QFile f;
    if (!OpenRegularFileForReading(f, path)) return ReadFailure(readerr::PathFileAccess, "cannot read " + path);
    binary = HasBinaryMagic(f.read(BinaryMagicSize));
    return 0;
}

namespace {
// Copies one media block from the file to its media file in pieces, so a
// large medium never sits in memory whole. A file that holds the same bytes
// is left alone, as ExtractMediaFile does.
int extractFromFile(Cursor& c, const Medium& m, const QByteArray& mode) {
    QL_TRY(PrepareMediaFile(m.name, m.subfolder, mode));
    if (m.name.isEmpty()) return 0;
    QFile& source = *c.file();
    const QString path = QFile::decodeName(MediaFilePath);
    const qint64 chunk = std::max<qint64>(BinaryReadChunk, 1);
    // The pieces go through the buffer the fields were read with: a fresh
    // one would be mapped and zeroed anew, and would push the other out of
    // the cache.
    QByteArray& piece = c.lendBuffer(qsizetype(std::min<qint64>(chunk, m.size)));
    static QByteArray mine;
    auto readPiece = [&](qint64 at, qint64 n) -> int {
        if (BinaryReadHook) BinaryReadHook();
        if (!source.seek(m.offset + at) || source.read(piece.data(), n) != n)
            return ReadFailure(readerr::PastEnd, "the file ends inside its media (byte " + num(m.offset + at) + ")");
        return 0;
    };
    {
        QFile old(path);
        if (old.size() == m.size && old.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            if (mine.size() < piece.size()) mine.resize(piece.size());
            bool same = true;
            for (qint64 at = 0; same && at < m.size; at += chunk) {
                const qint64 n = std::min<qint64>(chunk, m.size - at);
                QL_TRY(readPiece(at, n));
                same = old.read(mine.data(), n) == n && std::memcmp(mine.constData(), piece.constData(), size_t(n)) == 0;
            }
            if (same) return 0;
        }
    }
    // Every piece is written under a hold of its own: a signal's end stops
    // the unpack between two pieces before it removes the media folder.
    auto cannotWrite = [] { return ReadFailure(readerr::PathFileAccess, "cannot write the media file " + MediaFilePath); };
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    {
        const EndWriteHold hold;
        if (!hold || !tmp.open()) return cannotWrite();
    }
    for (qint64 at = 0; at < m.size; at += chunk) {
        const qint64 n = std::min<qint64>(chunk, m.size - at);
        QL_TRY(readPiece(at, n));
        const EndWriteHold hold;
        if (!hold || tmp.write(piece.constData(), n) != n) return cannotWrite();
    }
    const EndWriteHold hold;
    if (!hold || !tmp.flush()) return cannotWrite();
    tmp.close();
    if (::rename(QFile::encodeName(tmp.fileName()).constData(), MediaFilePath.constData()) != 0) return cannotWrite();
    tmp.setAutoRemove(false);
    return 0;
}

int readActivity(Cursor& c, const QByteArray& kindKey, const QByteArray& mode) {
    const ActivityKind kind = KindOfFileKey(kindKey);
    struct DropLargeBlock {
        ~DropLargeBlock() { textBlock().dropLarge(); }
    } dropLarge;
    Parsed p;
    const bool unpackRecording = mode != "import";
    switch (kind) {
    case ActivityKind::TextMatch: QL_TRY(parseTextMatch(c, p, unpackRecording)); break;
    case ActivityKind::PictureMatch: QL_TRY(parsePictureOrSound(c, p, false)); break;
    case ActivityKind::SoundMatch: QL_TRY(parsePictureOrSound(c, p, true)); break;
    case ActivityKind::PicSound: QL_TRY(parsePicSound(c, p)); break;
    case ActivityKind::GridMatch: QL_TRY(parseGrid(c, p)); break;
    case ActivityKind::Dialogue: QL_TRY(parseDialogue(c, p, unpackRecording)); break;
    case ActivityKind::MultiChoice: QL_TRY(parseMultiChoice(c, p)); break;
    case ActivityKind::MixAndGap: QL_TRY(parseMixAndGap(c, p, unpackRecording)); break;
    case ActivityKind::None: break;
    }

    // Every field is in place: now the media may be written.
    MultiChoicePaths mc;
    QByteArray recordingPath;
    for (const Medium& m : p.media) {
        if (c.file()) QL_TRY(extractFromFile(c, m, mode));
        else QL_TRY(ExtractMediaFile(m.data, m.size, m.name, m.subfolder, mode));
        if (m.listPos) p.list[m.listPos] = MediaFilePath;
        if (m.multiChoiceQuestion == 0) mc.quiz = MediaFilePath;
        else if (m.multiChoiceQuestion > 0) (m.picture ? mc.pictures : mc.sounds)[size_t(m.multiChoiceQuestion)] = MediaFilePath;
        else if (!m.picture && (kind == ActivityKind::TextMatch || kind == ActivityKind::Dialogue ||
                                kind == ActivityKind::MixAndGap))
            recordingPath = MediaFilePath;
    }

    ActivityFieldList = std::move(p.list);
    FileKindKey = kindKey;
    listMode = mode;
    if (kind == ActivityKind::MultiChoice) {
        MultiChoiceSoundPath = mc.quiz;
        MultiChoiceQuestionSoundPaths = mc.sounds;
        MultiChoiceQuestionPicturePaths = mc.pictures;
    }
    if (mode == "open" && !recordingPath.isEmpty()) {
        if (kind == ActivityKind::TextMatch) WholeFileSoundPath = recordingPath;
        else if (kind == ActivityKind::MixAndGap) MixGapSoundPath = recordingPath;
        else if (kind == ActivityKind::Dialogue) DialogueSoundPath = recordingPath;
    }
    return 0;
}

int checkReadArguments(const QByteArray& kindKey, const QByteArray& mode) {
    if (KindOfFileKey(kindKey) == ActivityKind::None)
        return ReadFailure(readerr::BadArgument, "unknown kind key " + kindKey.left(20));
    if (MediaBranchOf(mode).isEmpty()) return ReadFailure(readerr::BadArgument, "unknown read mode " + mode.left(20));
    return 0;
}
} // namespace

// Only small files are read whole: a new buffer of the whole file costs its
// first touch, where the window below is one buffer of BinaryReadChunk.
qint64 BinaryReadWholeLimit = 1024 * 1024;
// A window that stays in the processor's cache while its fields are trimmed.
qint64 BinaryReadChunk = 256 * 1024;
std::function<void()> BinaryReadHook;

int ReadBinaryActivityBytes(const char* data, qsizetype size, const QByteArray& kindKey, const QByteArray& mode) {
    QL_TRY(checkReadArguments(kindKey, mode));
    if (size < BinaryMagicSize || !HasBinaryMagic(QByteArray::fromRawData(data, BinaryMagicSize)))
        return ReadFailure(readerr::BadFormat, "not a binary activity file");
    Cursor c(data, size);
    return readActivity(c, kindKey, mode);
}

int ReadBinaryActivityFile(const QByteArray& path, const QByteArray& kindKey, const QByteArray& mode) {
    // By the path's bytes: a name that is not valid in the locale's encoding
    // is still the file the user chose.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return ReadFailure(readerr::FileNotFound, "no file " + path);
    QFile f;
    if (!OpenRegularFileForReading(f, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return ReadFailure(readerr::PathFileAccess, "cannot read " + path);
    const qint64 size = f.size();
    // A small file is read in one go. A large one is read piece by piece:
    // its bulk is media, which goes from the file to the media files without
    // being held, so memory stays flat however large the file is; and a file
    // that shrinks meanwhile ends the read with the truncated-file failure
    // (a mapping would fault on the pages that are gone).
    if (size <= BinaryReadWholeLimit) {
        QByteArray all(size, Qt::Uninitialized);
        if (f.read(all.data(), size) != size) return ReadFailure(readerr::PathFileAccess, "cannot read " + path);
        return ReadBinaryActivityBytes(all.constData(), all.size(), kindKey, mode);
    }
    QL_TRY(checkReadArguments(kindKey, mode));
    char magic[BinaryMagicSize];
    if (f.read(magic, BinaryMagicSize) != BinaryMagicSize || !HasBinaryMagic(QByteArray::fromRawData(magic, BinaryMagicSize)))
        return ReadFailure(readerr::BadFormat, "not a binary activity file");
    Cursor c(&f, size);
    return readActivity(c, kindKey, mode);
}

// --- Copying the list into the module state ------------------------------------

// Texts of fields whose block references are added once per run of texts
// of one block, when the run ends.
struct ActivityFieldTexts {
    QArrayData* block = nullptr;
    int pending = 0;
    ~ActivityFieldTexts() { flush(); }
    void flush() {
        if (pending) block->ref_.fetchAndAddRelaxed(pending);
        pending = 0;
    }
    QByteArray take(const ActivityField& f) {
        if (!f.isSlice()) return f.toByteArray();
        QArrayData* d = static_cast<QArrayData*>(f.at_);
        if (d != block) {
            flush();
            block = d;
        }
        ++pending;
        return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(f.at_), f.bytes(), f.sliceSize()));
    }
};

namespace {
class ListReader {
public:
    // The next n texts, appended to `out`: the references of a run of texts
    // of one block are added at once. The list keeps its own references
    // meanwhile, and none of the texts is dropped before they are added.
    // Each text's length goes to its index in `lengths` in the same pass,
    // while the text is at hand.
    void appendTexts(TextList& out, int n, NumberList& lengths) {
        ActivityFieldTexts run;
        for (int k = 0; k < n; ++k) {
            __builtin_prefetch(out.data() + out.size() + 16, 1);
            const QByteArray& t = out.emplace_back(run.take(l_[pos_++]));
            lengths[out.size() - 1] = static_cast<int>(t.size());
        }
    }
    // Pairs of texts into slots 1..n of two lists, a run's references
    // added at once as above. The slots hold no texts.
    void textPairs(TextList& first, TextList& second, int n) {
        ActivityFieldTexts run;
        for (int k = 1; k <= n; ++k) {
            first[size_t(k)] = run.take(l_[pos_++]);
            second[size_t(k)] = run.take(l_[pos_++]);
        }
    }
    explicit ListReader(const std::vector<ActivityField>& l) : l_(l) {}
    size_t position() const { return pos_; }
    bool has(size_t p) const { return p < l_.size(); }
    int text(QByteArray& out) {
        if (!has(pos_)) return short_();
        out = l_[pos_++].toByteArray();
        return 0;
    }
    int number(int& out) {
        if (!has(pos_)) return short_();
        out = l_[pos_++].toInt();
        return 0;
    }
    int number(long& out) {
        int v = 0;
        QL_TRY(number(v));
        out = v;
        return 0;
    }
    int count(int& out, long max) {
        QL_TRY(number(out));
        return checkCount(out, max, "count in the field list");
    }
    QByteArray textAt(size_t p) const { return has(p) ? l_[p].toByteArray() : QByteArray(); }
    int numberAt(size_t p) const { return has(p) ? l_[p].toInt() : 0; }
    int require(size_t last) const { return has(last) ? 0 : short_(); }

private:
    int short_() const { return ReadFailure(readerr::BadFormat, "the field list is shorter than its counts"); }
    const std::vector<ActivityField>& l_;
    size_t pos_ = 1;
};

PackedTexts freshItems(int n) { return PackedTexts(static_cast<size_t>(std::max(n + 1, MatchMediaSlots))); }

int copyTextMatch(ListReader& r) {
    int n = 0;
    QL_TRY(r.count(n, INT_MAX / 4));
    QL_TRY(r.require(size_t(2 * n + 6)));
    ItemCount = n;
    QL_TRY(r.text(MatchInstruction));
    PromptItems = freshItems(n);
    AnswerItems = freshItems(n);
    QByteArray text;
    for (int i = 0; i < n; ++i) {
        QL_TRY(r.text(text));
        PromptItems.set(size_t(i), text);
    }
    for (int i = 0; i < n; ++i) {
        QL_TRY(r.text(text));
        AnswerItems.set(size_t(i), text);
    }
    QL_TRY(r.text(EnabledActivityCodes));
    QL_TRY(r.number(JoinedTextFlag));
    QL_TRY(r.text(WholeFileSoundName));
    QL_TRY(r.number(FileLabelBase));
    if (WholeFileSoundName.isEmpty()) WholeFileSoundPath.clear();
    return 0;
}

void copyMedia(const ListReader& r, int n, size_t namePos, size_t pathPos, TextList& names, TextList& paths,
               const QByteArray& placeholder) {
    const size_t size = static_cast<size_t>(std::max(n, MatchMediaSlots));
    names.assign(size, QByteArray());
    paths.assign(size, QByteArray());
    for (int i = 0; i < n; ++i) {
        names[size_t(i)] = r.textAt(namePos + size_t(i));
        paths[size_t(i)] = r.textAt(pathPos + size_t(i));
        // The placeholder a file may carry is dropped, so the front page applies its own.
        if (names[size_t(i)] == placeholder) {
            names[size_t(i)].clear();
            paths[size_t(i)].clear();
        }
    }
}

int copyPictureOrSound(ListReader& r, bool sound) {
    int n = 0;
    QL_TRY(r.count(n, INT_MAX / 4));
    QL_TRY(r.require(size_t(3 * n + (sound ? 6 : 4))));
    ItemCount = n;
    MatchInstruction = r.textAt(2);
    PromptItems = freshItems(n);
    AnswerItems = freshItems(n);
    if (sound) copyMedia(r, n, 3, size_t(n + 3), SoundNames, SoundPaths, "tempsound.wav");
    else copyMedia(r, n, 3, size_t(n + 3), PictureNames, PicturePaths, "temppic.ico");
    for (int i = 0; i < n; ++i) AnswerItems.set(size_t(i), r.textAt(size_t(2 * n + 3 + i)));
    EnabledActivityCodes = r.textAt(size_t(3 * n + 3));
    if (sound) {
        JoinedTextFlag = r.numberAt(size_t(3 * n + 4));
        SoundFileOption = r.numberAt(size_t(3 * n + 5));
        FileLabelBase = r.numberAt(size_t(3 * n + 6));
    } else {
        FileLabelBase = r.numberAt(size_t(3 * n + 4));
    }
    return 0;
}

int copyPicSound(ListReader& r) {
    int n = 0;
    QL_TRY(r.count(n, INT_MAX / 8));
    QL_TRY(r.require(size_t(4 * n + 4)));
    ItemCount = n;
    PicSoundInstruction = r.textAt(2);
    copyMedia(r, n, 3, size_t(n + 3), PicSoundSoundNames, PicSoundSoundPaths, "tempsound.wav");
    copyMedia(r, n, size_t(2 * n + 3), size_t(3 * n + 3), PicSoundPictureNames, PicSoundPicturePaths, "temppic.ico");
    EnabledActivityCodes = r.textAt(size_t(4 * n + 3));
    FileLabelBase = r.numberAt(size_t(4 * n + 4));
    return 0;
}

int copyGrid(ListReader& r) {
    int rows = 0, columns = 0;
    QL_TRY(r.count(rows, GridMaxRows));
    QL_TRY(r.count(columns, GridMaxColumns));
    QL_TRY(r.require(size_t(rows + columns + rows * columns + 7)));
    GridRows = rows;
    GridColumns = columns;
    QL_TRY(r.text(MatchInstruction));
    GridRowHeads = TextListOf(GridMaxRows);
    GridColumnHeads = TextListOf(GridMaxColumns);
    GridCells = TextTableOf(GridMaxRows, GridMaxColumns);
    for (int i = 0; i < rows; ++i) QL_TRY(r.text(GridRowHeads[size_t(i)]));
    for (int j = 0; j < columns; ++j) QL_TRY(r.text(GridColumnHeads[size_t(j)]));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) QL_TRY(r.text(GridCells[size_t(i)][size_t(j)]));
    QL_TRY(r.text(EnabledActivityCodes));
    QL_TRY(r.text(GridShuffleRowsText));
    QL_TRY(r.text(GridShuffleColumnsText));
    QL_TRY(r.number(FileLabelBase));
    GridShuffleRows = ShuffleFlagOf(GridShuffleRowsText);
    GridShuffleColumns = ShuffleFlagOf(GridShuffleColumnsText);
    return 0;
}

int copyFindPairs(ListReader& r, TextList& questions, TextList& answers, int& pairCount, int& keepOrder,
                  QByteArray& instruction, size_t slotCount) {
    int pairs = 0;
    QL_TRY(r.count(pairs, MaxFindPairs));
    QL_TRY(r.require(r.position() + size_t(2 * pairs) + 1));
    pairCount = pairs;
    // Pairs of an earlier file must not show through the count's gaps.
    questions.assign(slotCount + 1, QByteArray());
    answers.assign(slotCount + 1, QByteArray());
    r.textPairs(questions, answers, pairs);
    QL_TRY(r.number(keepOrder));
    return r.text(instruction);
}

// Whether the list holds the local path of a named recording.
bool recordingEntryPresent(const QByteArray& name) { return !name.isEmpty() && listMode != "import"; }

int copyDialogue(ListReader& r) {
    int a = 0, b = 0;
    QL_TRY(r.count(a, SHRT_MAX));
    QL_TRY(r.count(b, SHRT_MAX));
    QL_TRY(r.require(size_t(a + b + 12)));
    DialogueLineCountA = a;
    DialogueLineCountB = b;
    QL_TRY(r.text(LineJumbleInstruction));
    QL_TRY(r.text(HalfLinesInstruction));
    QL_TRY(r.text(WordJumbleInstruction));
    QL_TRY(r.text(GapDialogueInstruction));
    DialogueLinesA = TextListOf(size_t(std::max(a, DialogueMinLines)));
    DialogueLinesB = TextListOf(size_t(std::max(b, DialogueMinLines)));
    for (int i = 0; i < a; ++i) QL_TRY(r.text(DialogueLinesA[size_t(i)]));
    for (int i = 0; i < b; ++i) QL_TRY(r.text(DialogueLinesB[size_t(i)]));
    QL_TRY(r.text(DialogueSoundName));
    QL_TRY(r.number(FileLabelBase));
    QL_TRY(copyFindPairs(r, DialogueFindQuestions, DialogueFindAnswers, DialogueFindPairCount, DialogueFindKeepOrder,
                         DialogueFindInstruction, FindPairSlots));
    QL_TRY(r.text(EnabledActivityCodes));
    if (DialogueSoundName.isEmpty()) DialogueSoundPath.clear();
    else if (recordingEntryPresent(DialogueSoundName)) QL_TRY(r.text(DialogueSoundPath));
    return 0;
}

int copyMultiChoice(ListReader& r) {
    QL_TRY(r.text(MultiChoiceTitle));
    QL_TRY(r.text(MultiChoiceInstruction));
    int q = 0;
    QL_TRY(r.count(q, MaxQuestions));
    QL_TRY(r.require(size_t(3 + 2 * q)));
    MultiChoiceQuestionCount = q;
    MultiChoiceQuestions = TextListOf(MaxQuestions + 1);
    MultiChoiceAnswerCounts = NumberListOf(MaxQuestions + 1);
    MultiChoiceAnswers = TextTableOf(MaxQuestions + 1, MaxAnswers + 1);
    MultiChoiceFeedback = TextTableOf(MaxQuestions + 1, MaxAnswers + 1);
    MultiChoiceCorrect = TextTableOf(MaxQuestions + 1, MaxAnswers + 1);
    for (int i = 0; i < q; ++i) QL_TRY(r.text(MultiChoiceQuestions[size_t(i)]));
    long long answers = 0;
    for (int i = 0; i < q; ++i) {
        QL_TRY(r.count(MultiChoiceAnswerCounts[size_t(i)], MaxAnswers));
        answers += MultiChoiceAnswerCounts[size_t(i)];
    }
    QL_TRY(r.require(size_t(r.position() + 3 * answers + 2 * q + 2)));
    for (TextTable* table : {&MultiChoiceAnswers, &MultiChoiceFeedback, &MultiChoiceCorrect})
        for (int i = 0; i < q; ++i)
            for (int k = 0; k < MultiChoiceAnswerCounts[size_t(i)]; ++k) QL_TRY(r.text((*table)[size_t(i)][size_t(k)]));
    QL_TRY(r.text(MultiChoiceSoundName));
    MultiChoiceQuestionSounds = TextListOf(MaxQuestions + 1);
    MultiChoiceQuestionPictures = TextListOf(MaxQuestions + 1);
    for (int i = 1; i <= q; ++i) QL_TRY(r.text(MultiChoiceQuestionSounds[size_t(i)]));
    for (int i = 1; i <= q; ++i) QL_TRY(r.text(MultiChoiceQuestionPictures[size_t(i)]));
    QL_TRY(r.number(FileLabelBase));
    return r.text(EnabledActivityCodes);
}

int copySection(ListReader& r, int section) {
    int count = 0;
    QL_TRY(r.count(count, MaxSectionItems));
    if (count > 0) QL_TRY(r.require(r.position() + size_t(SectionEntries[section] * count + (section == 4 ? 2 : 1))));
    switch (section) {
    case 0:
    case 4: {
        const bool multi = section == 0;
        (multi ? MultiGapCount : RCompCount) = count;
        if (count == 0) return 0;
        TextTable& options = multi ? MultiGapOptions : RCompOptions;
        NumberTable& right = multi ? MultiGapOptionRight : RCompOptionRight;
        EnsureEntries(options, SectionOptions + 1);
        EnsureEntries(right, SectionOptions + 1);
        for (auto& o : options) EnsureEntries(o, MaxSectionItems + 1);
        for (auto& o : right) EnsureEntries(o, MaxSectionItems + 1);
        EnsureEntries(MultiGapPositions, MaxSectionItems + 1);
        EnsureEntries(RCompQuestions, MaxSectionItems + 1);
        for (int i = 1; i <= count; ++i) {
            for (int j = 1; j <= SectionOptions; ++j) {
                QL_TRY(r.text(options[size_t(j)][size_t(i)]));
                QL_TRY(r.number(right[size_t(j)][size_t(i)]));
            }
            if (multi) QL_TRY(r.number(MultiGapPositions[size_t(i)]));
            else QL_TRY(r.text(RCompQuestions[size_t(i)]));
        }
        if (multi) {
            QL_TRY(r.number(MultiGapShowSound));
            return r.text(MultiGapInstruction);
        }
        QL_TRY(r.number(RCompShowSound));
        QL_TRY(r.number(RCompSecondFlag));
        return r.text(RCompInstruction);
    }
    case 1:
    case 2: {
        const bool alt = section == 1;
        (alt ? AltGapCount : PromptGapCount) = count;
        if (count == 0) return 0;
        TextTable& answers = alt ? AltGapAnswers : PromptGapAnswers;
        NumberList& positions = alt ? AltGapPositions : PromptGapPositions;
        EnsureEntries(answers, SectionOptions + 1);
        for (auto& a : answers) EnsureEntries(a, MaxSectionItems + 1);
        EnsureEntries(positions, MaxSectionItems + 1);
        EnsureEntries(PromptGapPrompts, MaxSectionItems + 1);
        for (int i = 1; i <= count; ++i) {
            for (int j = 1; j <= SectionOptions; ++j) QL_TRY(r.text(answers[size_t(j)][size_t(i)]));
            QL_TRY(r.number(positions[size_t(i)]));
            if (!alt) QL_TRY(r.text(PromptGapPrompts[size_t(i)]));
        }
        if (alt) {
            int show = 0;
            QL_TRY(r.number(show));
            AltGapShowSound = QByteArray::number(show);
            return r.text(AltGapInstruction);
        }
        QL_TRY(r.number(PromptGapShowSound));
        return r.text(PromptGapInstruction);
    }
    case 3:
        LongGapCount = count;
        if (count == 0) return 0;
        EnsureEntries(LongGapAnswers, MaxSectionItems + 1);
        EnsureEntries(LongGapPositions, MaxSectionItems + 1);
        for (int i = 1; i <= count; ++i) {
            QL_TRY(r.text(LongGapAnswers[size_t(i)]));
            QL_TRY(r.number(LongGapPositions[size_t(i)]));
        }
        QL_TRY(r.number(LongGapShowSound));
        return r.text(LongGapInstruction);
    }
    return 0;
}

// A list of n default entries whose pages are taken in one call rather than
// faulted in one by one: the word lists of a mix-and-gap file are large.
template <class T> std::vector<T> prefaultedList(size_t n) {
    std::vector<T> list;
    list.reserve(n);
    PrefaultBuffer(list.data(), qint64(n * sizeof(T)));
    list.resize(n);
    return list;
}

int copyMixAndGap(ListReader& r) {
    int n = 0;
    QL_TRY(r.count(n, SHRT_MAX));
    QL_TRY(r.require(size_t(n + 5)));
    MixGapWordCount = n;
    // Each word is written once, not made empty first and then replaced.
    TextList words;
    words.reserve(size_t(n) + 1);
    PrefaultBuffer(words.data(), qint64(size_t(n) + 1) * qint64(sizeof(QByteArray)));
    words.emplace_back();
    MixGapWordLengths = prefaultedList<int>(size_t(n) + 1);
    r.appendTexts(words, n, MixGapWordLengths);
    MixGapWords = std::move(words);
    QL_TRY(r.text(TileInstruction));
    QL_TRY(r.text(MixInstruction));
    QL_TRY(r.text(MixGapSoundName));
    int g = 0;
    QL_TRY(r.count(g, MaxGaps));
    GapCount = g;
    GapTexts = TextListOf(MaxGaps + 1);
    GapPositions = NumberListOf(MaxGaps + 1);
    for (int i = 1; i <= g; ++i) {
        QL_TRY(r.text(GapTexts[size_t(i)]));
        QL_TRY(r.number(GapPositions[size_t(i)]));
    }
    QL_TRY(r.number(GapWordListShown));
    QL_TRY(r.text(GapInstruction));
    QL_TRY(r.number(FileLabelBase));
    QL_TRY(copyFindPairs(r, MixGapFindQuestions, MixGapFindAnswers, MixGapFindPairCount, MixGapFindKeepOrder,
                         MixGapFindInstruction, MixGapFindSlots));
    QL_TRY(r.text(EnabledActivityCodes));
    // A file without a recording must not keep the recording of the file before.
    if (MixGapSoundName.isEmpty()) MixGapSoundPath.clear();
    if (recordingEntryPresent(MixGapSoundName)) {
        QByteArray unused;
        QL_TRY(r.text(unused));
    }
    for (int s = 0; s < 5; ++s)
        if (EnabledActivityCodes.contains(SectionMarkers[s])) QL_TRY(copySection(r, s));
    return 0;
}

// The size the list must have for the counts it holds. Checking it first
// lets the copy run without a way back: it cannot run out of entries.
int expectedListSize(ActivityKind kind, const std::vector<ActivityField>& l, size_t& size) {
    auto at = [&](size_t p) { return p < l.size() ? l[p] : ActivityField(); };
    auto count = [&](size_t p, long long max, long long& v) {
        v = at(p).toLongLong();
        return checkCount(v, max, "count in the field list");
    };
    auto named = [&](size_t p) { return !at(p).toByteArray().isEmpty(); };
    long long n = 0, m = 0, pairs = 0;
    switch (kind) {
    case ActivityKind::TextMatch:
        QL_TRY(count(1, INT_MAX / 4, n));
        size = size_t(2 * n + 6 + (named(size_t(2 * n + 5)) && listMode != "import" ? 1 : 0));
        return 0;
    case ActivityKind::PictureMatch: QL_TRY(count(1, INT_MAX / 4, n)); size = size_t(3 * n + 4); return 0;
    case ActivityKind::SoundMatch: QL_TRY(count(1, INT_MAX / 4, n)); size = size_t(3 * n + 6); return 0;
    case ActivityKind::PicSound: QL_TRY(count(1, INT_MAX / 8, n)); size = size_t(4 * n + 4); return 0;
    case ActivityKind::GridMatch:
        QL_TRY(count(1, GridMaxRows, n));
        QL_TRY(count(2, GridMaxColumns, m));
        size = size_t(n + m + n * m + 7);
        return 0;
    case ActivityKind::Dialogue:
        QL_TRY(count(1, SHRT_MAX, n));
        QL_TRY(count(2, SHRT_MAX, m));
        QL_TRY(count(size_t(n + m + 9), MaxFindPairs, pairs));
        size = size_t(n + m + 2 * pairs + 12 + (named(size_t(n + m + 7)) && listMode != "import" ? 1 : 0));
        return 0;
    case ActivityKind::MultiChoice: {
        QL_TRY(count(3, MaxQuestions, n));
        long long answers = 0;
        for (long long i = 0; i < n; ++i) {
            QL_TRY(count(size_t(n + 4 + i), MaxAnswers, m));
            answers += m;
        }
        const size_t names = size_t(2 * n + 4 + 3 * answers);
        long long media = 0;
        for (long long i = 0; i <= 2 * n; ++i) media += named(names + size_t(i)) ? 1 : 0;
        size = size_t(4 * n + 3 * answers + 6 + media);
        return 0;
    }
    case ActivityKind::MixAndGap: {
        QL_TRY(count(1, SHRT_MAX, n));
        long long gaps = 0;
        QL_TRY(count(size_t(n + 5), MaxGaps, gaps));
        QL_TRY(count(size_t(n + 2 * gaps + 9), MaxFindPairs, pairs));
        const QByteArray codes = at(size_t(n + 2 * gaps + 2 * pairs + 12)).toByteArray();
        size_t a = size_t(n + 2 * gaps + 2 * pairs + 12 + (named(size_t(n + 4)) && listMode != "import" ? 1 : 0));
        for (int s = 0; s < 5; ++s) {
            if (!codes.contains(SectionMarkers[s])) continue;
            long long items = 0;
            QL_TRY(count(a + 1, MaxSectionItems, items));
            a = items == 0 ? a + 1 : a + 1 + size_t(SectionEntries[s] * items) + (s == 4 ? 3 : 2);
        }
        size = a;
        return 0;
    }
    case ActivityKind::None: break;
    }
    return ReadFailure(readerr::BadArgument, "no activity kind");
}
} // namespace

int CopyActivityFieldList(const QByteArray& kindKey) {
    const ActivityKind kind = KindOfFileKey(kindKey);
    if (kind == ActivityKind::None) return ReadFailure(readerr::BadArgument, "unknown kind key " + kindKey.left(20));
    size_t size = 0;
    QL_TRY(expectedListSize(kind, ActivityFieldList, size));
    if (ActivityFieldList.size() != size + 1)
        return ReadFailure(readerr::BadFormat, "the field list does not match its counts");
    ListReader r(ActivityFieldList);
    int e = 0;
    switch (kind) {
    case ActivityKind::TextMatch: e = copyTextMatch(r); break;
    case ActivityKind::PictureMatch: e = copyPictureOrSound(r, false); break;
    case ActivityKind::SoundMatch: e = copyPictureOrSound(r, true); break;
    case ActivityKind::PicSound: e = copyPicSound(r); break;
    case ActivityKind::GridMatch: e = copyGrid(r); break;
    case ActivityKind::Dialogue: e = copyDialogue(r); break;
    case ActivityKind::MultiChoice: e = copyMultiChoice(r); break;
    case ActivityKind::MixAndGap: e = copyMixAndGap(r); break;
    case ActivityKind::None: break;
    }
    return e;
}

int ReadBinaryIntoState(const QByteArray& path, const QByteArray& kindKey, const QByteArray& mode) {
    // A read that succeeds leaves a list that its copy accepts.
    QL_TRY(ReadBinaryActivityFile(path, kindKey, mode));
    return CopyActivityFieldList(kindKey);
}

// --- Writing -------------------------------------------------------------------

QByteArray GetFileContentBytes(const QByteArray& path) {
    if (path.isEmpty()) return {};
    QFile f;
    if (!OpenRegularFileForReading(f, path)) return {};
    return f.readAll();
}

QByteArray BinaryWritePath(const QByteArray& path) {
    QByteArray p = path;
    p.replace('\\', '/');
    if (!p.endsWith('3')) p += '3';
    // Only the name is lower-cased: the folders are where they are.
    const qsizetype slash = p.lastIndexOf('/');
    const QByteArray name = p.mid(slash + 1);
    const QString text = QFile::decodeName(name);
    // A name the locale cannot spell keeps its bytes; only its ASCII letters change.
    if (QFile::encodeName(text) != name) return p.left(slash + 1) + name.toLower();
    return p.left(slash + 1) + QFile::encodeName(text.toLower());
}

namespace {
class Writer {
public:
    Writer() { out_.append(BinaryFileMagic, BinaryMagicSize); }
    const QByteArray& bytes() const { return out_; }

    // A text longer than its field is not cut: the first one is remembered
    // and the write fails (failure()), naming the field.
    void text(const QByteArray& value, int width, const char* field, int item = 0, const char* part = nullptr,
              int partNumber = 0) {
        qsizetype used = value.size();
        while (used > width && value[used - 1] == ' ') --used;   // a reader drops trailing spaces anyway
        if (used > width && tooLong_.isEmpty()) {
            tooLong_ = field;
            if (item) tooLong_ += ' ' + num(item);
            if (part) tooLong_ += QByteArray(", ") + part + ' ' + num(partNumber);
            tooLong_ += " is " + num(used) + " characters long; the binary form holds " + num(width) + " there";
        }
        const qsizetype n = std::min<qsizetype>(used, width);
        out_.append(value.constData(), n);
        out_.append(width - n, ' ');
    }
    int failure() const { return tooLong_.isEmpty() ? 0 : ReadFailure(readerr::Overflow, tooLong_); }
    int i2(long long v, const char* what) {
        QL_TRY(failure());   // the first fault in file order is the one reported
        if (v < SHRT_MIN || v > SHRT_MAX)
            return ReadFailure(readerr::Overflow, QByteArray(what) + " of " + num(v) + " does not fit its field");
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
        out_.append(char(u & 0xFF));
        out_.append(char(u >> 8));
        return 0;
    }
    void i4(long long v) {
        const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(v));
        for (int k = 0; k < 4; ++k) out_.append(char((u >> (8 * k)) & 0xFF));
    }
    int block(const QByteArray& path, const QByteArray& what) {
        QL_TRY(failure());
        if (path.isEmpty()) return ReadFailure(readerr::FileNotFound, "no media file for " + what);
        struct stat st {};
        if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return ReadFailure(readerr::FileNotFound, "no media file " + path);
        const QByteArray content = GetFileContentBytes(path);
        if (content.isEmpty()) return ReadFailure(readerr::BadFormat, "an empty media file cannot be embedded: " + path);
        if (content.size() > INT_MAX) return ReadFailure(readerr::Overflow, "media file too large: " + path);
        i4(content.size());
        out_.append(content);
        return 0;
    }

private:
    QByteArray out_;
    QByteArray tooLong_;
};

// The number value of a text variable, as the writer stores it.
long long valueOf(const QByteArray& text) {
    const double v = LeadingDecimalValue(basic::Trim(text));
    return v > 1e9 || v < -1e9 ? static_cast<long long>(v > 0 ? 1e9 : -1e9) : basic::CLng(v);
}

int writeFindPairs(Writer& w, int pairs, const TextList& questions, const TextList& answers, int keepOrder,
                   const QByteArray& instruction) {
    QL_TRY(checkCount(pairs, MaxFindPairs, "Find it! pair count"));
    if (size_t(pairs) >= questions.size() || size_t(pairs) >= answers.size())
        return ReadFailure(readerr::OutOfRange, "Find it! pair count beyond its lists");
    QL_TRY(w.i2(pairs, "Find it! pair count"));
    for (int k = 1; k <= pairs; ++k) {
        w.text(questions[size_t(k)], 300, "Find it! question of pair", k);
        w.text(answers[size_t(k)], 300, "Find it! answer of pair", k);
    }
    QL_TRY(w.i2(keepOrder, "Find it! keep-order flag"));
    w.text(instruction, 200, "Find it! instruction");
    return 0;
}

int checkSize(size_t have, long long need, const char* what) {
    if (need < 0 || static_cast<unsigned long long>(need) > have)
        return ReadFailure(readerr::OutOfRange, QByteArray(what) + " beyond its list");
    return 0;
}

int writeTextMatch(Writer& w) {
    const int n = ItemCount;
    QL_TRY(checkSize(std::min(PromptItems.size(), AnswerItems.size()), n, "item count"));
    w.i4(n);
    w.text(basic::Trim(MatchInstruction), 200, "instruction");
    for (int i = 0; i < n; ++i) w.text(PromptItems[size_t(i)], 200, "prompt of item", i + 1);
    for (int i = 0; i < n; ++i) w.text(AnswerItems[size_t(i)], 200, "answer of item", i + 1);
    w.text(EnabledActivityCodes, 200, "activity codes");
    QL_TRY(w.i2(JoinedTextFlag, "joined-text flag"));
    w.text(WholeFileSoundName, 200, "sound name");
    QL_TRY(w.i2(FileLabelBase, "label offset"));
    // A recording has its block exactly when its name is not blank.
    if (!basic::Trim(WholeFileSoundName.left(200)).isEmpty()) QL_TRY(w.block(WholeFileSoundPath, "the sound"));
    return 0;
}

int writePictureOrSound(Writer& w, bool sound) {
    const int n = ItemCount;
    const TextList& names = sound ? SoundNames : PictureNames;
    const TextList& paths = sound ? SoundPaths : PicturePaths;
    QL_TRY(checkSize(std::min({names.size(), paths.size(), AnswerItems.size()}), n, "item count"));
    w.i4(n);
    w.text(basic::Trim(MatchInstruction), 200, "instruction");
    for (int i = 0; i < n; ++i) w.text(names[size_t(i)], 200, sound ? "sound name of item" : "picture name of item", i + 1);
    for (int i = 0; i < n; ++i) w.text(AnswerItems[size_t(i)], 200, sound ? "text of item" : "answer of item", i + 1);
    w.text(EnabledActivityCodes, 200, "activity codes");
    if (sound) {
        QL_TRY(w.i2(JoinedTextFlag, "joined-text flag"));
        QL_TRY(w.i2(SoundFileOption, "sound option"));
    }
    QL_TRY(w.i2(FileLabelBase, "label offset"));
    for (int i = 0; i < n; ++i) QL_TRY(w.block(paths[size_t(i)], "item " + num(i)));
    return 0;
}

int writePicSound(Writer& w) {
    const int n = ItemCount;
    QL_TRY(checkSize(std::min({PicSoundSoundNames.size(), PicSoundPictureNames.size(), PicSoundSoundPaths.size(),
                               PicSoundPicturePaths.size()}),
                     n, "item count"));
    w.i4(n);
    w.text(basic::Trim(PicSoundInstruction), 200, "instruction");
    for (int i = 0; i < n; ++i) w.text(PicSoundSoundNames[size_t(i)], 200, "sound name of item", i + 1);
    for (int i = 0; i < n; ++i) w.text(PicSoundPictureNames[size_t(i)], 200, "picture name of item", i + 1);
    w.text(EnabledActivityCodes, 200, "activity codes");
    QL_TRY(w.i2(FileLabelBase, "label offset"));
    for (int i = 0; i < n; ++i) QL_TRY(w.block(PicSoundSoundPaths[size_t(i)], "the sound of item " + num(i)));
    for (int i = 0; i < n; ++i) QL_TRY(w.block(PicSoundPicturePaths[size_t(i)], "the picture of item " + num(i)));
    return 0;
}

int writeGrid(Writer& w) {
    QL_TRY(checkCount(GridRows, GridMaxRows, "row count"));
    QL_TRY(checkCount(GridColumns, GridMaxColumns, "column count"));
    QL_TRY(checkSize(GridRowHeads.size(), GridRows, "row count"));
    QL_TRY(checkSize(GridColumnHeads.size(), GridColumns, "column count"));
    QL_TRY(checkSize(GridCells.size(), GridRows, "row count"));
    QL_TRY(w.i2(GridRows, "row count"));
    QL_TRY(w.i2(GridColumns, "column count"));
    w.text(basic::Trim(MatchInstruction), 200, "instruction");
    for (int i = 0; i < GridRows; ++i) w.text(GridRowHeads[size_t(i)], 200, "heading of row", i + 1);
    for (int j = 0; j < GridColumns; ++j) w.text(GridColumnHeads[size_t(j)], 200, "heading of column", j + 1);
    for (int i = 0; i < GridRows; ++i) {
        QL_TRY(checkSize(GridCells[size_t(i)].size(), GridColumns, "column count"));
        for (int j = 0; j < GridColumns; ++j) w.text(GridCells[size_t(i)][size_t(j)], 200, "cell in row", i + 1, "column", j + 1);
    }
    w.text(EnabledActivityCodes, 200, "activity codes");
    w.text(GridShuffleRowsText, 200, "shuffle-rows text");
    w.text(GridShuffleColumnsText, 200, "shuffle-columns text");
    return w.i2(FileLabelBase, "label offset");
}

int writeDialogue(Writer& w) {
    QL_TRY(checkSize(DialogueLinesA.size(), DialogueLineCountA, "line count of A"));
    QL_TRY(checkSize(DialogueLinesB.size(), DialogueLineCountB, "line count of B"));
    QL_TRY(w.i2(DialogueLineCountA, "line count of A"));
    QL_TRY(w.i2(DialogueLineCountB, "line count of B"));
    w.text(LineJumbleInstruction, 200, "Line Jumble instruction");
    w.text(HalfLinesInstruction, 200, "Half Lines instruction");
    w.text(WordJumbleInstruction, 200, "Word Jumble instruction");
    w.text(GapDialogueInstruction, 200, "Gap Dialogue instruction");
    for (int i = 0; i < DialogueLineCountA; ++i) w.text(DialogueLinesA[size_t(i)], 300, "line of A", i + 1);
    for (int i = 0; i < DialogueLineCountB; ++i) w.text(DialogueLinesB[size_t(i)], 300, "line of B", i + 1);
    w.text(DialogueSoundName, 200, "recording name");
    QL_TRY(w.i2(FileLabelBase, "label offset"));
    QL_TRY(writeFindPairs(w, DialogueFindPairCount, DialogueFindQuestions, DialogueFindAnswers, DialogueFindKeepOrder,
                          DialogueFindInstruction));
    w.text(EnabledActivityCodes, 200, "activity codes");
    if (!basic::Trim(DialogueSoundName.left(200)).isEmpty()) QL_TRY(w.block(DialogueSoundPath, "the recording"));
    return 0;
}

bool named(const QByteArray& name) { return !basic::Trim(name.left(200)).isEmpty(); }

int writeMultiChoice(Writer& w) {
    const int q = MultiChoiceQuestionCount;
    QL_TRY(checkCount(q, MaxQuestions, "question count"));
    EnabledActivityCodes.clear();
    w.text(MultiChoiceTitle, 200, "title");
    w.text(MultiChoiceInstruction, 200, "instruction");
    QL_TRY(w.i2(q, "question count"));
    for (int i = 0; i < q; ++i) w.text(MultiChoiceQuestions[size_t(i)], 1000, "question", i + 1);
    for (int i = 0; i < q; ++i) {
        QL_TRY(checkCount(MultiChoiceAnswerCounts[size_t(i)], MaxAnswers, "answer count"));
        QL_TRY(w.i2(MultiChoiceAnswerCounts[size_t(i)], "answer count"));
    }
    const struct {
        const TextTable* table;
        int width;
        const char* part;
    } groups[] = {{&MultiChoiceAnswers, 200, "answer"}, {&MultiChoiceFeedback, 200, "feedback"},
                  {&MultiChoiceCorrect, 10, "right mark"}};
    for (const auto& [table, width, part] : groups)
        for (int i = 0; i < q; ++i)
            for (int k = 0; k < MultiChoiceAnswerCounts[size_t(i)]; ++k)
                w.text((*table)[size_t(i)][size_t(k)], width, "question", i + 1, part, k + 1);
    w.text(MultiChoiceSoundName, 200, "quiz recording name");
    for (const TextList* names : {&MultiChoiceQuestionSounds, &MultiChoiceQuestionPictures}) {
        for (int i = 1; i <= q; ++i) {
            if (named((*names)[size_t(i)])) {
                QL_TRY(w.i2(1, "media flag"));
                w.text((*names)[size_t(i)], 200,
                       names == &MultiChoiceQuestionSounds ? "sound name of question" : "picture name of question", i);
            } else {
                QL_TRY(w.i2(0, "media flag"));
            }
        }
    }
    QL_TRY(w.i2(FileLabelBase, "label offset"));
    w.text(EnabledActivityCodes, 200, "activity codes");
    if (named(MultiChoiceSoundName)) QL_TRY(w.block(MultiChoiceSoundPath, "the quiz recording"));
    for (int i = 1; i <= q; ++i)
        if (named(MultiChoiceQuestionSounds[size_t(i)]))
            QL_TRY(w.block(MultiChoiceQuestionSoundPaths[size_t(i)], "the recording of question " + num(i)));
    for (int i = 1; i <= q; ++i)
        if (named(MultiChoiceQuestionPictures[size_t(i)]))
            QL_TRY(w.block(MultiChoiceQuestionPicturePaths[size_t(i)], "the picture of question " + num(i)));
    return 0;
}

int writeSection(Writer& w, int section) {
    const int counts[] = {MultiGapCount, AltGapCount, PromptGapCount, LongGapCount, RCompCount};
    const int count = counts[section];
    QL_TRY(checkCount(count, MaxSectionItems, QByteArray(SectionMarkers[section]) + " count"));
    QL_TRY(w.i2(count, "section count"));
    if (count == 0) return 0;
    auto entry = [](const auto& table, int j, int i) { return table[size_t(j)][size_t(i)]; };
    for (int i = 1; i <= count; ++i) {
        switch (section) {
        case 0:
        case 4: {
            const TextTable& options = section == 0 ? MultiGapOptions : RCompOptions;
            const NumberTable& right = section == 0 ? MultiGapOptionRight : RCompOptionRight;
            for (int j = 1; j <= SectionOptions; ++j) {
                w.text(entry(options, j, i), 200, SectionMarkers[section], i, "option", j);
                QL_TRY(w.i2(entry(right, j, i), "right flag"));
            }
            if (section == 0) QL_TRY(w.i2(MultiGapPositions[size_t(i)], "word position"));
            else w.text(RCompQuestions[size_t(i)], 200, "rcomp question", i);
            break;
        }
        case 1:
        case 2: {
            const TextTable& answers = section == 1 ? AltGapAnswers : PromptGapAnswers;
            for (int j = 1; j <= SectionOptions; ++j) w.text(entry(answers, j, i), 200, SectionMarkers[section], i, "answer", j);
            QL_TRY(w.i2((section == 1 ? AltGapPositions : PromptGapPositions)[size_t(i)], "word position"));
            if (section == 2) w.text(PromptGapPrompts[size_t(i)], 100, "promptgap prompt", i);
            break;
        }
        case 3:
            w.text(LongGapAnswers[size_t(i)], 200, "longgap answer", i);
            QL_TRY(w.i2(LongGapPositions[size_t(i)], "word position"));
            break;
        }
    }
    switch (section) {
    case 0: QL_TRY(w.i2(MultiGapShowSound, "show-sound flag")); w.text(MultiGapInstruction, 200, "multigap instruction"); break;
    case 1: QL_TRY(w.i2(valueOf(AltGapShowSound), "show-sound flag")); w.text(AltGapInstruction, 200, "altgap instruction"); break;
    case 2: QL_TRY(w.i2(PromptGapShowSound, "show-sound flag")); w.text(PromptGapInstruction, 200, "promptgap instruction"); break;
    case 3: QL_TRY(w.i2(LongGapShowSound, "show-sound flag")); w.text(LongGapInstruction, 200, "longgap instruction"); break;
    case 4:
        QL_TRY(w.i2(RCompShowSound, "show-sound flag"));
        QL_TRY(w.i2(RCompSecondFlag, "second flag"));
        w.text(RCompInstruction, 200, "rcomp instruction");
        break;
    }
    return 0;
}

int writeMixAndGap(Writer& w) {
    const int n = MixGapWordCount, g = GapCount;
    QL_TRY(checkSize(MixGapWords.size() ? MixGapWords.size() - 1 : 0, n, "word count"));
    QL_TRY(checkCount(g, MaxGaps, "gap count"));
    QL_TRY(w.i2(n, "word count"));
    for (int i = 1; i <= n; ++i) w.text(MixGapWords[size_t(i)], 50, "word", i);
    w.text(TileInstruction, 200, "tile instruction");
    w.text(MixInstruction, 200, "mix instruction");
    w.text(MixGapSoundName, 200, "recording name");
    QL_TRY(w.i2(g, "gap count"));
    for (int i = 1; i <= g; ++i) {
        w.text(GapTexts[size_t(i)], 50, "gap", i);
        QL_TRY(w.i2(GapPositions[size_t(i)], "gap position"));
    }
    QL_TRY(w.i2(GapWordListShown, "word-list flag"));
    w.text(GapInstruction, 200, "gap instruction");
    QL_TRY(w.i2(FileLabelBase, "label offset"));
    QL_TRY(writeFindPairs(w, MixGapFindPairCount, MixGapFindQuestions, MixGapFindAnswers, MixGapFindKeepOrder,
                          MixGapFindInstruction));
    // The codes field announces the sections that follow the recording. A
    // reader finds a section only by its marker, so a section is written
    // exactly when its marker is in the field as stored.
    const int counts[] = {MultiGapCount, AltGapCount, PromptGapCount, LongGapCount, RCompCount};
    QByteArray codes = EnabledActivityCodes;
    bool anySection = false;
    for (int s = 0; s < 5; ++s) {
        if (counts[s] <= 0) continue;
        anySection = true;
        if (!EnabledActivityCodes.isEmpty()) codes += QByteArray(" ") + SectionMarkers[s];
    }
    if (anySection && EnabledActivityCodes.isEmpty())
        return ReadFailure(readerr::BadArgument,
                           "exercise sections need activity codes to carry their markers; the codes are empty");
    const QByteArray stored = codes.left(200);
    for (int s = 0; s < 5; ++s)
        if (counts[s] > 0 && !stored.contains(SectionMarkers[s]))
            return ReadFailure(readerr::Overflow, QByteArray("the marker of the ") + SectionMarkers[s] +
                                                      " section does not fit the activity codes field");
    w.text(codes, 200, "activity codes");
    if (named(MixGapSoundName)) QL_TRY(w.block(MixGapSoundPath, "the recording"));
    for (int s = 0; s < 5; ++s)
        if (stored.contains(SectionMarkers[s])) QL_TRY(writeSection(w, s));
    return 0;
}
} // namespace

int WriteBinaryActivityFile(const QByteArray& path, const QByteArray& kindKey) {
    const ActivityKind kind = KindOfFileKey(kindKey);
    if (kind == ActivityKind::None) return ReadFailure(readerr::BadArgument, "unknown kind key " + kindKey.left(20));
    Writer w;
    switch (kind) {
    case ActivityKind::TextMatch: QL_TRY(writeTextMatch(w)); break;
    case ActivityKind::PictureMatch: QL_TRY(writePictureOrSound(w, false)); break;
    case ActivityKind::SoundMatch: QL_TRY(writePictureOrSound(w, true)); break;
    case ActivityKind::PicSound: QL_TRY(writePicSound(w)); break;
    case ActivityKind::GridMatch: QL_TRY(writeGrid(w)); break;
    case ActivityKind::Dialogue: QL_TRY(writeDialogue(w)); break;
    case ActivityKind::MultiChoice: QL_TRY(writeMultiChoice(w)); break;
    case ActivityKind::MixAndGap: QL_TRY(writeMixAndGap(w)); break;
    case ActivityKind::None: break;
    }
    QL_TRY(w.failure());
    const QByteArray target = BinaryWritePath(path);
    // Whole or not at all: a failed write leaves the previous version. By
    // the path's bytes, so that a name the locale cannot spell is still the
    // name given.
    if (!ReplaceUserFile(target, w.bytes().constData(), w.bytes().size()))
        return ReadFailure(readerr::PathFileAccess, "cannot write " + target);
    return 0;
}
