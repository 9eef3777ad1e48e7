#pragma once
// What a game keeps per pair of a large file, measured as the heap the
// allocator counts in use (glibc only, and not under a sanitizer, whose
// allocator glibc does not count), never by time.
#include "common/PeakMemory.h"
#include "platform/Forms.h"
#include "shell/MatchState.h"
#include "shell/TextFields.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QThreadPool>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heaptest {

inline constexpr long long TextBytes = sizeof(QByteArray);

inline bool HeapCounted() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return !peaktest::Sanitized();
#else
    return false;
#endif
}

// Why the heap in use is not counted here: the text a test skips with.
inline const char* UncountedWhy() {
    return peaktest::Sanitized() ? peaktest::UntoldWhy() : "the heap in use is counted with glibc only";
}

inline long long HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // The count covers every thread: let the picture workers an earlier
    // front started finish first, or their drawings land in a measure.
    QThreadPool::globalInstance()->waitForDone();
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

// A text-match file of n pairs in module state, every text in one block as
// the reader leaves them.
inline void FillPairsInOneBlock(int n, const std::function<QByteArray(int)>& prompt,
                                const std::function<QByteArray(int)>& answer) {
    ResetMatchState();
    ItemCount = n;
    PromptItems = PackedTexts(size_t(n) + 1);
    AnswerItems = PackedTexts(size_t(n) + 1);
    QByteArray block;
    std::vector<qsizetype> ends;
    for (int i = 0; i < n; ++i) ends.push_back((block += prompt(i)).size());
    for (int i = 0; i < n; ++i) ends.push_back((block += answer(i)).size());
    for (size_t k = 0; k < ends.size(); ++k) {
        const qsizetype from = k ? ends[k - 1] : 0;
        (k < size_t(n) ? PromptItems : AnswerItems).set(k % size_t(n), SharedSlice(block, from, ends[k] - from));
    }
}

// A text-match file of n pairs of different short texts, in module state.
inline void FillManyPairs(int n) {
    FillPairsInOneBlock(n, [](int i) { return "word " + QByteArray::number(i); },
                        [](int i) { return "meaning " + QByteArray::number(i); });
}

// The heap a form holds while it is loaded: any form of that name is
// unloaded first, `prepare` then sets what the load reads. -1 when the form
// did not load.
inline long long HeldWhileLoaded(const char* name, const std::function<void()>& prepare = {}) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    if (prepare) prepare();
    const long long before = HeapInUse();
    Form* f = Forms::get(QString::fromLatin1(name));
    QCoreApplication::processEvents();
    const long long held = HeapInUse() - before;
    const bool loaded = f && f->isLoaded();
    Forms::unload(name);
    QCoreApplication::processEvents();
    return loaded ? held : -1;
}

} // namespace heaptest
