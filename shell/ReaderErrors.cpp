/*
 * Maps reader failure numbers to run-time error texts. ReadFailure records a detail for the last
 * failure, which LogReadResult appends to the logged text.
 */
#include "shell/ReaderErrors.h"
#include "shell/Diagnostics.h"

// ReadFailure is the only writer here; a later successful read leaves the old detail in place.
QByteArray ReadFailureDetail;

QByteArray ReaderErrorDescription(int number) {
    switch (number) {
    case readerr::BadArgument: return "Invalid procedure call or argument";
    case readerr::Overflow: return "Overflow";
    case readerr::OutOfRange: return "Subscript out of range";
    case readerr::TypeMismatch: return "Type mismatch";
    case readerr::BadFileName: return "Bad file name or number";
    case readerr::FileNotFound: return "File not found";
    case readerr::PastEnd: return "Input past end of file";
    case readerr::NoOwnMediaFolder: return "Permission denied";
    case readerr::PathFileAccess: return "Path/File access error";
    case readerr::PathNotFound: return "Path not found";
    case readerr::BadFormat: return "Invalid file format";
    // Any number not listed, such as FrontPageMissing, gets the generic text.
    default: return "Application-defined or object-defined error";
    }
}

int ReadFailure(int number, const QByteArray& detail) {
    ReadFailureDetail = detail;
    return number;
}

void LogReadResult(const QByteArray& kind, const QByteArray& path, int number) {
    // A positive number is logged with its text and the detail in parentheses: 62 gives "Input
    // past end of file (detail)". Zero logs no text; a negative number such as ProgramEnds logs
    // "the program ends".
    if (number > 0) {
        const QByteArray detail = ReadFailureDetail.isEmpty() ? QByteArray() : " (" + ReadFailureDetail + ")";
        diag::FileRead(kind, path, number, ReaderErrorDescription(number) + detail);
    } else {
        diag::FileRead(kind, path, number, number < 0 ? QByteArray("the program ends") : QByteArray());
    }
}
