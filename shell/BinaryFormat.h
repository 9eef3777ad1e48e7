#pragma once
// The binary form of the activity files: a 16-byte magic, then the file's
// fields at fixed widths (texts padded with spaces, little-endian 16- and
// 32-bit counts), then its pictures and sounds as length-prefixed blocks.
// The kind is not stored: the caller names it by its key ("qdl", "qdp",
// "qds", "qss", "qgr", "qdd", "qdm", "qtx", or "_dl" ... "_dm").
//
// ReadBinaryActivityFile reads a file into ActivityFieldList (one-based;
// texts trimmed, counts and flags as numbers, local media paths where the
// media were unpacked) and unpacks its media (MediaFolders.h).
// CopyActivityFieldList then fills the module variables of the kind.
// Both leave everything as it was when they fail: a truncated or
// inconsistent file is never half read.
#include "shell/Dispatch.h"
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <utility>
#include <functional>
#include <vector>

// One value of the field list: a text (trimmed), or a number for the
// counts, flags and the label offset.
//
// An entry is 16 bytes (a QByteArray and a number took 32): a large file's
// list holds tens of thousands of them, all in new memory, whose first touch
// was most of its read. A text keeps the block of the QByteArray it came
// from, shared as a copy of that QByteArray would share it, and where its
// bytes lie in that block; a text that has no block of its own (raw data) or
// does not fit that form keeps a QByteArray of its own.
class ActivityField {
public:
    ActivityField() = default;
    ActivityField(const QByteArray& text) { adopt(QByteArray(text)); }
    ActivityField(QByteArray&& text) { adopt(std::move(text)); }
    ActivityField(const char* text) { adopt(QByteArray(text)); }
    ActivityField(int number) : word_(uint32_t(number)), kind_(Number) {}
    ActivityField(const ActivityField& o) : at_(o.at_), word_(o.word_), kind_(o.kind_) {
        if (isSlice()) static_cast<QArrayData*>(at_)->ref();
        else if (kind_ == Boxed) at_ = new QByteArray(*static_cast<const QByteArray*>(o.at_));
    }
    ActivityField(ActivityField&& o) noexcept : at_(o.at_), word_(o.word_), kind_(o.kind_) { o.kind_ = Empty; }
    ActivityField& operator=(const ActivityField& o) {
        if (this != &o) *this = ActivityField(o);
        return *this;
    }
    ActivityField& operator=(ActivityField&& o) noexcept {
        std::swap(at_, o.at_);
        std::swap(word_, o.word_);
        std::swap(kind_, o.kind_);
        return *this;
    }
    ~ActivityField() { release(); }

    bool isNumber() const { return kind_ == Number; }
    // A number as decimal text; a text as it is.
    QByteArray toByteArray() const {
        if (isSlice()) {
            static_cast<QArrayData*>(at_)->ref();
            return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(at_), bytes(),
                                                      sliceSize()));
        }
        if (kind_ == Number) return QByteArray::number(int(word_));
        return kind_ == Boxed ? *static_cast<const QByteArray*>(at_) : QByteArray();
    }
    // A text that is a whole number gives it, any other text 0.
    int toInt() const { return isNumber() ? int(word_) : toByteArray().toInt(); }
    long long toLongLong() const { return toInt(); }
    bool operator==(const ActivityField& o) const {
        if (isNumber() || o.isNumber()) return isNumber() == o.isNumber() && word_ == o.word_;
        return view() == o.view();
    }

private:
    friend struct ActivityFieldTexts;   // the reader's copy of many texts at once
    // kind_ holds the kind in its two low bits; a slice has its size above them.
    enum : uint32_t { Empty = 0, Number = 1, Boxed = 2, Slice = 3 };
    static constexpr qsizetype MaxSliceSize = qsizetype(1) << 29;

    bool isSlice() const { return (kind_ & 3) == Slice; }
    qsizetype sliceSize() const { return qsizetype(kind_ >> 2); }
    char* bytes() const { return static_cast<char*>(at_) + word_; }
    QByteArrayView view() const {
        if (isSlice()) return QByteArrayView(bytes(), sliceSize());
        return kind_ == Boxed ? QByteArrayView(*static_cast<const QByteArray*>(at_)) : QByteArrayView();
    }
    void adopt(QByteArray&& text) {
        QByteArray::DataPointer& d = text.data_ptr();
        if (d.isNull()) return;
        const qptrdiff offset = d.d ? d.ptr - reinterpret_cast<char*>(d.d) : -1;
        if (offset >= 0 && offset <= qptrdiff(UINT32_MAX) && d.size < MaxSliceSize) {
            // Takes over the text's reference to its block.
            QByteArray::DataPointer taken;
            taken.swap(d);
            at_ = taken.d;
            word_ = uint32_t(offset);
            kind_ = uint32_t(taken.size) << 2 | Slice;
            taken.d = nullptr;
            return;
        }
        at_ = new QByteArray(std::move(text));
        kind_ = Boxed;
    }
    void release() {
        if (isSlice()) {
            QByteArray::DataPointer gone(static_cast<QTypedArrayData<char>*>(at_), bytes(), 0);
        } else if (kind_ == Boxed) {
            delete static_cast<QByteArray*>(at_);
        }
    }

    void* at_ = nullptr;    // a slice's block header, or a boxed text
    uint32_t word_ = 0;     // a slice's offset from its block header, or the number
    uint32_t kind_ = Empty;
};
static_assert(sizeof(ActivityField) == 16);

extern std::vector<ActivityField> ActivityFieldList;   // index 0 unused
extern QByteArray FileKindKey;                    // the key of the last successful read

constexpr char BinaryFileMagic[] = "Quillomat Binary";
constexpr int BinaryMagicSize = 16;

// The kind of a key (compared lower-cased), None for an unknown key.
ActivityKind KindOfFileKey(const QByteArray& key);
// The first bytes of a file, lower-cased, read "quillomat binary".
bool HasBinaryMagic(const QByteArray& firstBytes);
// Reads the first 16 bytes of a file: 0 and `binary` set, or FileNotFound /
// PathFileAccess.
int SniffActivityFile(const QByteArray& path, bool& binary);

// mode: "open", "view" or "import" (the media branch). Returns 0 or a
// failure number.
int ReadBinaryActivityFile(const QByteArray& path, const QByteArray& kindKey, const QByteArray& mode);
// Files larger than BinaryReadWholeLimit are read piece by piece through a
// buffer of BinaryReadChunk bytes, their media copied to the media files in
// pieces of that size; BinaryReadHook, when set, runs before each of those
// reads (tests change the file there).
extern qint64 BinaryReadWholeLimit;
extern qint64 BinaryReadChunk;
extern std::function<void()> BinaryReadHook;
// The same from bytes in memory (the file's whole content).
int ReadBinaryActivityBytes(const char* data, qsizetype size, const QByteArray& kindKey, const QByteArray& mode);
// Fills the module variables of the kind from ActivityFieldList, as the
// readers of both front pages do right after a read.
int CopyActivityFieldList(const QByteArray& kindKey);
// Both steps, as every reader uses them.
int ReadBinaryIntoState(const QByteArray& path, const QByteArray& kindKey, const QByteArray& mode = "open");

// Writes the activity held in the module variables of the kind in the
// binary form. The path gets a final "3" when it lacks one and its file name
// is lower-cased. The file is replaced only once the new one is complete; a
// failure (a missing or empty media file, a count too large for its field,
// sections whose markers do not fit) leaves the previous version in place.
int WriteBinaryActivityFile(const QByteArray& path, const QByteArray& kindKey);
// The path the writer uses for a path.
QByteArray BinaryWritePath(const QByteArray& path);

// The whole content of a file; empty when it does not exist or cannot be read.
QByteArray GetFileContentBytes(const QByteArray& path);
