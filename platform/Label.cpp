#include "platform/Label.h"
#include "platform/CodePage.h"
#include "platform/Twips.h"
#include <QFontMetricsF>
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
        for (const QString& line : label_->drawnLines()) {
            double x = b;
            if (label_->alignment_ != 0) {
                const double w = textmetrics::widthPx(f, line);
                x = label_->alignment_ == 1 ? b + inner - w : b + (inner - w) / 2.0;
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

void Label::setCaption(const QByteArray& c) {
    if (c == caption_) return;
    caption_ = c;
    fitSize();
    if (widget()) widget()->update();
    if (Change) Change();
}

void Label::setAlignment(int a) { alignment_ = a; if (widget()) widget()->update(); }
void Label::setAutoSize(bool a) { autoSize_ = a; fitSize(); if (widget()) widget()->update(); }
void Label::setWordWrap(bool w) { wordWrap_ = w; fitSize(); if (widget()) widget()->update(); }
void Label::setBackStyle(int s) { backStyle_ = s; if (widget()) widget()->update(); }
void Label::setBorderStyle(int s) { borderStyle_ = s; fitSize(); if (widget()) widget()->update(); }
void Label::setBorderColor(const QColor& c) { borderColor_ = c; if (widget()) widget()->update(); }

QStringList Label::drawnLines() const {
    QString text = codepage::toShownUnicode(caption_, FontCharset());
    // Control characters have no glyph: a box stands for each, as in a
    // locked text box (the word games mark their hidden letters so).
    for (QChar& c : text)
        if (c.unicode() < 32 && c != u'\r' && c != u'\n' && c != u'\t') c = QChar(u'\u25A1');
    const QFont f = qfont();
    if (autoSize_ && !wordWrap_) return textmetrics::splitLines(text);
    const double inner = twipsToPx(width_) - 2 * borderPx();
    return textmetrics::wrap(text, f, inner);
}

void Label::fitSize() {
    if (!autoSize_ || fitting_) return;
    fitting_ = true;
    const int b = borderPx();
    Fitted now{caption_, fontSpec(), wordWrap_, b, wordWrap_ ? twipsToPx(width_) : 0};
    if (hasFitted_ && now == fitted_) {
        now.width = fitted_.width;
        now.height = fitted_.height;
    } else {
        const QFont f = qfont();
        const QStringList lines = drawnLines();
        const int lh = textmetrics::lineHeightPx(f);
        if (!wordWrap_) {
            double w = 0;
            for (const QString& l : lines) w = std::max(w, std::ceil(textmetrics::widthPx(f, l) - 0.01));
            now.width = pxToTwips(w + 2 * b);
        }
        now.height = pxToTwips(double(lines.size()) * lh + 2 * b);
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
    }
    Control::copyFrom(other);
    if (widget()) widget()->update();
}
