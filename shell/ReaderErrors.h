#pragma once
// Failure numbers of the file readers, the run-time error numbers that the
// front page's dispatch reports (53 and 68 have texts of their own there).
// A reader returns 0 or one of these; ReadFailureDetail says, in plain words,
// what stopped the last read that failed (for logs and the dump tool).
#include <QByteArray>

namespace readerr {
constexpr int None = 0;
constexpr int BadArgument = 5;        // "Invalid procedure call or argument"
constexpr int Overflow = 6;           // a number too large for its field
constexpr int OutOfRange = 9;         // a count below 0 or beyond what its lists hold
constexpr int TypeMismatch = 13;      // a count that holds no number
constexpr int BadFileName = 52;       // a media name that is no plain file name
constexpr int FileNotFound = 53;
constexpr int PastEnd = 62;           // a field, count or block runs past the end of the file
constexpr int NoOwnMediaFolder = 70;  // this player has no media folder of its own, and shares none
constexpr int PathFileAccess = 75;    // a file or folder that cannot be read or written
constexpr int PathNotFound = 76;
constexpr int BadFormat = 321;        // the file's layout does not add up
constexpr int FrontPageMissing = 429; // the front page of the file's kind is not part of this player
// Returned by a reader after it has shown its message and asked the program
// to end (a web copy whose page or download failed). Below 1, so the
// dispatch treats the read as finished and shows nothing more.
constexpr int ProgramEnds = -1;
}

// The run-time error text of a failure number ("File not found").
QByteArray ReaderErrorDescription(int number);

// What stopped the last failed read ("count of 70000 questions beyond 100").
extern QByteArray ReadFailureDetail;

// Sets ReadFailureDetail and returns the number, for `return fail(...)`.
int ReadFailure(int number, const QByteArray& detail);

// Writes the outcome of a read to the session log (kind as the log names it).
void LogReadResult(const QByteArray& kind, const QByteArray& path, int number);
