#include "shell/WordRule.h"

namespace wordrule {

QByteArray BreaksAsBlanks(const QByteArray& text) {
    if (!HoldsBreak(text)) return text;
    QByteArray out;
    out.reserve(text.size());
    const char* d = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        while (end < n && !PartsWords(d[end])) ++end;
        out.append(d + i, end - i);
        i = end;
        while (end < n && PartsWords(d[end])) ++end;
        // A run of blanks and breaks: a blank if it holds a break, none at the ends.
        const QByteArrayView run(d + i, end - i);
        if (!HoldsBreak(run)) out += run;
        else if (i > 0 && end < n) out += ' ';
        i = end;
    }
    return out;
}

} // namespace wordrule
