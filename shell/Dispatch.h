#pragma once
// Which reader opens a path: the player decides by the last two or three
// letters of the path alone, so every spelling of a kind's extension
// (".QDL", "._DL", ".qdl3", "._dl3") reaches the same reader.
#include <QByteArray>

enum class ActivityKind {
    None = 0,
    TextMatch,
    PictureMatch,
    MultiChoice,
    SoundMatch,
    PicSound,
    MixAndGap,
    Dialogue,
    GridMatch,
};

// The kind whose row matches the path's end first (rows in the player's
// order: dl, dp, dm, ds, ss, tx, dd, gr), compared lower-cased with either
// the last two or the last three characters. None when no row matches.
ActivityKind KindByPathEnding(const QByteArray& path);

struct DispatchTarget {
    ActivityKind kind = ActivityKind::None;
    QByteArray path;          // the path to hand to the kind's reader
};

// The two passes of the dispatch on a trimmed path: shorter than five
// characters or of no known kind opens nothing; a path in double quotes
// whose bare form matches no row is tried once more without its quotes.
// Returns kind None when the front page should show itself instead.
DispatchTarget ResolveActivityPath(const QByteArray& path);

// The command line as the front page keeps it: blanks trimmed at both ends.
QByteArray TrimCommandLine(const QByteArray& commandLine);

// "qdl", "qdp", ... : the kind key of the binary reader.
QByteArray KindFileKey(ActivityKind kind);
// The front page form that a file of the kind opens on.
QByteArray KindFrontForm(ActivityKind kind);
// Two-letter stem of the kind's extensions ("dl", "dp", ...).
QByteArray KindExtensionLetters(ActivityKind kind);
// The binary readers look for every kind but the text match under a name
// ending in "3".
bool KindAppendsThree(ActivityKind kind);
// The kind's name in the session log ("text-match", "grid-match").
QByteArray KindLogName(ActivityKind kind);
