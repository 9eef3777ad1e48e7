#pragma once
// What a running player keeps in its temporary root (its media folder with
// its lock, its lock and state file among the running players), noted
// where another thread can reach it without the forms' state: a signal that
// finds the user-interface thread busy ends the player from a watcher
// thread, which removes these and nothing else.
#include <QByteArray>

enum class EndLeftover {
    MediaFolder,   // removed with its lock "<folder>.lock", the lock last
    RunningLock,
    StateFile,
};
constexpr int EndLeftoverCount = 3;

// Notes the path (as the file system names it) of one leftover; an empty
// path forgets it.
void NoteEndLeftover(EndLeftover what, const QByteArray& path);
// The noted path of one leftover.
QByteArray NotedEndLeftover(EndLeftover what);
// Removes every noted leftover, following no link. Safe on any thread: it
// uses no state of the forms or of the toolkit.
void RemoveEndLeftovers();
