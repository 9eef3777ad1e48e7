#include "platform/Label.h"
#include "platform/CodePage.h"
#include "platform/Form.h"
#include "platform/Twips.h"
#include <QFontMetricsF>
#include <algorithm>
#include <optional>
#include <vector>
#include <QHash>
#include <QPointer>
#include <cmath>
#include <QPainter>
#include <QWidget>

class LabelWidget : public QWidget {
public:
    LabelWidget(Label* l, QWidget* parent) : QWidget(parent), label_(l) {}
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int b = label_->borderPx();
        if (label_->backStyle_ == 1) p.fillRect(rect(), label_->BackColor());
        if (label_->borderStyle_) {
            p.setPen(label_->borderColor_);
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (label_->caption_.isEmpty()) return;
        const QFont f = label_->qfont();
        p.setFont(f);
        p.setPen(isEnabled() ? label_->ForeColor() : syscolor::GrayText());
        p.setClipRect(rect().adjusted(b, b, -b, -b));
        const int lh = textmetrics::lineHeightPx(f);
        const double ascent = std::ceil(QFontMetricsF(f).ascent() - 0.01);
        const double inner = width() - 2 * b;
        double y = b;
        // No more of a line is drawn than the label could show at a
        // pixel's sixteenth a letter.
        const qsizetype mostDrawn = std::max<qsizetype>(4096, qsizetype(16 * std::max(0.0, inner)));
        // Lines below the label's foot are not laid out.
        const qsizetype room = qsizetype(std::ceil(std::max(0.0, double(height() - b)) / std::max(1, lh))) + 1;
        // A line below the first is drawn only whole: a box too low for
        // the text shows its first lines and no half of the next. Its last
        // row of pixels (the rounding of the font's descent, empty under
        // capitals, the tips of g, p and y otherwise) may run past the foot.
        const double foot = height() - b + 1;
        bool first = true;
        for (const QString& whole : label_->drawnLines(room)) {
            if (!first && y + lh > foot) break;
            first = false;
            const QString line = whole.size() > mostDrawn ? whole.left(mostDrawn) : whole;
            double x = b;
            if (label_->alignment_ != 0) {
                const double w = textmetrics::widthPx(f, line);
                // A line wider than the label shows its beginning.
                if (w < inner) x = label_->alignment_ == 1 ? b + inner - w : b + (inner - w) / 2.0;
                x = std::round(x);
            }
            p.drawText(QPointF(x, y + ascent), line);
            y += lh;
            if (y > height()) break;
        }
    }
private:
    Label* label_;
};

Label::Label(Form* form, const QString& name, int index)
    : Control(form, ControlKind::Label, name, index) {
    width_ = 1215;
    height_ = 255;
    attachWidget(new LabelWidget(this, parentWidget()));
}

namespace {
// A fitting of a text into a box (Label::noteFitted), known by the text as
// far as it decides what shows.
struct NotedFit {
    qsizetype size = -1;
    size_t key = 0;
    double width = 0, height = 0;
    bool fits = true;
    // The form whose label first showed the text after the fitting, and
    // the scale that form was laid out at then: the box is of that layout.
    QPointer<Form> form;
    double scale = 1;
};
size_t shownKey(const QByteArray& text) {
    return qHash(QByteArrayView(text).first(std::min(text.size(), codepage::ShownReachChars)));
}
struct NotedFits {
    NotedFit last;
    // The texts found to fit nowhere, newest last, so that whichever label
    // of the same form is given one later keeps to its box (another form
    // shows the text in a box of its own). Only a broken file has them, and
    // a form shows a few at a time.
    std::vector<NotedFit> unfit;
    static constexpr size_t MostKept = 64;

    // The fitting that holds `text` on a label of `form`: the last one of
    // the text, which the form then owns when it found no fit, or one that
    // found no fit for that form.
    const NotedFit* of(const QByteArray& text, Form* form, double scale) {
        std::optional<size_t> key;
        auto same = [&](const NotedFit& n) {
            if (n.size != text.size()) return false;
            if (!key) key = shownKey(text);
            return n.key == *key;
        };
        if (same(last)) {
            if (!last.form) {
                last.form = form;
                last.scale = scale;
                if (!last.fits && !unfit.empty()) {
                    unfit.back().form = form;
                    unfit.back().scale = scale;
                }
            }
            return &last;
        }
        for (auto it = unfit.rbegin(); it != unfit.rend(); ++it)
            if (it->form == form && same(*it)) return &*it;
        return nullptr;
    }
};
NotedFits& notedFits() {
    static NotedFits n;
    return n;
}
} // namespace

void Label::noteFitted(const QByteArray& text, double width, double height, bool fits) {
    NotedFits& n = notedFits();
    n.last = NotedFit{text.size(), shownKey(text), width, height, fits, nullptr};
    const NotedFit& now = n.last;
    n.unfit.erase(std::remove_if(n.unfit.begin(), n.unfit.end(),
                                 [&](const NotedFit& o) { return o.size == now.size && o.key == now.key; }),
                  n.unfit.end());
    if (fits) return;
    if (n.unfit.size() >= NotedFits::MostKept) n.unfit.erase(n.unfit.begin());
    n.unfit.push_back(now);
}

double Label::formScale() const { return form() ? form()->layoutScale() : 1.0; }

bool Label::showsWholeIn(double width, double height) const {
    const QFont f = qfont();
    const int b = borderPx();
    const int lh = textmetrics::lineHeightPx(f);
    // One line more than the box holds tells that it does not show whole.
    const double roomPx = std::max(0.0, double(twipsToPx(height)) - 2 * b);
    const QStringList lines = drawnLines(height > 0 ? qsizetype(roomPx / std::max(1, lh)) + 1 : 0);
    if (height > 0 && pxToTwips(double(lines.size()) * lh + 2 * b) > height) return false;
    // A word-wrapped label keeps the width it is given.
    if (wordWrap_ && height > 0) return true;
    const double room = width / TwipsPerPixel - 2 * b;
    for (const QString& l : lines) {
        for (qsizetype n = 1024; n < l.size(); n *= 2)
            if (std::ceil(textmetrics::widthPx(f, l.left(n)) - 0.01) > room) return false;
        if (std::ceil(textmetrics::widthPx(f, l) - 0.01) > room) return false;
    }
    return true;
}

void Label::takeNotedFit() {
    // A box judged at one layout scale (design size, full screen, a new
    // window size) is that box scaled at another, as the form's controls are.
    const double now = formScale();
    const NotedFit* noted = notedFits().of(laidOutCaption(), form(), now);
    // A fitting of the caption as given holds too.
    if (!noted && skipsOuterBlankLines_) noted = notedFits().of(caption_, form(), now);
    if (const NotedFit* n = noted) {
        held_ = !n->fits;
        const double by = n->form == form() ? now / n->scale : 1.0;
        holdWidth_ = held_ ? std::max(0.0, n->width * by) : 0;
        holdHeight_ = held_ ? std::max(0.0, n->height * by) : 0;
        heldAt_ = now;
    } else if (held_) {
        // A caption no fitting has seen is judged in the box the label was
        // held to, at the label's font.
        holdWidth_ *= now / heldAt_;
        holdHeight_ *= now / heldAt_;
        heldAt_ = now;
        held_ = !showsWholeIn(holdWidth_, holdHeight_);
    }
    mostWidth_ = held_ ? holdWidth_ : 0;
    mostLines_ = 0;
    if (held_ && holdHeight_ > 0) {
        const double line = pxToTwips(textmetrics::lineHeightPx(qfont()));
        mostLines_ = std::max(1, int(std::floor((holdHeight_ - pxToTwips(2 * borderPx())) / line)));
    }
}

void Label::setCaption(const QByteArray& c) {
    if (c == caption_) return;
    caption_ = c;
    // A held label judges its new caption in its box (fitSize).
    fitSize();
    if (widget()) widget()->update();
    if (Change) Change();
}

QByteArray Label::laidOutCaption() const {
    return skipsOuterBlankLines_ ? WithoutOuterBlankLines(caption_) : caption_;
}

void Label::setSkipsOuterBlankLines(bool s) {
    if (s == skipsOuterBlankLines_) return;
    skipsOuterBlankLines_ = s;
    hasFitted_ = false;
    fitSize();
    if (widget()) widget()->update();
}

void Label::setAlignment(int a) { alignment_ = a; if (widget()) widget()->update(); }
void Label::setAutoSize(bool a) { autoSize_ = a; fitSize(); if (widget()) widget()->update(); }
void Label::setWordWrap(bool w) { wordWrap_ = w; fitSize(); if (widget()) widget()->update(); }
void Label::setBackStyle(int s) { backStyle_ = s; if (widget()) widget()->update(); }
void Label::setBorderStyle(int s) { borderStyle_ = s; fitSize(); if (widget()) widget()->update(); }
void Label::setBorderColor(const QColor& c) { borderColor_ = c; if (widget()) widget()->update(); }

QString Label::shownText(const QByteArray& caption) const {
    QString text = codepage::toShownUnicode(caption, FontCharset());
    // Control characters have no glyph: a box stands for each, as in a
    // locked text box (the word games mark their hidden letters so).
    for (QChar& c : text)
        if (c.unicode() < 32 && c != u'\r' && c != u'\n' && c != u'\t') c = QChar(u'\u25A1');
    return text;
}

double Label::oneLineWidth(const QByteArray& text, double points) const {
    FontSpec spec = fontSpec();
    spec.size = points;
    const QFont f = textmetrics::font(spec);
    double w = 0;
    for (const QString& l : textmetrics::splitLines(shownText(text)))
        w = std::max(w, std::ceil(textmetrics::widthPx(f, l) - 0.01));
    return pxToTwips(w + 2 * borderPx());
}

QStringList Label::drawnLines(qsizetype mostLines) const {
    if (autoSize_ && !wordWrap_) return textmetrics::splitLines(shownText(laidOutCaption()));
    return drawnLinesAt(width_, mostLines);
}

QStringList Label::drawnLinesAt(double width, qsizetype mostLines) const {
    const double inner = twipsToPx(width) - 2 * borderPx();
    return textmetrics::wrap(shownText(laidOutCaption()), qfont(), inner, mostLines);
}

void Label::fitSize() {
    if (!autoSize_ || fitting_) return;
    fitting_ = true;
    takeNotedFit();
    const int b = borderPx();
    Fitted now{caption_, fontSpec(), wordWrap_, b, wordWrap_ ? twipsToPx(width_) : 0, mostWidth_, mostLines_};
    if (hasFitted_ && now == fitted_) {
        now.width = fitted_.width;
        now.height = fitted_.height;
    } else {
        const QFont f = qfont();
        // A label held to a box lays out only the lines it shows.
        const QStringList lines = drawnLines(mostLines_);
        const int lh = textmetrics::lineHeightPx(f);
        qsizetype shown = lines.size();
        if (mostLines_ > 0 && shown > mostLines_) shown = mostLines_;
        if (!wordWrap_) {
            // A line held to the bounds is laid out only as far as it
            // takes to pass them.
            const double mostPx = mostWidth_ / TwipsPerPixel - 2 * b;
            auto widthOf = [&](const QString& l) {
                if (mostWidth_ > 0)
                    for (qsizetype n = 1024; n < l.size(); n *= 2) {
                        const double part = std::ceil(textmetrics::widthPx(f, l.left(n)) - 0.01);
                        if (part > mostPx) return part;
                    }
                return std::ceil(textmetrics::widthPx(f, l) - 0.01);
            };
            double w = 0;
            for (qsizetype i = 0; i < shown; ++i) w = std::max(w, widthOf(lines[i]));
            now.width = pxToTwips(w + 2 * b);
            if (mostWidth_ > 0 && now.width > mostWidth_) now.width = mostWidth_;
        }
        now.height = pxToTwips(double(shown) * lh + 2 * b);
        fitted_ = now;
        hasFitted_ = true;
    }
    if (!wordWrap_) width_ = now.width;
    height_ = now.height;
    applyGeometry();
    fitting_ = false;
}

void Label::sizeChanged() {
    fitSize();
    if (widget()) widget()->update();
}

void Label::fontChanged() {
    fitSize();
    if (widget()) widget()->update();
}

void Label::applyColors() {
    if (widget()) widget()->update();
}

void Label::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const Label*>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        autoSize_ = o->autoSize_;
        wordWrap_ = o->wordWrap_;
        backStyle_ = o->backStyle_;
        borderStyle_ = o->borderStyle_;
        borderColor_ = o->borderColor_;
        skipsOuterBlankLines_ = o->skipsOuterBlankLines_;
        held_ = o->held_;
        holdWidth_ = o->holdWidth_;
        holdHeight_ = o->holdHeight_;
        heldAt_ = o->heldAt_;
        mostWidth_ = o->mostWidth_;
        mostLines_ = o->mostLines_;
    }
    Control::copyFrom(other);
    if (widget()) widget()->update();
}
