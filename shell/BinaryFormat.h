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
#include <functional>
#include <vector>

// One value of the field list: a text (trimmed), or a number for the
// counts, flags and the label offset.
class ActivityField {
public:
    ActivityField() = default;
    ActivityField(const QByteArray& text) : text_(text) {}
    ActivityField(QByteArray&& text) : text_(std::move(text)) {}
    ActivityField(const char* text) : text_(text) {}
    ActivityField(int number) : number_(number), isNumber_(true) {}
    bool isNumber() const { return isNumber_; }
    // A number as decimal text; a text as it is.
    QByteArray toByteArray() const { return isNumber_ ? QByteArray::number(number_) : text_; }
    // A text that is a whole number gives it, any other text 0.
    int toInt() const { return isNumber_ ? number_ : text_.toInt(); }
    long long toLongLong() const { return toInt(); }
    bool operator==(const ActivityField& o) const {
        return isNumber_ == o.isNumber_ && (isNumber_ ? number_ == o.number_ : text_ == o.text_);
    }

private:
    QByteArray text_;
    int number_ = 0;
    bool isNumber_ = false;
};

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
