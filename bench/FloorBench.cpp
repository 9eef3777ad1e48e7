// The floors of the reader benchmark: the plain ways of moving the same
// bytes, each timed inside its own process from the open of the file to the
// close of the last file written. A program of its own that links nothing
// but the C and C++ libraries, so that the floor pays for no toolkit, and
// its 1 MB buffer is never cleared: a plain copy reads straight into it.
//
//   ql-bench-floor copy FILE SIZES OUTDIR     the file's bytes through one reused
//                                              buffer, the media written as files
//   ql-bench-floor compare FILE SIZES OUTDIR  the same, the media read back and compared
//   ql-bench-floor read FILE                  the bytes through one reused buffer
//   ql-bench-floor whole FILE                 the bytes into one new buffer of the file's size
//   ql-bench-floor kernel FILE OUT            the kernel copies the file (copy_file_range)
//
// SIZES lists the sizes of the media that lie at the end of the file, each
// after its 4-byte length, comma-separated ("1048576,1048576,"). Prints
// "cpu=" and the CPU time it took (user and system), then "ms=" and the time.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long long Chunk = 1 << 20;
// Static: its pages are first touched by the reads themselves.
char buffer[Chunk];
char theirs[Chunk];

const char Usage[] =
    "usage: ql-bench-floor copy FILE SIZES OUTDIR | compare FILE SIZES OUTDIR | read FILE | whole FILE | "
    "kernel FILE OUT\n"
    "The floors of ql-bench-readers, each timed from the open of FILE to the close of the last file\n"
    "written; prints cpu=CPU TIME and ms=TIME. SIZES: the sizes of the media at the end of FILE,\n"
    "comma-separated.\n";

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The process's own CPU time (user and system), ms.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Clock {
    double wall, cpu;
};
Clock startClock() { return {nowMs(), cpuMs()}; }

bool readAll(int fd, char* to, long long n) {
    while (n > 0) {
        const ssize_t got = ::read(fd, to, size_t(n));
        if (got <= 0) return false;
        to += got;
        n -= got;
    }
    return true;
}

bool writeAll(int fd, const char* from, long long n) {
    while (n > 0) {
        const ssize_t put = ::write(fd, from, size_t(n));
        if (put <= 0) return false;
        from += put;
        n -= put;
    }
    return true;
}

std::vector<long long> sizesOf(const char* text) {
    std::vector<long long> out;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        if (end == p) break;
        out.push_back(v);
        p = *end == ',' ? end + 1 : end;
    }
    return out;
}

// The CPU time first: callers read the last "ms=".
int report(const Clock& start) {
    std::printf("cpu=%.3f\n", cpuMs() - start.cpu);
    std::printf("ms=%.3f\n", nowMs() - start.wall);
    return 0;
}

// The fields before the media are read and passed over; each medium is read
// after its length and written to OUTDIR/mediumN, or compared with it.
int copy(const char* file, const char* sizesText, const std::string& outDir, bool compare) {
    const std::vector<long long> sizes = sizesOf(sizesText);
    const Clock start = startClock();
    const int fd = ::open(file, O_RDONLY);
    if (fd < 0) return 1;
    const long long size = lseek(fd, 0, SEEK_END);
    if (size < 0 || lseek(fd, 0, SEEK_SET) != 0) return 1;
    long long total = 0;
    for (long long n : sizes) total += n + 4;
    for (long long left = std::max(0LL, size - total); left > 0; left -= Chunk)
        if (!readAll(fd, buffer, std::min(left, Chunk))) return 1;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (!readAll(fd, buffer, 4)) return 1;
        const std::string path = outDir + "/medium" + std::to_string(i);
        const int out = compare ? ::open(path.c_str(), O_RDONLY) : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) return 1;
        bool ok = true;
        for (long long left = sizes[i]; ok && left > 0; left -= Chunk) {
            const long long k = std::min(left, Chunk);
            ok = readAll(fd, buffer, k);
            if (compare) ok = ok && readAll(out, theirs, k) && std::memcmp(buffer, theirs, size_t(k)) == 0;
            else ok = ok && writeAll(out, buffer, k);
        }
        ::close(out);
        if (!ok) return 1;
    }
    ::close(fd);
    return report(start);
}

// Huge pages where the buffer spans them, and every page populated now
// rather than one fault at a time during the read.
void takePagesAtOnce(char* data, long long size) {
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    constexpr uintptr_t page = 4096, hugePage = 2 << 20;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data), end = begin + uintptr_t(size);
    const uintptr_t hugeBegin = (begin + hugePage - 1) & ~(hugePage - 1);
    if (hugeBegin < end) madvise(reinterpret_cast<void*>(hugeBegin), end - hugeBegin, MADV_HUGEPAGE);
    const uintptr_t pageBegin = (begin + page - 1) & ~(page - 1), pageEnd = end & ~(page - 1);
    if (pageBegin < pageEnd) madvise(reinterpret_cast<void*>(pageBegin), pageEnd - pageBegin, MADV_POPULATE_WRITE);
}

// The bytes of a file, nothing written: through the reused buffer, or
// (whole) into one new buffer of the file's size, its pages asked of the
// kernel in one go as a careful plain reader would; the kernel still
// clears every new page, which is most of the time of keeping a large
// file's bytes.
int readFile(const char* file, bool whole) {
    const Clock start = startClock();
    const int fd = ::open(file, O_RDONLY);
    if (fd < 0) return 1;
    const long long size = lseek(fd, 0, SEEK_END);
    if (size < 0 || lseek(fd, 0, SEEK_SET) != 0) return 1;
    bool ok = true;
    if (whole) {
        std::unique_ptr<char[]> all(new char[size_t(std::max(size, 1LL))]);
        takePagesAtOnce(all.get(), size);
        ok = readAll(fd, all.get(), size);
    } else {
        for (long long left = size; ok && left > 0; left -= Chunk) ok = readAll(fd, buffer, std::min(left, Chunk));
    }
    ::close(fd);
    return ok ? report(start) : 1;
}

int kernelCopy(const char* file, const char* out) {
    const Clock start = startClock();
    const int in = ::open(file, O_RDONLY);
    const int to = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to < 0) return 1;
    ssize_t n;
    while ((n = copy_file_range(in, nullptr, to, nullptr, 1 << 30, 0)) > 0) {
    }
    ::close(in);
    ::close(to);
    return n < 0 ? 1 : report(start);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "copy" || mode == "compare") && argc == 5) return copy(argv[2], argv[3], argv[4], mode == "compare");
    if ((mode == "read" || mode == "whole") && argc == 3) return readFile(argv[2], mode == "whole");
    if (mode == "kernel" && argc == 4) return kernelCopy(argv[2], argv[3]);
    const bool asked = mode == "--help" || mode == "-h";
    std::fputs(Usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}
