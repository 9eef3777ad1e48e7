#include "shell/TextFitting.h"
#include <limits>
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/frmFonts.h"

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Label.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace basic;

bool IsTextKind(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
    case ControlKind::DriveListBox:
    case ControlKind::DirListBox:
    case ControlKind::FileListBox:
        return true;
    default:
        return false;
    }
}

void ApplyFormFont(Form* form) {
    if (!form) return;
    form->setFontCharset(FormCharset(form));
    for (Control* c : form->Controls()) {
        const bool text = IsTextKind(c->kind()) || c->kind() == ControlKind::PictureBox;
        if (text) c->setFontName(QStringLiteral("Arial"));
        // Every control, for its tool tip too.
        c->setFontCharset(ControlCharset(c));
    }
}

namespace {
const char* const FileTextsMark = "ql_shows_file_text";
const char* const InterfaceTextsMark = "ql_shows_interface_text";

void markControl(Control* control, const char* mark, const char* other) {
    if (!control) return;
    control->setProperty(mark, true);
    control->setProperty(other, QVariant());
    control->setFontCharset(ControlCharset(control));
}
} // namespace

void ShowsFileTexts(Form* form, bool fileTexts) {
    if (!form) return;
    form->setProperty("ql_plays_file", fileTexts);
    form->setFontCharset(FormCharset(form));
}

int FormCharset(const Form* form) {
    return form && form->property("ql_plays_file").toBool() ? FileCharset() : FontCharset;
}

void ShowAsFileText(Control* control) { markControl(control, FileTextsMark, InterfaceTextsMark); }
void ShowAsLabel(Control* control) { ShowAsFileText(control); }
void ShowAsInterfaceText(Control* control) { markControl(control, InterfaceTextsMark, FileTextsMark); }

int ControlCharset(const Control* control) {
    if (!control) return FontCharset;
    if (control->property(FileTextsMark).toBool()) return FileCharset();
    if (control->property(InterfaceTextsMark).toBool()) return FontCharset;
    return FormCharset(control->form());
}

namespace {

// What a label shows of the text (no more is ever laid out, so no more is
// measured); code 12 stands for a letter not yet shown and takes the room of
// an "X".
QByteArray measuredText(const QByteArray& text) {
    QByteArray t = codepage::shownPart(text);
    t.replace('\x0c', 'X');
    return t;
}

bool isSpace(const QByteArray& t, long long pos) { return pos >= 1 && pos <= t.size() && t[pos - 1] == ' '; }

} // namespace

namespace {

long long probes = 0;

// Lines of a text as the measuring surfaces count them (CR LF, CR or LF).
long long lineCount(QByteArrayView t) {
    long long n = 1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == '\n') ++n;
        else if (t[i] == '\r' && !(i + 1 < t.size() && t[i + 1] == '\n')) ++n;
    }
    return n;
}

// The part of a text from its first line of text to its last, as a view.
QByteArrayView textLines(QByteArrayView t) {
    const auto outer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    qsizetype first = 0, last = t.size();
    while (first < last && outer(t[first])) ++first;
    while (last > first && outer(t[last - 1])) --last;
    return t.sliced(first, last - first);
}

// The text's height: measured whole when it is short; a long one as its
// line count times one line (what the measuring surfaces give), so that it
// is not measured whole at every size.
double heightOf(TextMeasure& m, const QByteArray& t, double lines) {
    return t.size() <= 65536 ? m.height(t) : lines * m.height("X");
}

} // namespace

bool HoldsLineBreak(QByteArrayView text) { return wordrule::HoldsBreak(textLines(text)); }

// Whether Mid(t, from) is narrower than W, measuring no more of it than
// needed: a piece that is already too wide settles it.
bool NarrowerThan(TextMeasure& m, const QByteArray& t, long long from, double W) {
    const long long rest = Len(t) - from + 1;
    for (long long n = 1024; n < rest; n *= 2)
        if (!(m.width(Mid(t, from, n)) < W)) return false;
    return m.width(Mid(t, from)) < W;
}

// The last blank at or before `last` (1-based) that ends a line begun at
// `start`: the text before it and one blank narrower than W. Widths grow
// with the line, so the longest fitting line is found by bisection over the
// blanks, and only as far as a line can reach.
long long LastBlankThatFits(TextMeasure& m, const QByteArray& t, long long start, long long last, double W) {
    if (last < start) return 0;
    auto fits = [&](long long i) { return m.width(Mid(t, start, i - start) + " ") < W; };
    for (long long span = 256; start + span < last; span *= 2)
        if (!fits(start + span)) {
            last = start + span - 1;
            break;
        }
    std::vector<long long> blanks;
    for (long long i = start; i <= last; ++i)
        if (isSpace(t, i)) blanks.push_back(i);
    long long lo = -1, hi = static_cast<long long>(blanks.size());   // fits up to lo, not from hi
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        if (fits(blanks[size_t(mid)])) lo = mid;
        else hi = mid;
    }
    return lo >= 0 ? blanks[size_t(lo)] : 0;
}

namespace {

// The text on one line, or word-wrapped greedily with each line ending at
// the last blank that lets it fit, in no more lines than H holds.
bool fitsWrapped(TextMeasure& m, const QByteArray& t, double W, double H, double lines) {
    if (NarrowerThan(m, t, 1, W)) return true;
    const double h = heightOf(m, t, lines);
    const long long len = Len(t);
    long long n = 0;
    long long start = 1;
    for (;;) {
        const long long found = LastBlankThatFits(m, t, start, len, W);
        if (found == 0) return false;
        ++n;
        if (static_cast<double>(n) * h > H) return false;
        start = found + 1;
        if (NarrowerThan(m, t, start, W)) return !(static_cast<double>(n + 1) * h > H);
    }
}

// The long-text wrapping: lines made within windows of 150 characters.
bool longTextFits(TextMeasure& m, const QByteArray& t, double W, double H, double lines) {
    const double h = heightOf(m, t, lines);
    const long long len = Len(t);
    long long n = 0;
    long long start = 1;
    for (;;) {
        // The window of the next line ends at the last word that ends
        // within 150 characters; the scan starts at that word's last
        // letter and so breaks before it.
        long long d = std::min(start + 150, len);
        while (d >= 1 && !isSpace(t, d)) --d;
        while (d >= 1 && isSpace(t, d)) --d;

        const long long found = LastBlankThatFits(m, t, start, d, W);
        if (found > 0) {
            ++n;
            if (static_cast<double>(n) * h > H) return false;
            start = found + 1;
            if (len - start + 1 < 100 && m.width(Mid(t, start)) < W) {
                ++n;
                break;
            }
            continue;
        }
        if (n == 0) return false;
        if (NarrowerThan(m, t, start, W)) {
            ++n;
            break;
        }
        return false;
    }
    return !(static_cast<double>(n) * h > H);
}

} // namespace

long long FitProbeCount() { return probes; }

double FirstFittingSize(double start, double step, int steps, const std::function<bool(double)>& fits) {
    return FirstFittingSizeNear(start, step, steps, nullptr, fits);
}

namespace {
// The whole pixels a font of so many points is drawn at (textmetrics::font).
double pixelsOf(double points) { return std::max(1.0, std::round(points * 4.0 / 3.0)); }
} // namespace

int StepNearFit(double start, double step, int steps, double width, double room) {
    if (!(width > room) || !(room > 0)) return steps;
    // Widths grow about as the fonts' whole pixel sizes do. A pixel is
    // given: one size too large costs a measurement more than one too small.
    const double wanted = pixelsOf(start) * room / width + 1;
    for (int k = 1; k < steps; ++k)
        if (pixelsOf(start - k * step) < wanted) return k;
    return steps;
}

double FirstFittingSizeNear(double start, double step, int steps, const std::function<int()>& guess,
                            const std::function<bool(double)>& fits) {
    auto at = [&](int k) { return start - k * step; };
    auto probe = [&](int k) {
        ++probes;
        return fits(at(k));
    };
    if (steps <= 0 || probe(0)) return at(0);
    // Not at lo; at hi, or hi is the last size.
    int lo = 0, hi = steps;
    if (guess && hi - lo > 1) {
        // From the guess away from it, by doubling strides, until a size
        // that fits and one that does not are neighbours or bracket the rest.
        const int k = std::clamp(guess(), lo + 1, hi - 1);
        const bool down = probe(k);
        (down ? hi : lo) = k;
        for (int d = 1; hi - lo > 1; d *= 2) {
            const int next = down ? hi - d : lo + d;
            if (next <= lo || next >= hi) break;
            const bool f = probe(next);
            (f ? hi : lo) = next;
            if (f != down) break;
        }
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (probe(mid)) hi = mid;
        else lo = mid;
    }
    return at(hi);
}

int StepsDownTo(double start, double step, double floor) {
    if (step <= 0 || start < floor) return 0;
    return static_cast<int>(std::floor((start - floor) / step + 1e-9));
}

int StepsWhileAbove(double start, double step, double above) {
    if (step <= 0 || start <= above) return 0;
    return static_cast<int>(std::ceil((start - above) / step - 1e-9));
}

namespace {
// At a point or two many letters are hinted to no width at all, and a line
// of millions of letters overflows the toolkit's widths: beyond 16
// characters a pixel of the room nothing more can show either way.
qsizetype mostShownOnOneLine(double room) {
    return std::max<qsizetype>(4096, qsizetype(16 * std::max(0.0, room) / 15));
}
} // namespace

qsizetype FittedLineBound(double room) {
    // ShownOnOneLine doubles its piece from 1024 until it reaches the most
    // it keeps, so it never looks beyond twice that; four times is margin.
    return 4 * mostShownOnOneLine(room);
}

QByteArray ShownOnOneLine(const QByteArray& text, double room,
                          const std::function<double(const QByteArray&)>& widthAtSmallest) {
    const qsizetype most = mostShownOnOneLine(room);
    for (qsizetype n = 1024; n < text.size(); n *= 2) {
        const QByteArray piece = text.left(std::min(n, most));
        if (piece.size() >= most || widthAtSmallest(piece) > room) return piece;
    }
    return text;
}

bool WiderThan(TextMeasure& m, const QByteArray& text, double room) {
    for (qsizetype n = 1024; n < text.size(); n *= 2)
        if (m.width(text.left(n)) > room) return true;
    return m.width(text) > room;
}

namespace {
double shrinkLabel(Label* label, const QByteArray& text, double room, double step, int steps) {
    const double start = label->FontSize();
    // Lines of a field are never made smaller than a reader can read; one
    // too wide there is cut.
    if (HoldsLineBreak(text)) steps = std::min(steps, StepsDownTo(start, step, ScreenLinesFloor(start)));
    // The label keeps the whole text; a long one is measured only as far as
    // the room can show of it at the smallest size.
    const auto widthAt = [&](const QByteArray& piece, double size) { return label->oneLineWidth(piece, size); };
    const QByteArray shown = text.size() > 1024 ? ShownOnOneLine(text, room, [&](const QByteArray& piece) {
        return widthAt(piece, start - steps * step);
    })
                                                : text;
    // The first size that fits is looked for where the width at the start
    // points to, so that few sizes, each a font of its own to load, are
    // tried.
    const auto guess = [&] { return StepNearFit(start, step, steps, widthAt(shown, start), room); };
    const double size = FirstFittingSizeNear(start, step, steps, guess,
                                             [&](double s) { return !(widthAt(shown, s) > room); });
    // A text too wide at every size is cut to the room where it is drawn.
    Label::noteFitted(text, room, 0, !(widthAt(shown, size) > room));
    label->setCaption(text);
    label->setFontSize(size);
    return size;
}
} // namespace

double ShrinkLabelToWidth(Label* label, const QByteArray& text, double room, double step, double above) {
    return shrinkLabel(label, text, room, step, StepsWhileAbove(label->FontSize(), step, above));
}

void HoldLabelToBox(Label* label, double width, double height) {
    const bool over = label->Width() > width || (height > 0 && label->Height() > height);
    if (!over) return;
    Label::noteFitted(label->Caption(), width, height, false);
    label->setAutoSize(true);
}

void FreeLabelFromBox(Label* label) {
    if (!label->Clipped()) return;
    Label::noteFitted(label->Caption(), label->Width(), 0, true);
    label->setAutoSize(label->AutoSize());
}

double ShrinkLabelToWidthAtLeast(Label* label, const QByteArray& text, double room, double floor) {
    return shrinkLabel(label, text, room, 1, StepsDownTo(label->FontSize(), 1, floor));
}

double ScreenLinesFloor(double startSize) { return std::min(startSize, LinesFloorPoints); }

double LinesFloor(double startSize, double pageScale) {
    // Whole points, so that the size a line is printed at (rounded) is
    // never below it.
    const double floor = std::ceil(LinesFloorPoints * (pageScale > 0 ? pageScale : 1.0) - 1e-9);
    return std::min(startSize, floor);
}

namespace {

// Calls f with each of the text's own lines (CR LF, CR or LF), the first
// `most` of them, while f returns true.
template <class F>
void forOwnLines(const QByteArray& t, long long most, F f) {
    qsizetype from = 0;
    for (long long n = 0; n < most; ++n) {
        qsizetype i = from;
        while (i < t.size() && t[i] != '\n' && t[i] != '\r') ++i;
        if (!f(t.mid(from, i - from))) return;
        if (i >= t.size()) return;
        from = i + (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1);
    }
}

// The longest start of a word narrower than W, one letter at the least (a
// word no line holds is parted where it must be).
long long lettersThatFit(TextMeasure& m, const QByteArray& word, double W) {
    long long lo = 1, hi = Len(word);   // at least lo; hi fits or is too many
    if (m.width(word) < W) return hi;
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        if (m.width(word.left(mid)) < W) lo = mid;
        else hi = mid;
    }
    return lo;
}

// How many lines one own line takes, word-wrapped greedily at the last
// blank that lets each fit W (or whole when wrap is false); 0 when a word
// is wider than W. Counting stops past `most`. With `out`, the lines are
// kept, and a word wider than W is parted so that every line fits.
long long wrappedCount(TextMeasure& m, const QByteArray& line, double W, long long most, bool wrap,
                       QList<QByteArray>* out) {
    if (NarrowerThan(m, line, 1, W)) {
        if (out) out->append(line);
        return 1;
    }
    if (!wrap && !out) return 0;
    const long long len = Len(line);
    long long n = 0, start = 1;
    while (n <= most) {
        long long found = wrap ? LastBlankThatFits(m, line, start, len, W) : 0;
        if (found == 0) {
            if (!out) return 0;
            found = start + lettersThatFit(m, Mid(line, start, 256), W);
            out->append(Mid(line, start, found - start));
            start = found;
        } else {
            if (out) out->append(Mid(line, start, found - start));
            start = found + 1;
        }
        ++n;
        if (start > len) return n;
        if (NarrowerThan(m, line, start, W)) {
            if (out) out->append(Mid(line, start));
            return n + 1;
        }
    }
    return n;
}

} // namespace

LinesFit FitLinesToBox(TextMeasure& m, const QByteArray& t, double W, double H, double start, double floor,
                       double step, bool wrap) {
    const long long own = lineCount(t);
    const int steps = StepsDownTo(start, step, floor);
    const auto fitsAt = [&](double s) {
        m.setSize(s);
        const double h = m.height("X");
        // More lines of its own than the box holds: nothing more to measure.
        if (!(h > 0) || double(own) * h > H) return false;
        const long long holds = static_cast<long long>(std::floor(H / h));
        long long total = 0;
        bool fits = true;
        forOwnLines(t, own, [&](const QByteArray& line) {
            const long long n = wrappedCount(m, line, W, holds - total, wrap, nullptr);
            total += n;
            fits = n > 0 && !(double(total) * h > H);
            return fits;
        });
        return fits;
    };
    // Looked for where the lines measured at the start say: widths and
    // the line height taken to grow as the font's whole pixels do, a line
    // wrapped into as many as its width takes.
    const auto guess = [&] {
        const double h = m.height("X");
        // (a line of one word does not wrap)
        std::vector<std::pair<double, bool>> widths;
        forOwnLines(t, std::min<long long>(own, 64), [&](const QByteArray& line) {
            widths.emplace_back(m.width(line.left(1024)), wrap && line.contains(' '));
            return true;
        });
        const double rest = double(own) - double(widths.size());
        for (int k = 1; k < steps; ++k) {
            const double r = pixelsOf(start - k * step) / pixelsOf(start);
            double stacked = rest;
            bool narrow = true;
            for (const auto& [w, wraps] : widths) {
                narrow = narrow && (wraps || w * r < W);
                stacked += wraps && W > 0 ? std::max(1.0, std::ceil(w * r / W)) : 1.0;
            }
            if (narrow && !(stacked * h * r > H)) return k;
        }
        return steps;
    };
    const double size = FirstFittingSizeNear(start, step, steps, guess, fitsAt);
    // The search ends on a size that fits, or on the last one, which it may
    // not have tried.
    const bool fits = size > start - steps * step || fitsAt(size);
    // Steps that miss the floor (a start of 44.8 stepped by whole points
    // ends at 7.8) would cut lines the floor still holds.
    if (!fits && size > floor) return {floor, fitsAt(floor)};
    m.setSize(size);
    return {size, fits};
}

double LinesSizeAsUsed(TextMeasure& m, const QByteArray& t, double W, double H, const LinesFit& fit, bool wrap) {
    double size = fit.size;
    // The size is used rounded, a half to the even neighbour: lines that
    // fit only below the rounded size take the whole size below.
    if (fit.fits && CInt(size) > size) {
        const double up = CInt(size);
        if (!FitLinesToBox(m, t, W, H, up, up, 0.5, wrap).fits) size -= 0.5;
        m.setSize(size);
    }
    return size;
}

QList<QByteArray> OwnLines(const QByteArray& text) {
    QList<QByteArray> lines;
    forOwnLines(WithoutOuterBlankLines(text), std::numeric_limits<long long>::max(), [&](const QByteArray& line) {
        lines << line;
        return true;
    });
    return lines;
}

QList<QByteArray> WrappedTextLines(TextMeasure& m, const QByteArray& text, double W, qsizetype most, bool wrap) {
    QList<QByteArray> out;
    const QByteArray t = WithoutOuterBlankLines(text);
    forOwnLines(t, most, [&](const QByteArray& line) {
        wrappedCount(m, line, W, most, wrap, &out);
        return out.size() < most;
    });
    if (out.size() > most) out.resize(most);
    return out;
}

namespace {
struct Fitted {
    double size;
    bool fits;   // at that size; the smallest size is taken when none fits
};

// The size FitFontToBox settles on (the measure is left at it).
Fitted fitted(TextMeasure& m, const QByteArray& text, double width, double height, double startSize, int bold,
              bool asLines = false) {
    // Blank lines before or after the text hold no line of it (taken off
    // the whole text: the part a label shows may end amid its lines).
    const QByteArray t = measuredText(WithoutOuterBlankLines(text));
    const double W = static_cast<double>(CLng(width)) * 0.9;
    const double H = static_cast<double>(CLng(height)) * 0.9;
    const double start = std::max(static_cast<double>(CLng(startSize)), FitFontFloor);
    m.setBold(bold != 0);
    if (asLines || wordrule::HoldsBreak(t)) {
        const LinesFit f = FitLinesToBox(m, t, W, H, start, ScreenLinesFloor(start));
        return {LinesSizeAsUsed(m, t, W, H, f), f.fits};
    }
    const double lines = 1;
    const int steps = StepsDownTo(start, 0.5, FitFontFloor);
    const auto fitsHere = [&] { return fitsWrapped(m, t, W, H, lines); };
    const auto fitsAt = [&](double s) {
        m.setSize(s);
        return fitsHere();
    };
    // A short text too wide at the start is looked for where its width
    // there says (as a label's shrinking is).
    const auto guess = [&] {
        if (t.size() > 256) return steps;
        const double w = m.width(t);
        const int k = w > W ? StepNearFit(start, 0.5, steps, w, W) : 0;
        return k > 0 ? k : steps;
    };
    // Nothing fits at the smallest size either: stop there.
    const double last = start - steps * 0.5;
    const double size = FirstFittingSizeNear(start, 0.5, steps, guess, fitsAt);
    // The search ends on a size that fits, or on the last size, which it
    // may not have tried.
    m.setSize(size);
    if (size == last && !fitsHere()) return {size, false};
    // A one-line text taken at a size where it is taller than the box
    // still fits if it shows whole at the smallest size: it fits nowhere
    // only when it shows whole at no size.
    bool fits = !(heightOf(m, t, lines) > H);
    if (!fits && size != last) {
        fits = fitsAt(last) && !(heightOf(m, t, lines) > H);
        m.setSize(size);
    }
    return {size, fits};
}
} // namespace

int FitFontToBox(TextMeasure& m, const QByteArray& text, double width, double height, double startSize,
                 int bold) {
    return CInt(fitted(m, text, width, height, startSize, bold).size);
}

int FitLongTextToBox(TextMeasure& m, const QByteArray& text, double width, double height,
                     double startSize, int bold) {
    const QByteArray t = measuredText(text);
    const double W = static_cast<double>(CLng(width)) * 0.95;
    const double H = static_cast<double>(CLng(height)) * 0.9;
    const double start = static_cast<double>(CLng(startSize));
    const double lines = static_cast<double>(lineCount(t));
    m.setBold(bold != 0);
    // Never below the floor: the first size at or under it is taken as it is.
    const double size = FirstFittingSize(start, 0.5, StepsWhileAbove(start, 0.5, FitLongTextFloor), [&](double s) {
        m.setSize(s);
        return longTextFits(m, t, W, H, lines);
    });
    m.setSize(size);
    return CInt(size);
}

QByteArray LowerCaseText(const QByteArray& text) {
    const int charset = FileCharset();
    if (charset != 238) return LCase(text, charset);
    QByteArray out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (static_cast<unsigned char>(ch)) {
        case 165: out += char(185); break; // Ą
        case 163: out += char(179); break; // Ł
        case 143: out += char(159); break; // Ź
        case 175: out += char(191); break; // Ż
        case 159: out += char(159); break; // ź stays
        default: out += LCase(QByteArray(1, ch), charset); break;
        }
    }
    return out;
}

namespace {

class FormMeasure : public TextMeasure {
public:
    void setBold(bool bold) override {
        Form* f = frmFonts::instance();
        // Nearly every fitted text is a file's text or label.
        f->setFontCharset(FileCharset());
        f->setFontName(QStringLiteral("Arial"));
        f->setFontBold(bold);
    }
    void setSize(double points) override { frmFonts::instance()->setFontSize(points); }
    double width(const QByteArray& text) override { return frmFonts::instance()->TextWidth(text); }
    double height(const QByteArray& text) override { return frmFonts::instance()->TextHeight(text); }
};

} // namespace

TextMeasure& FontsMeasure() {
    static FormMeasure measure;
    return measure;
}

namespace {
// A page fits the same texts into the same boxes at its load and at every
// relayout, and each fitting measures its text at several sizes: the sizes
// found on the measuring form are kept for the run (by the text and box, the
// weight and the charset the form measures in).
struct FitKey {
    QByteArray text;
    double width, height, startSize;
    int bold, charset;
    bool asLines;
    bool operator==(const FitKey& o) const {
        return width == o.width && height == o.height && startSize == o.startSize && bold == o.bold &&
               charset == o.charset && asLines == o.asLines && text == o.text;
    }
};
size_t qHash(const FitKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.width, k.height, k.startSize, k.bold, k.charset, k.asLines);
}
// Texts longer than this are fitted afresh: hashing them costs more than
// the search does.
constexpr qsizetype KeptFitTextSize = 4096;
constexpr qsizetype KeptFits = 4096;
} // namespace

namespace {
int fitFontOnFontsForm(const QByteArray& text, double width, double height, double startSize, int bold,
                       bool asLines) {
    TextMeasure& m = FontsMeasure();
    if (text.size() > KeptFitTextSize) {
        const Fitted f = fitted(m, text, width, height, startSize, bold, asLines);
        Label::noteFitted(text, CLng(width), CLng(height), f.fits);
        return CInt(f.size);
    }
    static QHash<FitKey, Fitted> kept;
    const FitKey key{text, width, height, startSize, bold, FileCharset(), asLines};
    auto it = kept.constFind(key);
    if (it != kept.cend()) {
        // The measuring form is left as the search leaves it.
        m.setBold(bold != 0);
        m.setSize(it->size);
    } else {
        if (kept.size() >= KeptFits) kept.clear();
        it = kept.insert(key, fitted(m, text, width, height, startSize, bold, asLines));
    }
    // The label that shows the text keeps to the box when it does not fit.
    Label::noteFitted(text, CLng(width), CLng(height), it->fits);
    return CInt(it->size);
}
} // namespace

int FitFontToBox(const QByteArray& text, double width, double height, double startSize, int bold) {
    return fitFontOnFontsForm(text, width, height, startSize, bold, false);
}

int FitLinesFontToBox(const QByteArray& text, double width, double height, double startSize, int bold) {
    return fitFontOnFontsForm(text, width, height, startSize, bold, true);
}

int FitLongTextToBox(const QByteArray& text, double width, double height, double startSize, int bold) {
    // (running texts show in text boxes, which scroll)
    return FitLongTextToBox(FontsMeasure(), text, width, height, startSize, bold);
}

double ShrinkToWidth(const std::function<double(double)>& widthAt, double maxWidth, double startSize, double floor) {
    return FirstFittingSize(startSize, 1, StepsDownTo(startSize, 1, floor),
                            [&](double size) { return !(widthAt(size) > maxWidth); });
}
