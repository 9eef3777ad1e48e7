#pragma once
// How far the process's resident memory rises at its peak while a piece of
// work runs: the kernel's high-water mark, reset first (Linux). A copy of a
// huge text made and dropped inside the work shows here, where the heap in
// use afterwards would not. Free heap pages go back to the system first, so
// that a copy cannot hide in pages the process already holds.
#include <QFile>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace peaktest {

// VmRSS or VmHWM of this process in kB; -1 when unknown.
inline long long StatusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

inline bool ResetPeak() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The rise in bytes, or -1 when this system cannot tell (the caller skips).
inline long long PeakRise(const std::function<void()>& work) {
    if (!ResetPeak()) return -1;
    const long long before = StatusKb("VmRSS:");
    work();
    const long long peak = StatusKb("VmHWM:");
    if (before < 0 || peak < 0) return -1;
    return (peak - before) * 1024;
}

} // namespace peaktest
