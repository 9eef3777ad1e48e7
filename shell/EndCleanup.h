#pragma once
// What a running player keeps in its temporary root (its media folder with
// its lock, its lock and state file among the running players) and the
// files it is writing elsewhere (a PDF's part file, a file replaced through
// a temporary name), noted where another thread can reach them without the
// forms' state: a signal that finds the user-interface thread busy ends the
// player from a watcher thread, which removes these and nothing else.
#include <QByteArray>
#include <chrono>

enum class EndLeftover {
    MediaFolder,   // removed with its lock "<folder>.lock", the lock last
    RunningLock,
    StateFile,
    PrintPart,     // the part file of a PDF job
    ReplacingFile, // the temporary file a file is written to before its rename
};
constexpr int EndLeftoverCount = 5;

// Notes the path (as the file system names it) of one leftover; an empty
// path forgets it.
void NoteEndLeftover(EndLeftover what, const QByteArray& path);
// The noted path of one leftover.
QByteArray NotedEndLeftover(EndLeftover what);
// Removes every noted leftover, following no link. Safe on any thread: it
// uses no state of the forms or of the toolkit.
void RemoveEndLeftovers();

// A step that makes, renames or removes a file together with its note, or
// one piece of a long write, runs while it holds an EndWriteHold. The
// watcher first stops the holds (StopWritesForEnd) and only then removes
// the noted files, so that it never finds a file made but not yet noted,
// nor anything written after it has looked.
class EndWriteHold {
public:
    EndWriteHold();
    ~EndWriteHold();
    EndWriteHold(const EndWriteHold&) = delete;
    EndWriteHold& operator=(const EndWriteHold&) = delete;
    // False once the end has begun: the step must not be taken.
    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};
// No hold is granted from now on; returns once the holds under way have
// ended, or after wait at most (a write stuck on a dead disk must not keep
// the program alive). True when none was left.
bool StopWritesForEnd(std::chrono::milliseconds wait);
// Holds are granted again (tests that stopped them).
void AllowWritesAgain();

// The print's part file is noted through the holds above.
void WatchPrintPartFiles();
