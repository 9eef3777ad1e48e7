#include "spellgames/SpellingKit.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include "shell/ModuleState.h"
#include "shell/LayoutTag.h"
#include "shell/TextFitting.h"
#include "wordgames/LetterTable.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace spelling {

QByteArray GuessableLetters(int fontCharset) { return wordgames::GuessableLetters(fontCharset); }

QByteArray MazeLetters(int fontCharset) { return wordgames::LetterTable(fontCharset); }

QByteArray TypedPanelLetters(int fontCharset) {
    if (fontCharset == 238) return wordgames::GuessableLetters(238);
    return codepage::fromUnicode(
        QStringLiteral(u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                       u"ßæœàáâãäåçèéêëìíîïñòóôõöøùúûüýÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝŸ"),
        0);
}

bool InSet(char c, const QByteArray& set) { return set.contains(c); }

bool InSetCaseBlind(char c, const QByteArray& set, int fontCharset) {
    return set.contains(c) || set.contains(LowerOf(c, fontCharset)) || set.contains(UpperOf(c, fontCharset));
}

QByteArray LettersOf(const QByteArray& text, const QByteArray& set) {
    QByteArray out;
    for (char c : text)
        if (InSet(c, set)) out += c;
    return out;
}

namespace {
struct SetTable {
    explicit SetTable(const QByteArray& set) {
        for (char c : set) in[uchar(c)] = true;
    }
    bool operator()(char c) const { return in[uchar(c)]; }
    std::array<bool, 256> in{};
};
} // namespace

int LetterCount(const QByteArray& text, const QByteArray& set) {
    const SetTable inSet(set);
    return int(std::count_if(text.cbegin(), text.cend(), inSet));
}

bool HoldsLetterOf(const QByteArray& text, const QByteArray& set) {
    const SetTable inSet(set);
    return std::any_of(text.cbegin(), text.cend(), inSet);
}

namespace {
// The Polish letters whose case the code page tables are not trusted with.
struct KitCasePair { uchar lower, upper; };
constexpr KitCasePair KitPolishPairs[4] = {{185, 165}, {179, 163}, {159, 143}, {191, 175}};
} // namespace

char UpperOf(char c, int fontCharset) {
    if (fontCharset == 238)
        for (const KitCasePair& p : KitPolishPairs)
            if (uchar(c) == p.lower) return char(p.upper);
    const QByteArray u = basic::UCase(QByteArray(1, c), fontCharset);
    return u.size() == 1 ? u[0] : c;
}

char LowerOf(char c, int fontCharset) {
    if (fontCharset == 238) {
        if (uchar(c) == 159) return c;
        for (const KitCasePair& p : KitPolishPairs)
            if (uchar(c) == p.upper) return char(p.lower);
    }
    const QByteArray l = basic::LCase(QByteArray(1, c), fontCharset);
    return l.size() == 1 ? l[0] : c;
}

QByteArray UpperText(const QByteArray& text, int fontCharset) {
    QByteArray out = text;
    for (char& c : out) c = UpperOf(c, fontCharset);
    return out;
}

QByteArray MaskText(const QByteArray& text, const QByteArray& set) {
    QByteArray out = text;
    for (char& c : out)
        if (InSet(c, set)) c = HiddenLetterMark;
    return out;
}

QByteArray MaskPositions(const QByteArray& text, const std::vector<int>& positions) {
    QByteArray out = text;
    for (int p : positions)
        if (p >= 0 && p < out.size()) out[p] = HiddenLetterMark;
    return out;
}

QByteArray MeasuredMaskText(const QByteArray& masked) { return QByteArray(masked).replace(HiddenLetterMark, 'X'); }

HiddenRun HiddenRunAt(const QByteArray& text, const QByteArray& set, int window, int offset) {
    HiddenRun run;
    run.letterCount = LetterCount(text, set);
    if (run.letterCount <= window) {
        for (int i = 0; i < text.size(); ++i)
            if (InSet(text[i], set)) run.positions.push_back(i);
        return run;
    }
    run.windowed = true;
    run.offset = offset;
    // The offset counts characters, the draw counted letters: the scan
    // skips what is not a letter, and there are always enough letters
    // after an offset below letters - window.
    int pos = std::max(0, offset);
    while (int(run.positions.size()) < window && pos < text.size()) {
        if (InSet(text[pos], set)) run.positions.push_back(pos);
        ++pos;
    }
    return run;
}

HiddenRun ChooseHiddenRun(const QByteArray& text, const QByteArray& set, int window) {
    const int letters = LetterCount(text, set);
    if (letters <= window) return HiddenRunAt(text, set, window, 0);
    return HiddenRunAt(text, set, window, basic::Random::below(letters - window));
}

HiddenRun ChooseShownRun(const QByteArray& answer, const QByteArray& set, int window) {
    const QByteArray shown = codepage::shownPart(answer);
    HiddenRun run = ChooseHiddenRun(shown, set, window);
    if (shown.size() != answer.size()) run.letterCount = LetterCount(answer, set);
    return run;
}

QByteArray MaskShown(const QByteArray& answer, const std::vector<int>& positions) {
    return MaskPositions(codepage::shownPart(answer), positions);
}

bool AnswerUnusable(const QByteArray& answer, const QByteArray& set) {
    const QByteArray t = basic::Trim(answer);
    return t.isEmpty() || !HoldsLetterOf(t, set);
}

bool AnswerUnusableCaseBlind(const QByteArray& answer, const QByteArray& set, int fontCharset) {
    const QByteArray t = basic::Trim(answer);
    if (t.isEmpty()) return true;
    for (char c : t)
        if (InSetCaseBlind(c, set, fontCharset)) return false;
    return true;
}

double ShrinkLabelToWidth(Label* label, double maxWidth, double startSize) {
    if (!label) return startSize;
    // (the shell's label shrinking: a word too long at every size is cut
    // to the width where it is drawn)
    label->setFontSize(startSize);
    return ::ShrinkLabelToWidthAtLeast(label, label->Caption(), maxWidth, FitFontFloor);
}

namespace {
// A self-sizing label's own measure: the width it takes for a line and the
// height of one line, in twips, at a size.
class LabelMeasure : public TextMeasure {
public:
    explicit LabelMeasure(const Label* label) : label_(label) {}
    void setBold(bool) override {}
    void setSize(double points) override { size_ = points; }
    double width(const QByteArray& text) override { return label_->oneLineWidth(text, size_); }
    double height(const QByteArray&) override {
        FontSpec spec = label_->fontSpec();
        spec.size = size_;
        return pxToTwips(textmetrics::lineHeightPx(textmetrics::font(spec)));
    }

private:
    const Label* label_;
    double size_ = 0;
};
} // namespace

double ShrinkLabelToBox(Label* label, double maxWidth, double height, double startSize) {
    if (!label) return startSize;
    // Blank lines before or after the text hold no line (taken off the
    // whole caption: the part shown may end amid its lines).
    const QByteArray shown = codepage::shownPart(WithoutOuterBlankLines(label->Caption()));
    if (!wordrule::HoldsBreak(shown)) return ShrinkLabelToWidth(label, maxWidth, startSize);
    // The label shows each line whole: it fits where it is no wider than
    // the width and its lines no higher than the box.
    // Held to the box of another size or text no more: judged in this one.
    FreeLabelFromBox(label);
    LabelMeasure m(label);
    const double inner = height - pxToTwips(2 * label->borderPx());
    const LinesFit f = FitLinesToBox(m, shown, std::nextafter(maxWidth, HUGE_VAL), inner, startSize,
                                     ScreenLinesFloor(startSize), 1, false);
    label->setFontSize(f.size);
    // Lines that do not fit at the floor keep to the box and are cut there.
    if (!f.fits) HoldLabelToBox(label, maxWidth, height);
    return label->FontSize();
}

} // namespace spelling
