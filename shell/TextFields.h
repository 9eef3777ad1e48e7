#pragma once
// The field rules shared by the text form of every activity kind.
//
// Line form: a line ends at a carriage return, or a carriage return and a
// line feed; a line feed alone is part of the line. One-line form: when the
// first line already reaches the end of the file (a file whose lines end in
// line feeds alone), that line is cut at every line feed into fields, and
// every field, the last one included, must be followed by its separator.
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <vector>

// A text that shares bytes from..from+n of block instead of copying them
// (the block lives while any of its slices does; changing a slice copies
// it first, as for any shared QByteArray). The byte after the slice should
// be a zero, as QByteArray texts end in one.
QByteArray SharedSlice(const QByteArray& block, qsizetype from, qsizetype n);

// Appends text while `to` is shorter than `most`, and no further: a text
// built for a control that shows only its first part does not copy a huge
// piece whole.
inline void AppendUpTo(QByteArray& to, QByteArrayView text, qsizetype most) {
    if (to.size() < most) to += text.first(std::min(text.size(), most - to.size()));
}

// Asks the system for the pages of a new buffer of 64 KB or more at once
// (and in large pages from 4 MB), before its first touch: taking them one
// fault at a time cost more than the reads that fill them.
void PrefaultBuffer(void* data, qint64 size);
// The whole content of an open file, read into one prefaulted buffer of its
// size.
QByteArray ReadWholeFile(QFile& file);

// The fields of a text-form file: the lines, or the fields of the one-line
// form. Each is a place in the file's bytes, a byte of length apiece (the
// fields follow each other, so where one lies follows from the one before),
// not a text of its own: a file of 200,000 short lines keeps 200 kB beside
// its bytes rather than 4.8 MB.
class ActivityText {
public:
    bool oneLine = false;

    size_t size() const { return lengths_.size(); }
    bool empty() const { return lengths_.empty(); }
    // The fields in file order, one a call (empty past the last), each a
    // slice of the file's bytes.
    QByteArray next();
    // Every field from the first, whatever next() has read.
    std::vector<QByteArray> fields() const;

private:
    friend int SplitActivityText(QByteArray bytes, ActivityText& out, long long maxFields);
    struct Place {
        qsizetype from = 0;
        size_t field = 0, longField = 0;
    };
    static constexpr uint8_t Long = 255;   // the length is in longLengths_
    void clear();
    void add(qsizetype length);
    QByteArray fieldAt(Place& at) const;
    QByteArray bytes_;
    std::vector<uint8_t> lengths_;
    std::vector<qsizetype> longLengths_;
    Place next_;
};

// Cuts a text-form file into its fields. A file that starts with the UTF-8
// byte-order mark is taken as UTF-8 and turned into the code page first.
// Fails (BadFormat) when a one-line file has characters after its last
// separator. The fields share the bytes' block (no field is copied): pass
// the bytes with std::move when the caller has no further use for them,
// or they are copied once.
// A file of more than maxFields fields (-1: no bound) fails (BadFormat)
// before the rest is split: the line form counts its CRs plus one, the
// one-line form its LFs.
int SplitActivityText(QByteArray bytes, ActivityText& out, long long maxFields = -1);

// The number rule of a number field: blanks before it are skipped and the
// number ends at a comma, a blank or the end of the field. A field that holds
// no number reads 0. Fails (Overflow) when the number does not fit 32 bits.
int ReadNumberField(const QByteArray& field, long& value);
// The value of the longest decimal number at the start of a text (sign,
// digits, fraction, exponent); 0 when there is none.
double LeadingDecimalValue(const QByteArray& text);
// A count field: as above, but the field must hold a whole number
// (TypeMismatch otherwise).
int ReadCountField(const QByteArray& field, long& value);

// A gap field of a mix-and-gap file: the gap's text in double quotes, a
// comma and the number of the word where it starts ('"the cat",12').
// Line form: read as two delimited items (an unquoted text ends at the first
// comma). One-line form: the first character is dropped and the text runs to
// the next double quote; the number starts two places after that quote.
// Both fail (BadFormat) on a quote that is never closed or a missing number.
int ReadGapField(const QByteArray& field, bool oneLine, QByteArray& text, long& position);
