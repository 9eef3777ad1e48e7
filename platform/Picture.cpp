#include "platform/Picture.h"
#include "platform/KeptForTheRun.h"
#include "platform/NativeFiles.h"
#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <algorithm>

QPixmap LoadPicture(const QString& path, bool* ok) {
    if (ok) *ok = false;
    if (path.isEmpty()) {
        if (ok) *ok = true;
        return QPixmap();
    }
    QImage img;
    if (!HasLostBytes(path)) {
        // An ordinary name: the reader opens it itself, as it always has.
        if (!QFileInfo(path).isFile()) return QPixmap();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        img = reader.read();
        if (img.isNull()) {
            // some files carry a wrong extension; try every format by content
            QImageReader retry(path, QByteArray());
            retry.setDecideFormatFromContent(true);
            img = retry.read();
        }
    } else {
        QFile file;
        if (!OpenFileForReading(file, path)) return QPixmap();
        // The name's extension is the first guess, as for a reader on the path.
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QByteArray suffix =
            dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot + 1).toLower().toLatin1() : QByteArray();
        QImageReader reader(&file, suffix);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        img = reader.read();
        if (img.isNull() && file.seek(0)) {
            QImageReader retry(&file, QByteArray());
            retry.setDecideFormatFromContent(true);
            img = retry.read();
        }
    }
    if (img.isNull()) return QPixmap();
    if (ok) *ok = true;
    return QPixmap::fromImage(img);
}

double pictureWidthTwips(const QPixmap& p) { return p.isNull() ? 0.0 : p.width() * 15.0; }
double pictureHeightTwips(const QPixmap& p) { return p.isNull() ? 0.0 : p.height() * 15.0; }

namespace {
QPixmap renderSvg(const QString& path, int w, int h, bool smooth) {
    QSvgRenderer r;
    LoadDrawing(r, path);
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    if (r.isValid()) {
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing, smooth);
        r.render(&g);
    }
    return p;
}

// The games' built-in pictures are drawn again every time a form is made;
// resource files cannot change, so their drawings are kept (on the GUI
// thread only, where pixmaps live) and dropped with the application.
QCache<QString, QPixmap>& builtInDrawings() {
    return KeptForTheRun<QCache<QString, QPixmap>>(32 * 1024 * 1024);
}
} // namespace

QPixmap RenderSvgPicture(const QString& path, int w, int h, bool smooth) {
    const bool builtIn = path.startsWith(QLatin1String(":/"));
    if (!builtIn || !qApp || QThread::currentThread() != qApp->thread()) return renderSvg(path, w, h, smooth);
    // The numbers come first, so the path ends the key whatever it holds.
    const QString key = QStringLiteral("%1|%2|%3|").arg(w).arg(h).arg(int(smooth)) + path;
    QCache<QString, QPixmap>& cache = builtInDrawings();
    if (const QPixmap* kept = cache.object(key)) return *kept;
    const QPixmap p = renderSvg(path, w, h, smooth);
    const qint64 bytes = qint64(std::max(w, 1)) * std::max(h, 1) * 4;
    cache.insert(key, new QPixmap(p), qsizetype(std::min<qint64>(bytes, cache.maxCost())));
    return p;
}

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of one family name of a font-family list at svg[i]: a quoted name
// or the text up to the next comma or the end of the value.
qsizetype familyEnd(const QByteArray& svg, qsizetype i, char attributeQuote) {
    auto ends = [&](char c) {
        if (attributeQuote) return c == attributeQuote;
        return c == ';' || c == '}' || c == '<' || c == '\n' || c == '"' || c == '\'';
    };
    if (i < svg.size() && (svg[i] == '\'' || svg[i] == '"') && svg[i] != attributeQuote) {
        const qsizetype close = svg.indexOf(svg[i], i + 1);
        return close < 0 ? svg.size() : close + 1;
    }
    while (i < svg.size() && svg[i] != ',' && !ends(svg[i])) ++i;
    return i;
}

qsizetype skipSpaces(const QByteArray& svg, qsizetype i) {
    while (i < svg.size() && isSpace(svg[i])) ++i;
    return i;
}

// The first family of the font-family value at svg[from], written over the
// whole list when it names more than one; returns where the value ended.
qsizetype keepFirstFamily(QByteArray& svg, qsizetype from, char attributeQuote) {
    const qsizetype start = skipSpaces(svg, from);
    qsizetype i = familyEnd(svg, start, attributeQuote);
    QByteArray first = svg.mid(start, i - start).trimmed();
    if (first.size() >= 2 && (first[0] == '\'' || first[0] == '"')) first = first.mid(1, first.size() - 2);
    i = skipSpaces(svg, i);
    if (first.isEmpty() || i >= svg.size() || svg[i] != ',') return i;
    while (i < svg.size() && svg[i] == ',') i = skipSpaces(svg, familyEnd(svg, skipSpaces(svg, i + 1), attributeQuote));
    svg.replace(start, i - start, first);
    return start + first.size();
}

// QtSvg takes a font-family list ("Arial, Helvetica, sans-serif") as one
// family name, which no font has, so its text fell to the default face
// whatever the list asked for; the list's first family stands for it.
bool keepFirstFamilies(QByteArray& svg) {
    const qsizetype before = svg.size();
    static const QByteArray key("font-family");
    for (qsizetype at = svg.indexOf(key); at >= 0; at = svg.indexOf(key, at)) {
        qsizetype i = skipSpaces(svg, at + key.size());
        char attributeQuote = 0;
        if (i < svg.size() && svg[i] == '=') {
            i = skipSpaces(svg, i + 1);
            if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) { at = i; continue; }
            attributeQuote = svg[i++];
        } else if (i >= svg.size() || svg[i] != ':') {
            at = i;
            continue;
        } else {
            ++i;
        }
        at = keepFirstFamily(svg, i, attributeQuote);
    }
    // Every rewrite shortens the text.
    return svg.size() != before;
}
} // namespace

bool LoadDrawing(QSvgRenderer& renderer, const QString& path) {
    // A name the locale cannot decode is read by its bytes.
    const bool lostBytes = HasLostBytes(path);
    QByteArray svg;
    if (lostBytes) {
        svg = ReadWholeFile(path);
    } else {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) svg = file.readAll();
    }
    if (keepFirstFamilies(svg) || lostBytes) return renderer.load(svg);
    return renderer.load(path);
}
