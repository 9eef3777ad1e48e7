#include "shell/WordRule.h"

namespace wordrule {

QList<QByteArray> SplitWords(const QByteArray& text, qsizetype most) {
    QList<QByteArray> words;
    if (most == 0) return words;
    ForEachWord(text, [&](qsizetype from, qsizetype length) {
        words << (length == text.size() ? text : text.mid(from, length));
        return most < 0 || words.size() < most;
    });
    return words;
}

QByteArray BreaksAsBlanks(const QByteArray& text) {
    if (!HoldsBreak(text)) return text;
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (!PartsWords(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < n && PartsWords(text[end])) ++end;
        const QByteArrayView run(text.constData() + i, end - i);
        if (!HoldsBreak(run)) out += run;
        else if (i > 0 && end < n) out += ' ';
        i = end;
    }
    return out;
}

} // namespace wordrule
