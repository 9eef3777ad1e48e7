#include "platform/TextMetrics.h"
#include "platform/CodePage.h"
#include <QFontMetricsF>
#include <cmath>

namespace textmetrics {

QFont font(const FontSpec& spec) {
    QFont f(spec.name.isEmpty() ? QStringLiteral("Arial") : spec.name);
    const int px = std::max(1, int(std::lround(spec.size * 4.0 / 3.0)));
    f.setPixelSize(px);
    setStyle(f, spec);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

int lineHeightPx(const QFont& f) {
    QFontMetricsF fm(f);
    return int(std::ceil(fm.ascent() - 0.01)) + int(std::ceil(fm.descent() - 0.01));
}

double widthPx(const QFont& f, const QString& text) {
    QFontMetricsF fm(f);
    return fm.horizontalAdvance(text);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            lines << cur; cur.clear();
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            lines << cur; cur.clear();
        } else {
            cur.append(c);
        }
    }
    lines << cur;
    return lines;
}

double textWidth(const QByteArray& text, const FontSpec& spec) {
    const QFont f = font(spec);
    double best = 0;
    for (const QString& line : splitLines(codepage::toShownUnicode(text, spec.charset)))
        best = std::max(best, widthPx(f, line));
    // whole pixels, as the labels size themselves
    return std::ceil(best - 0.01) * 15.0;
}

double textHeight(const QByteArray& text, const FontSpec& spec) {
    const QFont f = font(spec);
    const int n = int(splitLines(codepage::toShownUnicode(text, spec.charset)).size());
    return n * lineHeight(f);
}

QStringList wrap(const QString& text, const QFont& f, double widthPx) {
    QStringList out;
    QFontMetricsF fm(f);
    for (const QString& para : splitLines(text)) {
        if (fm.horizontalAdvance(para) <= widthPx) { out << para; continue; }
        // Greedy: take as many words as fit; blanks at a break are dropped.
        int start = 0;
        const int n = int(para.size());
        while (start < n) {
            int lastBreak = -1;
            int i = start;
            while (i <= n) {
                if (i == n || para[i] == u' ') {
                    if (fm.horizontalAdvance(para.mid(start, i - start)) <= widthPx) lastBreak = i;
                    else break;
                }
                ++i;
            }
            if (lastBreak < 0) {
                // the first word alone is too wide: it stays whole
                int e = start;
                while (e < n && para[e] != u' ') ++e;
                lastBreak = e;
            }
            out << para.mid(start, lastBreak - start);
            start = lastBreak;
            while (start < n && para[start] == u' ') ++start;
            if (start >= n && lastBreak < n) break;
        }
    }
    return out;
}
}
