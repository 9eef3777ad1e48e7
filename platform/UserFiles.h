#pragma once
// A file of the user's that the player writes again (the settings, the
// desktop's association files, a PDF sheet) takes the place of the old one
// in one step and as the user's other programs expect of it: it is written
// whole under a fresh name beside the file the links at its name lead to,
// given the old file's mode (a new file the mode the umask allows), put on
// the disk, and renamed into place, the rename then put on the disk too.
#include <QByteArray>
#include <sys/types.h>
#include <unistd.h>

// The calls that put a replaced file on the disk and in its place. The
// program's are the system's own; a test puts its own in to see which are
// made, and in what order.
struct ReplaceDiskCalls {
    int (*fsync)(int fd) = ::fsync;
    int (*rename)(const char* from, const char* to) = ::rename;
};
extern ReplaceDiskCalls ReplaceDisk;

// Where the links at path lead: path itself when it is no link, empty (with
// errno set) when the chain cannot be followed. A link to nothing yet leads
// to the name it holds.
QByteArray EndOfLinks(QByteArray path);

// Makes a fresh file beside target, open for writing as the returned fd
// and not there before (no link or file planted at its name is followed or
// reused). Its name is target's, a dot, five letters and ending, target's
// own name cut (never inside a character) where that would pass the
// longest name a folder takes: a target of any name the folder takes has
// one. -1 with errno when none can be made.
int CreateFileBeside(const QByteArray& target, mode_t mode, QByteArray& name, const QByteArray& ending = {});

// Puts the fresh file, written whole beside target and open as fd, in
// target's place: it takes the mode (and, where allowed, the owner) of the
// regular file there, or the mode of a new file when there is none, reaches
// the disk, is renamed over target, and the folder is synced. fd is closed
// in every case. On a failure target stays as it was, the fresh file is
// left for the caller to remove, why tells the step and errno the cause.
bool SettleUserFile(int fd, const QByteArray& fresh, const QByteArray& target, const char*& why);
