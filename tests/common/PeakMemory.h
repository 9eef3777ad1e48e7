#pragma once
// How far the process's resident memory rises at its peak while a piece of
// work runs: the kernel's high-water mark, reset first (Linux). A copy of a
// huge text made and dropped inside the work shows here, where the heap in
// use afterwards would not. Free heap pages go back to the system first, so
// that a copy cannot hide in pages the process already holds.
//
// Under a sanitizer no memory measure tells what the code itself needs: its
// allocator holds freed blocks back and pads the live ones. The measure
// says so itself (PeakRise gives -1), and every memory test skips there.
#include <QFile>
#include <QTest>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace peaktest {

// Whether this build runs under an address, memory or thread sanitizer.
constexpr bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Why a memory measure cannot be told here: the text a test skips with.
inline const char* UntoldWhy() {
    return Sanitized() ? "a sanitizer's allocator holds freed memory: no memory measure tells what the code needs"
                       : "this system does not tell the peak memory";
}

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

// The rise in bytes, or -1 when this build or system cannot tell (the
// caller skips). The work runs either way.
inline long long PeakRise(const std::function<void()>& work) {
    if (Sanitized() || !ResetPeak()) {
        work();
        return -1;
    }
    const long long before = StatusKb("VmRSS:");
    // A kernel that takes the reset but keeps the old mark tells no peak.
    const bool reset = before >= 0 && StatusKb("VmHWM:") <= before + 64;
    work();
    const long long peak = StatusKb("VmHWM:");
    if (!reset || peak < 0) return -1;
    return (peak - before) * 1024;
}

} // namespace peaktest

// Skips the test where the peak cannot be told, else checks that it rose by
// less than `bound` bytes.
#define QL_VERIFY_PEAK_BELOW(rise, bound)                                                                     \
    do {                                                                                                      \
        if ((rise) < 0) QSKIP(peaktest::UntoldWhy());                                                         \
        QVERIFY2((rise) < (bound), qPrintable(QStringLiteral("peak rose by %1 MB").arg(double(rise) / 1e6))); \
    } while (false)
