#pragma once
// The one measuring surface of the program: every text width and height in
// twips (labels that size themselves, TextWidth/TextHeight of forms and
// picture boxes, text fitting) comes from here, so that what is measured is
// what the labels draw. Fonts are sized in pixels from points at 96 dpi, so
// results do not depend on the screen.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 8.25;     // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    int charset = 0;        // 0 code page 1252, 238 code page 1250
    bool operator==(const FontSpec&) const = default;
};

namespace textmetrics {
// FontSpec's bold, italic, underline and strike-through, with kerning off
// (screen and printer alike).
inline void setStyle(QFont& f, const FontSpec& spec) {
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikethru);
    f.setKerning(false);
}
// The Qt font for a spec (pixel size = points * 4 / 3, rounded; at least 1).
QFont font(const FontSpec& spec);
inline QFont arial(double points, bool bold = false) {
    FontSpec s; s.size = points; s.bold = bold; return font(s);
}
// Height of one line in pixels and twips (ascent + descent, whole pixels).
int lineHeightPx(const QFont& f);
inline double lineHeight(const QFont& f) { return lineHeightPx(f) * 15.0; }
// Advance of a (Unicode) text in pixels.
double widthPx(const QFont& f, const QString& text);
// Single-byte text: its lines split at CR LF, CR or LF.
QStringList splitLines(const QString& text);
// Width of the widest line (rounded up to whole pixels) / lines times line
// height, in twips.
double textWidth(const QByteArray& text, const FontSpec& spec);
double textHeight(const QByteArray& text, const FontSpec& spec);
// Word wrap as the labels do it: lines break at explicit line ends and at
// blanks; a word wider than the width stays whole on its own line. With
// mostLines above 0, no more lines than that are laid out.
QStringList wrap(const QString& text, const QFont& f, double widthPx, qsizetype mostLines = 0);
// The text's own lines split and wrapped so far (splitLines, wrap), for
// tests that keep the work on a text of many lines bounded.
long long linesLaidOut();
}
