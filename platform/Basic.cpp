/*
 * Gives Basic-style helpers to the rest of the program. Number conversions round or cut a double
 * to a whole number and clamp it to the range instead of overflowing, and Val reads the leading
 * number of a text. The string functions count positions from 1 and return an empty text or 0 on
 * out-of-range arguments. Case mapping goes through the code page for bytes above 127. A seeded
 * splitmix64 generator deals random numbers, and WithoutOuterBlankLines removes the blank lines
 * around a text.
 */
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include <QDateTime>
#include <QString>
#include <cctype>
#include <cmath>
#include <limits>

namespace basic {

// A whole double outside the range of long long (or NaN) has no value
// there: casting it is undefined, so it saturates (NaN gives 0).
static long long basicSaturatedWhole(double whole) {
    if (std::isnan(whole)) return 0;
    constexpr double top = 9223372036854775808.0;   // 2^63, the first value past the range
    if (whole >= top) return std::numeric_limits<long long>::max();
    // -2^63 itself is in range and falls through to the cast.
    if (whole < -top) return std::numeric_limits<long long>::min();
    return static_cast<long long>(whole);
}

long long CLng(double v) { return basicSaturatedWhole(std::nearbyint(v)); }
// Int floors and Fix truncates: -2.5 gives -3 from Int and -2 from Fix.
long long Int(double v) { return basicSaturatedWhole(std::floor(v)); }
long long Fix(double v) { return basicSaturatedWhole(std::trunc(v)); }
// Clamps the long long from CLng into int instead of wrapping.
int CInt(double v) {
    const long long n = CLng(v);
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

double Val(const QByteArray& text) {
    QByteArray digits;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    // Needs both characters of "&H". A text of "&H" with no digits after it gives 0.
    if (i + 1 < n && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        i += 2;
        // Wider than 32 bits is no number the texts hold: keep the value in
        // range rather than overflow.
        unsigned long long v = 0;
        while (i < n && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            // Once v reaches 2^56, further digits are passed over but not added, so v never goes
            // past about 2^60.
            if (v < (1ULL << 56)) v = v * 16 + QByteArray(1, text[i]).toUInt(nullptr, 16);
            ++i;
        }
        return static_cast<double>(v);
    }
    {
        // A whole number alone, as the layout records hold, is read as it is.
        int j = i;
        const bool negative = j < n && text[j] == '-';
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        const int first = j;
        long long whole = 0;
        while (j < n && j - first < 15 && text[j] >= '0' && text[j] <= '9') whole = whole * 10 + (text[j++] - '0');
        // Taken only when digits run to the end of the text; "12 " or "1.5" falls through. The
        // 15-digit cap keeps whole below 10^15, and a 16th digit also sends the text on to the
        // general parse.
        if (j > first && j == n) return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
    digits.reserve(n - i + 8);
    if (i < n && (text[i] == '+' || text[i] == '-')) digits.append(text[i++]);
    bool any = false, dot = false;
    while (i < n) {
        char c = text[i];
        // "1 2" reads as 12.
        if (c == ' ' || c == '\t') { ++i; continue; } // blanks inside a number are ignored
        if (std::isdigit(static_cast<unsigned char>(c))) { digits.append(c); any = true; ++i; continue; }
        // A second dot ends the number: "1.2.3" reads as 1.2.
        if (c == '.' && !dot) { digits.append(c); dot = true; ++i; continue; }
        break;
    }
    // No digit at all, as in "-", "." or "abc", gives 0.
    if (!any) return 0.0;
    // An exponent may also be written with D: "1D3" reads as 1000. It is kept only if digits
    // follow, so "2e" reads as 2.
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        int j = i + 1;
        QByteArray exp = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) exp.append(text[j++]);
        bool expDigits = false;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) { exp.append(text[j++]); expDigits = true; }
        if (expDigits) digits.append(exp);
    }
    return digits.toDouble();
}

// A whole value below 10^15 in size prints as an integer (3.0 gives "3"); anything else prints
// with up to 15 significant digits.
QByteArray NumText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QByteArray::number(static_cast<long long>(v));
    QByteArray s = QByteArray::number(v, 'g', 15);
    return s;
}

// Positions start at 1, and a start below 1 counts as 1. A start past the end gives empty, and a
// negative length takes the rest: Mid("abcdef", 2, 3) is "bcd".
QByteArray Mid(const QByteArray& s, long long start, long long length) {
    if (start < 1) start = 1;
    if (start > s.size()) return {};
    if (length < 0) return s.mid(static_cast<int>(start - 1));
    return s.mid(static_cast<int>(start - 1), static_cast<int>(length));
}
// A count of zero or less gives an empty text.
QByteArray Left(const QByteArray& s, long long n) { return n <= 0 ? QByteArray() : s.left(static_cast<int>(n)); }
QByteArray Right(const QByteArray& s, long long n) { return n <= 0 ? QByteArray() : s.right(static_cast<int>(n)); }
long long Len(const QByteArray& s) { return s.size(); }

// Returns the 1-based position of the match or 0 if there is none. An empty search text returns
// start, which may be one past the end. With textCompare both texts are lowercased first.
long long InStr(long long start, const QByteArray& s, const QByteArray& what, bool textCompare) {
    if (start < 1) start = 1;
    if (start > s.size() + 1) return 0;
    if (what.isEmpty()) return start;
    int pos;
    if (textCompare) pos = LCase(s).indexOf(LCase(what), static_cast<int>(start - 1));
    else pos = s.indexOf(what, static_cast<int>(start - 1));
    return pos < 0 ? 0 : pos + 1;
}

// A negative start searches the whole text. Otherwise only matches ending at or before position
// start count. For "abcabc", "bc" and start 4, from is 2 and the match at index 1 gives 2.
long long InStrRev(const QByteArray& s, const QByteArray& what, long long start) {
    if (start < 0) start = s.size();
    if (start > s.size()) return 0;
    if (what.isEmpty()) return start;
    int from = static_cast<int>(start - what.size());
    if (from < 0) return 0;
    int pos = s.lastIndexOf(what, from);
    return pos < 0 ? 0 : pos + 1;
}

// Only spaces are trimmed; tabs stay.
QByteArray LTrim(const QByteArray& s) {
    int i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.mid(i);
}
QByteArray RTrim(const QByteArray& s) {
    int i = s.size();
    while (i > 0 && s[i - 1] == ' ') --i;
    return s.left(i);
}
QByteArray Trim(const QByteArray& s) { return LTrim(RTrim(s)); }

// An empty search text leaves s as it is.
QByteArray Replace(const QByteArray& s, const QByteArray& find, const QByteArray& with) {
    if (find.isEmpty()) return s;
    QByteArray r = s;
    return r.replace(find, with);
}
QByteArray Space(long long n) { return StringOf(n, ' '); }
// A count of zero or less gives an empty text.
QByteArray StringOf(long long n, char c) { return n <= 0 ? QByteArray() : QByteArray(static_cast<int>(n), c); }
// Keeps only the low 8 bits, so 321 gives the same byte as 65.
QByteArray Chr(int code) { return QByteArray(1, static_cast<char>(code & 0xFF)); }
// Returns the first byte read as unsigned, or 0 for an empty text.
int Asc(const QByteArray& s) { return s.isEmpty() ? 0 : static_cast<unsigned char>(s[0]); }

namespace {
// ASCII bytes change case directly. Other bytes are mapped through the charset to Unicode, changed
// there and mapped back. A byte whose changed form has no byte in the page (back is 0) is kept as
// it was.
QByteArray mapCase(const QByteArray& s, int charset, bool lower) {
    QByteArray out = s;
    for (int i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 128) {
            out[i] = static_cast<char>(lower ? std::tolower(c) : std::toupper(c));
            continue;
        }
        QChar u(codepage::toUnicodeChar(c, charset));
        QChar m = lower ? u.toLower() : u.toUpper();
        unsigned char back = codepage::fromUnicodeChar(m.unicode(), charset);
        if (back) out[i] = static_cast<char>(back);
    }
    return out;
}
}
QByteArray LCase(const QByteArray& s, int charset) { return mapCase(s, charset, true); }
QByteArray UCase(const QByteArray& s, int charset) { return mapCase(s, charset, false); }

// Adjacent separators give empty items and so does a trailing one: "a,,b," splits into "a", "",
// "b", "". An empty separator returns s whole as one item.
QList<QByteArray> Split(const QByteArray& s, const QByteArray& sep) {
    QList<QByteArray> out;
    if (sep.isEmpty()) { out << s; return out; }
    int from = 0;
    for (;;) {
        int p = s.indexOf(sep, from);
        if (p < 0) { out << s.mid(from); break; }
        out << s.mid(from, p - from);
        from = p + sep.size();
    }
    return out;
}

// A fixed start, so a run that is never seeded deals the same sequence each time.
std::uint64_t Random::state_ = 0x853c49e6748fea9bULL;

// The affine step means a seed of 0 does not leave the state at 0.
void Random::seed(std::uint64_t s) { state_ = s * 6364136223846793005ULL + 1442695040888963407ULL; }
bool Random::clockSeedHeld = false;
// Does nothing while clockSeedHeld is set, so the state set through seed stays in force.
void Random::randomize() {
    if (clockSeedHeld) return;
    seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
}
double Random::Rnd() {
    // splitmix64: small, fast and good enough for dealing cards
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits times 2^-53 give a value in [0, 1).
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}
// Returns 0..n-1, or 0 when n is zero or less.
int Random::below(int n) { return n <= 0 ? 0 : static_cast<int>(Int(Rnd() * n)); }
// Inclusive at both ends: between(1, 6) gives 1 to 6. When hi is below lo it gives lo.
int Random::between(int lo, int hi) { return lo + below(hi - lo + 1); }

} // namespace basic

// Drops the whole lines before and after the text that hold only blanks, but keeps blanks on its
// first and last lines. For " \r\n  ab \r\n\r\n", from backs up to index 2 and to stops at the
// "\r", giving "  ab ".
QByteArray WithoutOuterBlankLines(const QByteArray& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    qsizetype first = 0;
    while (first < text.size() && (blank(text[first]) || isBreak(text[first]))) ++first;
    // Blanks alone are a text; blank lines alone are none.
    if (first == text.size()) return text.contains('\r') || text.contains('\n') ? QByteArray() : text;
    qsizetype last = text.size() - 1;
    while (blank(text[last]) || isBreak(text[last])) --last;
    // Blanks that begin the first line of text, or end its last, are its own.
    qsizetype from = first;
    while (from > 0 && !isBreak(text[from - 1])) --from;
    qsizetype to = last + 1;
    while (to < text.size() && !isBreak(text[to])) ++to;
    // Returns text itself when nothing lies outside the kept lines.
    if (from == 0 && to == text.size()) return text;
    return text.mid(from, to - from);
}
