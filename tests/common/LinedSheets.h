#pragma once
// Printed sheets of files whose text fields hold line breaks: a copy of a
// text-form fixture whose every text field takes several lines, each line
// marked with its field and line number, and the checks on what the fake
// printer recorded of it:
//  - every line of a field printed as it is, is there, or the field is cut
//    after a whole line, and then at the lines' floor size;
//  - no line of a field is printed below that floor;
//  - no text runs past the box it is printed in, and no two texts overlap;
//  - on a sheet of rows, no text is cut where its box had room for a line
//    more, and a row whose prompt and options shrink together is cut only
//    with all its texts at the floor (rowFaults).
//
//   const lined::Copy c = lined::markedCopy(bytes, 6);   // six lines a field
//   ... print c.bytes as a file ...
//   const QStringList faults = lined::faultsOf(fake.documents(), c, floor);
#include "platform/FakePrinter.h"
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace lined {

// A line of a text-form file that is a text: not a count, a switch, a code
// or a media file's name.
inline bool isFieldText(const QByteArray& line) {
    static const QRegularExpression notText(
        QStringLiteral("^(\\s*|-?\\d+|True|False|_.*|[^ ]+\\.(wav|mp3|png|jpg|gif|bmp|svg|mid|ql\\w*))$"),
        QRegularExpression::CaseInsensitiveOption);
    return !notText.match(QString::fromLatin1(line)).hasMatch();
}

// The mark that ends line i of text field k: "~k.i~".
inline QByteArray mark(int field, int line) {
    return '~' + QByteArray::number(field) + '.' + QByteArray::number(line) + '~';
}

struct Copy {
    QByteArray bytes;
    QMap<int, int> lines;   // lines of each marked field, from 1

    // The text as field k + 1 of the copy in `count` lines (lone line
    // feeds), or in 2, 6 or 20 by turns when count is 0: line i is the
    // text and mark(k, i).
    QByteArray addField(const QByteArray& text, int count) {
        static const int cycle[] = {2, 6, 20};
        const int k = int(lines.size()) + 1;
        const int n = count > 0 ? count : cycle[(k - 1) % 3];
        lines[k] = n;
        QByteArray field;
        for (int i = 1; i <= n; ++i) field += (i > 1 ? "\n" : "") + text + mark(k, i);
        return field;
    }
};

// The file with each text field in `lines` lines (lone line feeds, as the
// text form keeps them inside a field), or in 2, 6 and 20 lines in turn
// when lines is 0. Line i of field k is the field's text and mark(k, i).
// A binary file gives an empty copy.
inline Copy markedCopy(const QByteArray& bytes, int lines) {
    Copy c;
    if (!bytes.contains("\r\n")) return c;
    QList<QByteArray> fileLines = bytes.split('\n');
    for (QByteArray& l : fileLines) {
        if (!l.endsWith('\r')) continue;
        l.chop(1);
        if (isFieldText(l)) l = c.addField(l, lines);
        l += '\r';
    }
    c.bytes = fileLines.join('\n');
    return c;
}

inline QByteArray shortly(const QByteArray& t) {
    QByteArray s = t.left(32);
    s.replace('\n', "\\n");
    return '"' + s + (t.size() > 32 ? "...\"" : "\"");
}

// Faults of one page: a text past its box (beyond a twip), or two texts
// that overlap.
inline QStringList pageFaults(const FakePrinter::Page& page, const QByteArray& where) {
    QStringList out;
    QList<const FakePrinter::Text*> shown;
    for (const FakePrinter::Text& t : page.texts) {
        const QRectF whole(t.x, t.y, t.width, t.height);
        if (!t.clip.adjusted(-1, -1, 1, 1).contains(whole))
            out << QString::fromLatin1(where + ' ' + shortly(t.text)) +
                       QStringLiteral(" at %1,%2 %3x%4 runs past its box %5,%6 %7x%8")
                           .arg(t.x).arg(t.y).arg(t.width).arg(t.height)
                           .arg(t.clip.x()).arg(t.clip.y()).arg(t.clip.width()).arg(t.clip.height());
        const QRectF v = t.visible();
        if (v.isEmpty()) continue;
        for (const FakePrinter::Text* o : shown) {
            const QRectF both = v & o->visible();
            if (both.width() > 1 && both.height() > 1)
                out << QString::fromLatin1(where + ' ' + shortly(t.text) + " over " + shortly(o->text)) +
                           QStringLiteral(" at %1,%2").arg(both.x()).arg(both.y());
        }
        shown << &t;
    }
    return out;
}

// The marks a printed text holds: (field, line) pairs.
inline QList<std::pair<int, int>> marksIn(const QByteArray& text) {
    static const QRegularExpression re(QStringLiteral("~(\\d+)\\.(\\d+)~"));
    QList<std::pair<int, int>> out;
    auto it = re.globalMatch(QString::fromLatin1(text));
    while (it.hasNext()) {
        const auto m = it.next();
        out << std::make_pair(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return out;
}

// Every fault of the documents: the pages' faults, and for each field
// printed as it is (a mark of it shows), lines missing other than after the
// last whole line printed, a field cut at a size above the floor, and a
// line printed on its own below it. With a page end (> 0), a field under
// whose last line printed no other field's text stands above that end may
// be cut at any size: a sheet whose rows keep one size cuts what runs past
// its page. With partsOfFields, a text made of the lines of several fields
// run together (a part of a running text whose words are fields) is held
// to the floor too when one of them has several lines.
inline QStringList faultsOf(const QList<FakePrinter::Document>& docs, const Copy& copy, double floor,
                            double pageEnd = 0, bool partsOfFields = false) {
    QStringList out;
    QMap<int, QSet<int>> seen;
    QMap<int, double> largest;   // of a field's lines printed one to a text
    QMap<std::pair<int, int>, bool> last;   // no other field's text stands below a field's line
    for (int d = 0; d < docs.size(); ++d)
        for (int p = 0; p < docs[d].pages.size(); ++p) {
            const QByteArray where = "page " + QByteArray::number(p + 1);
            out << pageFaults(docs[d].pages[p], where);
            // The lowest text of each field on the page, above the page end.
            QMap<int, double> lowest;
            for (const FakePrinter::Text& t : docs[d].pages[p].texts)
                if (t.y < pageEnd)
                    for (const auto& [field, line] : marksIn(t.text)) lowest[field] = std::max(lowest.value(field), t.y);
            for (const FakePrinter::Text& t : docs[d].pages[p].texts) {
                const QList<std::pair<int, int>> marks = marksIn(t.text);
                for (const auto& [field, line] : marks) {
                    seen[field] << line;
                    bool below = !(t.y < pageEnd);
                    for (auto o = lowest.cbegin(); o != lowest.cend(); ++o)
                        below = below || (o.key() != field && o.value() > t.y);
                    last[{field, line}] = !below;
                }
                if (partsOfFields && marks.size() > 1 && t.font.size < floor - 0.01) {
                    bool ofLines = false;
                    for (const auto& [field, line] : marks) ofLines = ofLines || copy.lines.value(field) >= 2;
                    if (ofLines)
                        out << QString::fromLatin1(where + ' ' + shortly(t.text)) +
                                   QStringLiteral(" at %1 points, below the floor of %2").arg(t.font.size).arg(floor);
                }
                if (marks.size() != 1 || copy.lines.value(marks[0].first) < 2) continue;
                const int field = marks[0].first;
                largest[field] = std::max(largest.value(field), t.font.size);
                if (t.font.size < floor - 0.01)
                    out << QString::fromLatin1(where + ' ' + shortly(t.text)) +
                               QStringLiteral(" at %1 points, below the floor of %2").arg(t.font.size).arg(floor);
            }
        }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const int n = copy.lines.value(it.key());
        int whole = 0;
        while (it->contains(whole + 1)) ++whole;
        if (whole < n && (it->size() != whole || whole == 0))
            out << QStringLiteral("field %1: lines %2 of %3 printed, not its first lines")
                       .arg(it.key())
                       .arg([&] {
                           QList<int> l = it->values();
                           std::sort(l.begin(), l.end());
                           QStringList s;
                           for (int i : l) s << QString::number(i);
                           return s.join(QLatin1Char(','));
                       }())
                       .arg(n);
        else if (whole < n && largest.contains(it.key()) && largest[it.key()] > floor + 0.01 &&
                 !last.value({it.key(), whole}))
            out << QStringLiteral("field %1: cut after line %2 of %3 at %4 points, above the floor of %5")
                       .arg(it.key()).arg(whole).arg(n).arg(largest[it.key()]).arg(floor);
    }
    return out;
}

// Faults of a sheet whose rows are fitted as rows (a row: the texts clipped
// to one band of a page, of the same top and height): a text of several
// lines cut where its box had room for its next line, clear of every other
// text; and, with together (prompt and options shrink together), a row one
// of whose texts is cut while a text of several lines in it stands above
// the floor.
inline QStringList rowFaults(const QList<FakePrinter::Document>& docs, const Copy& copy, double floor,
                             bool together) {
    QStringList out;
    // The single mark of a text of a field of several lines, or (0, 0).
    auto markOf = [&](const FakePrinter::Text& t) {
        const QList<std::pair<int, int>> marks = marksIn(t.text);
        return marks.size() == 1 && copy.lines.value(marks[0].first) >= 2 ? marks[0] : std::make_pair(0, 0);
    };
    QMap<int, QSet<int>> seen;
    for (const FakePrinter::Document& d : docs)
        for (const FakePrinter::Page& page : d.pages)
            for (const FakePrinter::Text& t : page.texts)
                for (const auto& [field, line] : marksIn(t.text)) seen[field] << line;
    QMap<int, int> whole;   // lines printed whole of each cut field
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        int w = 0;
        while (it->contains(w + 1)) ++w;
        if (w < copy.lines.value(it.key())) whole[it.key()] = w;
    }
    auto sameBand = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.top() - b.top()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
    };
    for (int d = 0; d < docs.size(); ++d)
        for (int p = 0; p < docs[d].pages.size(); ++p) {
            const FakePrinter::Page& page = docs[d].pages[p];
            const QByteArray where = "page " + QByteArray::number(p + 1);
            for (auto c = whole.cbegin(); c != whole.cend(); ++c) {
                const int field = c.key();
                QList<const FakePrinter::Text*> lines;
                for (const FakePrinter::Text& t : page.texts)
                    if (markOf(t).first == field) lines << &t;
                if (lines.isEmpty()) continue;
                // The free height of the text's box around its lines.
                const QRectF box = lines[0]->clip;
                double left = 1e12, right = -1e12, top = 1e12, bottom = -1e12, lh = 0;
                for (const FakePrinter::Text* t : lines) {
                    left = std::min(left, t->x);
                    right = std::max(right, t->x + t->width);
                    top = std::min(top, t->y);
                    bottom = std::max(bottom, t->y + t->height);
                    lh = std::max(lh, t->height);
                }
                // Bounded by the texts above and below it, and by those of its
                // row wherever they stand (a row's texts stack as they do).
                double up = box.top(), down = box.bottom();
                for (const FakePrinter::Text& o : page.texts) {
                    if (markOf(o).first == field) continue;
                    const QRectF v = o.visible();
                    if (v.isEmpty() || !((v.left() < right && v.right() > left) || sameBand(o.clip, box))) continue;
                    if (v.bottom() <= top + 1) up = std::max(up, v.bottom());
                    else if (v.top() >= bottom - 1) down = std::min(down, v.top());
                }
                if (down - up >= (lines.size() + 1) * lh - 1)
                    out << QString::fromLatin1(where) +
                               QStringLiteral(" field %1: cut after %2 lines where its box has room for %3")
                                   .arg(field).arg(lines.size()).arg(lines.size() + 1);
                if (!together) continue;
                for (const FakePrinter::Text& o : page.texts) {
                    const int other = markOf(o).first;
                    if (other == 0 || !sameBand(o.clip, box) || !(o.font.size > floor + 0.01)) continue;
                    out << QString::fromLatin1(where + ' ' + shortly(o.text)) +
                               QStringLiteral(" at %1 points beside field %2 cut at %3, above the floor of %4")
                                   .arg(o.font.size).arg(field).arg(lines[0]->font.size).arg(floor);
                    break;
                }
            }
        }
    return out;
}

// The floor of a text of several lines on a page of this scale (whole points).
inline double floorAt(double printScale) { return std::ceil(7.0 * printScale - 1e-9); }

} // namespace lined
