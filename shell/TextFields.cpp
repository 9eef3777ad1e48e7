#include "shell/TextFields.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#ifdef __linux__
#include <sys/mman.h>
#endif

QByteArray SharedSlice(const QByteArray& block, qsizetype from, qsizetype n) {
    QByteArray slice = block;   // shares the block
    slice.data_ptr().ptr += from;
    slice.data_ptr().size = n;
    return slice;
}

void PrefaultBuffer(void* data, qint64 size) {
#ifdef __linux__
    constexpr qint64 Worth = 64 << 10, Large = 4 << 20;
    if (size < Worth) return;
    constexpr uintptr_t page = 4096, hugePage = 2 << 20;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data), end = begin + uintptr_t(size);
    const uintptr_t hugeBegin = (begin + hugePage - 1) & ~(hugePage - 1);
    if (size >= Large && hugeBegin < end) madvise(reinterpret_cast<void*>(hugeBegin), end - hugeBegin, MADV_HUGEPAGE);
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    const uintptr_t pageBegin = (begin + page - 1) & ~(page - 1), pageEnd = end & ~(page - 1);
    // Refused by kernels before 5.14: the first touch then takes the pages.
    if (pageBegin < pageEnd) madvise(reinterpret_cast<void*>(pageBegin), pageEnd - pageBegin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

QByteArray ReadWholeFile(QFile& file) {
    const qint64 size = file.size();
    if (size <= 0) return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    PrefaultBuffer(bytes.data(), size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0) break;
        got += n;
    }
    bytes.truncate(got);
    // A file that grew meanwhile is read to its end, as readAll would.
    if (got == size && !file.atEnd()) bytes += file.readAll();
    return bytes;
}

namespace {
qsizetype countByte(const char* p, const char* end, char c) {
    qsizetype n = 0;
    while (p < end && (p = static_cast<const char*>(std::memchr(p, c, size_t(end - p))))) {
        ++n;
        ++p;
    }
    return n;
}

int tooManyFields(long long fields) {
    return ReadFailure(readerr::BadFormat, QByteArray::number(fields) + " fields, more than a file of this kind holds");
}
} // namespace

void ActivityText::clear() {
    bytes_.clear();
    lengths_.clear();
    longLengths_.clear();
    next_ = Place();
}

void ActivityText::add(qsizetype length) {
    if (length < Long) {
        lengths_.push_back(uint8_t(length));
    } else {
        lengths_.push_back(Long);
        longLengths_.push_back(length);
    }
}

// A field ends in a zero where its separator was: a line feed in the
// one-line form, a carriage return, or one and a line feed, in the line form.
QByteArray ActivityText::fieldAt(Place& at) const {
    if (at.field >= lengths_.size()) return QByteArray();
    const uint8_t short_ = lengths_[at.field++];
    const qsizetype n = short_ == Long ? longLengths_[at.longField++] : short_;
    const QByteArray field = SharedSlice(bytes_, at.from, n);
    const qsizetype end = at.from + n;
    at.from = end + 1;
    if (!oneLine && at.from < bytes_.size() && bytes_.constData()[at.from] == '\n') ++at.from;
    return field;
}

QByteArray ActivityText::next() { return fieldAt(next_); }

std::vector<QByteArray> ActivityText::fields() const {
    std::vector<QByteArray> out;
    out.reserve(size());
    Place at;
    while (at.field < size()) out.push_back(fieldAt(at));
    return out;
}

namespace {
// The UTF-8 text after `from` turned into the code page in its own bytes, a
// slice at a time: no character takes more bytes in the code page than in
// UTF-8, so what is written never overtakes what is read, and neither a
// Unicode copy of the whole text (twice its size) nor a second text is made.
void utf8ToCodePageInPlace(QByteArray& bytes, qsizetype from) {
    constexpr qsizetype Slice = 64 << 10;
    char* const d = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype read = from, written = 0;
    while (read < size) {
        qsizetype end = std::min(size, read + Slice);
        // A slice ends before a character's first byte, never inside one,
        // and the next does not start with a byte-order mark, which the
        // decoder would take for the start of a text.
        while (end < size && ((uchar(d[end]) & 0xC0) == 0x80 || QByteArrayView(d + end, size - end).startsWith("\xEF\xBB\xBF")))
            ++end;
        const QByteArray part = codepage::fromUnicode(QString::fromUtf8(d + read, end - read), FontCharset);
        std::memcpy(d + written, part.constData(), size_t(part.size()));
        written += part.size();
        read = end;
    }
    bytes.truncate(written);
}
} // namespace

int SplitActivityText(QByteArray bytes, ActivityText& out, long long maxFields) {
    if (bytes.startsWith("\xEF\xBB\xBF")) utf8ToCodePageInPlace(bytes, 3);
    out.clear();
    out.oneLine = false;
    const qsizetype size = bytes.size();
    // The separator after each field becomes its terminating zero, as every
    // QByteArray's text has one; the bytes are this function's own copy.
    char* d = bytes.data();
    auto add = [&](qsizetype start, qsizetype end) {
        d[end] = '\0';   // d[size] is the block's own terminator
        out.add(end - start);
    };
    auto fail = [&](int e) {
        out.clear();
        return e;
    };

    qsizetype cr = bytes.indexOf('\r');
    qsizetype firstEnd = size;
    if (cr >= 0) firstEnd = cr + 1 + ((cr + 1 < size && d[cr + 1] == '\n') ? 1 : 0);

    if (firstEnd >= size) {
        // One-line form: the separators count the fields.
        out.oneLine = true;
        if (maxFields >= 0) {
            const long long fields = countByte(d, d + size, '\n');
            if (fields > maxFields) return tooManyFields(fields);
        }
        const qsizetype lineEnd = cr >= 0 ? cr : size;
        qsizetype start = 0;
        for (const char* lf = static_cast<const char*>(std::memchr(d, '\n', size_t(lineEnd))); lf;
             lf = static_cast<const char*>(std::memchr(lf + 1, '\n', size_t(d + lineEnd - lf - 1)))) {
            const qsizetype i = lf - d;
            add(start, i);
            start = i + 1;
        }
        if (start < lineEnd) return fail(ReadFailure(readerr::BadFormat, "characters after the last separator of a one-line file"));
        out.bytes_ = std::move(bytes);
        return 0;
    }

    // The bound is checked as the CRs are met, so that a file within it is
    // scanned once; a file beyond it is counted to its end for the message.
    long long crs = 0;
    qsizetype start = 0;
    while (start < size) {
        const char* cr = static_cast<const char*>(std::memchr(d + start, '\r', size_t(size - start)));
        if (!cr) {
            add(start, size);
            break;
        }
        if (maxFields >= 0 && ++crs + 1 > maxFields)
            return fail(tooManyFields(crs + countByte(cr + 1, d + size, '\r') + 1));
        const qsizetype end = cr - d;
        const bool crlf = end + 1 < size && d[end + 1] == '\n';
        add(start, end);
        start = end + 1 + (crlf ? 1 : 0);
    }
    out.bytes_ = std::move(bytes);
    return 0;
}

namespace {
// The token of a number field and whether it is a well-formed decimal number.
QByteArray numberToken(const QByteArray& field) {
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == ' ' || field[i] == '\t')) ++i;
    qsizetype j = i;
    while (j < n && field[j] != ',' && field[j] != ' ' && field[j] != '\t') ++j;
    return field.mid(i, j - i);
}

bool isDecimal(const QByteArray& t, bool wholeOnly) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    qsizetype digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
    if (!wholeOnly && i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
    }
    return digits > 0 && i == n;
}

int toLong(double v, long& value, const QByteArray& field) {
    if (!std::isfinite(v) || v > double(INT_MAX) || v < double(INT_MIN))
        return ReadFailure(readerr::Overflow, "number too large: " + field.left(40));
    value = static_cast<long>(basic::CLng(v));
    return 0;
}
} // namespace

// Only decimal numbers count: the authoring tool writes nothing else.
double LeadingDecimalValue(const QByteArray& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    qsizetype digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    qsizetype end = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
        qsizetype exp = 0;
        while (j < n && t[j] >= '0' && t[j] <= '9') { ++j; ++exp; }
        if (exp) end = j;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

int ReadNumberField(const QByteArray& field, long& value) {
    return toLong(LeadingDecimalValue(numberToken(field)), value, field);
}

int ReadCountField(const QByteArray& field, long& value) {
    const QByteArray token = numberToken(field);
    const double v = LeadingDecimalValue(token);
    if (!isDecimal(token, false) || v != std::floor(v))
        return ReadFailure(readerr::TypeMismatch, "a count that is not a whole number: '" + field.left(40) + "'");
    return toLong(v, value, field);
}

int ReadGapField(const QByteArray& field, bool oneLine, QByteArray& text, long& position) {
    if (oneLine) {
        const qsizetype close = field.indexOf('"', 1);
        if (field.isEmpty() || close < 0)
            return ReadFailure(readerr::BadFormat, "gap field without its closing quote: " + field.left(60));
        text = field.mid(1, close - 1);
        return ReadNumberField(field.mid(close + 2), position);
    }
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == ' ' || field[i] == '\t')) ++i;
    qsizetype comma;
    if (i < n && field[i] == '"') {
        const qsizetype close = field.indexOf('"', i + 1);
        if (close < 0)
            return ReadFailure(readerr::BadFormat, "gap field without its closing quote: " + field.left(60));
        text = field.mid(i + 1, close - i - 1);
        comma = field.indexOf(',', close + 1);
    } else {
        comma = field.indexOf(',', i);
        text = basic::RTrim(field.mid(i, comma < 0 ? -1 : comma - i));
    }
    if (comma < 0)
        return ReadFailure(readerr::BadFormat, "gap field without its word number: " + field.left(60));
    return ReadNumberField(field.mid(comma + 1), position);
}
