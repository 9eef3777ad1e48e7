#pragma once
// A cache that lives as long as the application: made on first use and
// emptied when the application goes, so that nothing in it (pixmaps,
// fonts) outlives the toolkit.
#include <QCoreApplication>
#include <utility>

template <class Container, class... Args>
Container& KeptForTheRun(Args&&... args) {
    static Container kept(std::forward<Args>(args)...);
    static bool dropAtExit = false;
    if (!dropAtExit) {
        dropAtExit = true;
        qAddPostRoutine([] {
            kept.clear();
            dropAtExit = false;
        });
    }
    return kept;
}
