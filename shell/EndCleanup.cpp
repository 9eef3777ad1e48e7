#include "shell/EndCleanup.h"
#include <array>
#include <ftw.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Leftovers {
    std::mutex lock;
    std::array<std::string, EndLeftoverCount> paths;
};

// Never destroyed: a watcher thread may still use it while the program's
// static objects go.
Leftovers& leftovers() {
    static Leftovers* l = new Leftovers;
    return *l;
}

int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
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
        if (::lstat(folder.c_str(), &st) != 0) ::unlink((folder + ".lock").c_str());
    }
    for (EndLeftover file : {EndLeftover::RunningLock, EndLeftover::StateFile})
        if (const std::string& path = paths[size_t(file)]; !path.empty()) ::unlink(path.c_str());
}
