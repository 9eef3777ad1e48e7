#pragma once
// The arithmetic and string rules that decide results throughout the player:
// rounding halves to even, Int as floor, leading-number parsing, the string
// functions on single-byte text (1-based like the texts' own positions), and
// the one seedable random generator every random deal goes through.
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace basic {

// Nearest whole number, halves to the even neighbour (CInt/CLng). These
// and Int/Fix saturate at the ends of their type; NaN gives 0.
long long CLng(double v);
int CInt(double v);
// Largest whole number not above v.
long long Int(double v);
// Towards zero.
long long Fix(double v);

// Leading-number parse: blanks and TABs are skipped, the longest prefix that
// forms a decimal number (sign, digits, one period, exponent) is read; an
// empty or non-numeric text reads 0. "&H" hex prefixes are understood.
double Val(const QByteArray& text);

// Decimal text of a number with a period and no leading blank (Str$ minus
// the sign blank): 120, 9.75, 1234.5678, -3.
QByteArray NumText(double v);

// String functions on single-byte text. Positions are 1-based.
QByteArray Mid(const QByteArray& s, long long start, long long length = -1);
QByteArray Left(const QByteArray& s, long long n);
QByteArray Right(const QByteArray& s, long long n);
long long Len(const QByteArray& s);
// 1-based position of what in s from start, 0 when absent. An empty `what`
// is found at start (when start <= Len + 1).
long long InStr(long long start, const QByteArray& s, const QByteArray& what, bool textCompare = false);
inline long long InStr(const QByteArray& s, const QByteArray& what) { return InStr(1, s, what); }
long long InStrRev(const QByteArray& s, const QByteArray& what, long long start = -1);
QByteArray Trim(const QByteArray& s);   // blanks only, as the texts expect
QByteArray LTrim(const QByteArray& s);
QByteArray RTrim(const QByteArray& s);
QByteArray Replace(const QByteArray& s, const QByteArray& find, const QByteArray& with);
QByteArray Space(long long n);
QByteArray StringOf(long long n, char c);
QByteArray Chr(int code);
int Asc(const QByteArray& s); // code of the first character, 0 for an empty text
// Lower and upper case of code page 1252/1250 text (ASCII and the accented
// letters of the page that the charset chooses).
QByteArray LCase(const QByteArray& s, int charset = 0);
QByteArray UCase(const QByteArray& s, int charset = 0);
QList<QByteArray> Split(const QByteArray& s, const QByteArray& sep);

// The single random generator. Seed it for repeatable deals (tests do).
class Random {
public:
    static void seed(std::uint64_t s);
    static void randomize(); // from the clock (unless clockSeedHeld)
    // Tests that seed the generator set this so that code seeding from the
    // clock keeps their seed and stays repeatable.
    static bool clockSeedHeld;
    static double Rnd();     // in [0, 1)
    static int below(int n); // Int(Rnd * n), in [0, n)
    static int between(int lo, int hi); // inclusive
private:
    static std::uint64_t state_;
};
inline double Rnd() { return Random::Rnd(); }

} // namespace basic

// The text of a field without the blank lines before its first line of text
// and after its last: empty when it holds no more (a text of blanks on one
// line stays as it is). A teacher's Enter before or after a field holds no
// line of it anywhere, so fields go through this where they enter a form's or
// a sheet's text, before anything is joined to them.
QByteArray WithoutOuterBlankLines(const QByteArray& text);
