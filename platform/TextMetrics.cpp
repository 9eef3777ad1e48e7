#include "platform/TextMetrics.h"
#include "platform/CodePage.h"
#include "platform/KeptForTheRun.h"
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QThread>
#include <cmath>
#include <vector>

size_t qHash(const FontSpec& s, size_t seed) {
    return qHashMulti(seed, s.name, s.size, s.bold, s.italic, s.underline, s.strikethru, s.charset);
}

namespace textmetrics {
namespace {
QFont makeFont(const FontSpec& spec) {
    QFont f(spec.name.isEmpty() ? QStringLiteral("Arial") : spec.name);
    const int px = std::max(1, int(std::lround(spec.size * 4.0 / 3.0)));
    f.setPixelSize(px);
    setStyle(f, spec);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Every measure and paint asks for its font, and a new QFont each time cost
// more than the measuring; the few fonts a form uses are kept (GUI thread
// only, dropped with the application).
QHash<FontSpec, QFont>& madeFonts() {
    return KeptForTheRun<QHash<FontSpec, QFont>>();
}
} // namespace

QFont font(const FontSpec& spec) {
    if (!qApp || QThread::currentThread() != qApp->thread()) return makeFont(spec);
    QHash<FontSpec, QFont>& fonts = madeFonts();
    if (const auto kept = fonts.constFind(spec); kept != fonts.constEnd()) return kept.value();
    if (fonts.size() >= 256) fonts.clear();
    const QFont f = makeFont(spec);
    fonts.insert(spec, f);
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

namespace {
long long laidOut = 0;
} // namespace

long long linesLaidOut() { return laidOut; }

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
    laidOut += lines.size();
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

QStringList wrap(const QString& text, const QFont& f, double widthPx, qsizetype mostLines) {
    QStringList out;
    QFontMetricsF fm(f);
    const auto full = [&] { return mostLines > 0 && out.size() >= mostLines; };
    // The text's own lines are taken one at a time, so that a text of many
    // lines costs the lines laid out, not all of them.
    for (qsizetype at = 0; at <= text.size() && !full();) {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        const QString para = text.mid(at, end - at);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
        at = end + 1;
        ++laidOut;
        // A long paragraph is not measured whole: the search below measures
        // only about as far as each line reaches.
        if (para.size() <= 4096 && fm.horizontalAdvance(para) <= widthPx) { out << para; continue; }
        // Greedy: take as many words as fit; blanks at a break are dropped.
        // A line may end before any blank or at the end. Its width grows with
        // every end further on, so the first end that does not fit is found
        // by galloping and bisection, which costs a few measurements a line
        // rather than one for every word of it.
        const int n = int(para.size());
        std::vector<int> ends;
        for (int i = 0; i < n; ++i)
            if (para[i] == u' ') ends.push_back(i);
        ends.push_back(n);
        size_t next = 0;
        int start = 0;
        while (start < n) {
            while (next < ends.size() && ends[next] < start) ++next;
            auto fits = [&](size_t k) { return fm.horizontalAdvance(para.mid(start, ends[k] - start)) <= widthPx; };
            // Ends before `firstOver` fit; `firstOver` does not (or is past the last).
            size_t fitting = next, firstOver = next, step = 1;
            bool found = false;
            while (firstOver < ends.size()) {
                if (!fits(firstOver)) {
                    found = true;
                    break;
                }
                fitting = firstOver + 1;
                firstOver += step;
                step *= 2;
            }
            if (!found) firstOver = ends.size();
            while (fitting < firstOver) {
                const size_t mid = fitting + (firstOver - fitting) / 2;
                if (fits(mid)) fitting = mid + 1;
                else firstOver = mid;
            }
            int lastBreak = firstOver > next ? ends[firstOver - 1] : -1;
            if (lastBreak < 0) {
                // the first word alone is too wide: it stays whole
                int e = start;
                while (e < n && para[e] != u' ') ++e;
                lastBreak = e;
            }
            out << para.mid(start, lastBreak - start);
            if (full()) break;
            start = lastBreak;
            while (start < n && para[start] == u' ') ++start;
            if (start >= n && lastBreak < n) break;
        }
    }
    return out;
}
}
