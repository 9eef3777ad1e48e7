#include "match/JumbledWords.h"
#include "platform/Basic.h"
#include <vector>

namespace jumbled {

QList<QByteArray> SplitWords(const QByteArray& text, const QByteArray& before) {
    QList<QByteArray> words;
    const auto take = [&](qsizetype from, qsizetype to) {
        if (to <= from) return;
        QByteArray word;
        word.reserve(before.size() + to - from);
        word += before;
        word += QByteArrayView(text).sliced(from, to - from);
        words << word;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\r') continue;
        take(start, i);
        if (c == '\r') ++i;   // the line feed after it
        start = i + 1;
    }
    take(start, text.size());
    return words;
}

QList<int> JumblePlaces(int m) {
    QList<int> place;
    std::vector<bool> taken(size_t(m > 0 ? m : 0) + 1, false);
    for (int k = 1; k <= m; ++k) {
        int r;
        do r = basic::Random::below(m) + 1;
        while (taken[size_t(r)] || (m > 1 && k == 1 && r == 1));
        taken[size_t(r)] = true;
        place << r - 1;
    }
    return place;
}

} // namespace jumbled
