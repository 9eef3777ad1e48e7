/*
 * Keeps the paths of a running player's leftover files in a mutex-guarded table so that any thread
 * can note, read or remove them. A write gate counts EndWriteHold objects. StopWritesForEnd closes
 * the gate and waits until the count reaches zero, and only then should RemoveEndLeftovers run.
 * Both tables are heap objects that are never freed, so a late thread still finds them.
 */
#include "shell/EndCleanup.h"
#include <array>
#include <condition_variable>
#include <ftw.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Leftovers {
    std::mutex lock;
    // Indexed by EndLeftover, so EndLeftoverCount must cover every enumerator.
    std::array<std::string, EndLeftoverCount> paths;
};

// Never destroyed: a watcher thread may still use it while the program's
// static objects go.
Leftovers& leftovers() {
    static Leftovers* l = new Leftovers;
    return *l;
}

// holds counts the granted holds still alive; while ending is set, no new hold is granted.
struct WriteGate {
    std::mutex lock;
    std::condition_variable released;
    int holds = 0;
    bool ending = false;
};
WriteGate& writeGate() {
    static WriteGate* g = new WriteGate;
    return *g;
}

int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    // FTW_DEPTH hands a folder over after its contents, so rmdir finds it empty. Returning 0 keeps
    // the walk going even when a removal fails.
    if (kind == FTW_DP || kind == FTW_DNR) ::rmdir(path);
    else ::unlink(path);   // a link goes, never what it points at
    return 0;
}
} // namespace

void NoteEndLeftover(EndLeftover what, const QByteArray& path) {
    Leftovers& l = leftovers();
    std::lock_guard<std::mutex> hold(l.lock);
    l.paths[size_t(what)] = path.toStdString();
}

QByteArray NotedEndLeftover(EndLeftover what) {
    Leftovers& l = leftovers();
    std::lock_guard<std::mutex> hold(l.lock);
    return QByteArray::fromStdString(l.paths[size_t(what)]);
}

void RemoveEndLeftovers() {
    // The table is copied under the lock so that file removal does not hold it.
    std::array<std::string, EndLeftoverCount> paths;
    {
        Leftovers& l = leftovers();
        std::lock_guard<std::mutex> hold(l.lock);
        paths = l.paths;
    }
    if (const std::string& folder = paths[size_t(EndLeftover::MediaFolder)]; !folder.empty()) {
        ::nftw(folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
        // A folder never stands without its lock, which tells the next
        // player that the folder's owner has ended.
        struct stat st {};
        // The lock file goes only once the folder itself is gone.
        if (::lstat(folder.c_str(), &st) != 0) ::unlink((folder + ".lock").c_str());
    }
    for (EndLeftover file : {EndLeftover::RunningLock, EndLeftover::StateFile, EndLeftover::PrintPart,
                             EndLeftover::ReplacingFile})
        if (const std::string& path = paths[size_t(file)]; !path.empty()) ::unlink(path.c_str());
}

EndWriteHold::EndWriteHold() {
    WriteGate& g = writeGate();
    std::lock_guard<std::mutex> hold(g.lock);
    // A refused hold leaves held_ false, so its destructor changes nothing.
    if (g.ending) return;
    ++g.holds;
    held_ = true;
}

EndWriteHold::~EndWriteHold() {
    if (!held_) return;
    WriteGate& g = writeGate();
    {
        std::lock_guard<std::mutex> hold(g.lock);
        --g.holds;
    }
    g.released.notify_all();
}

bool StopWritesForEnd(std::chrono::milliseconds wait) {
    WriteGate& g = writeGate();
    std::unique_lock<std::mutex> hold(g.lock);
    g.ending = true;
    // Returns false on timeout with holds still alive; ending stays set in both cases.
    return g.released.wait_for(hold, wait, [&] { return g.holds == 0; });
}

void AllowWritesAgain() {
    WriteGate& g = writeGate();
    std::lock_guard<std::mutex> hold(g.lock);
    g.ending = false;
}
