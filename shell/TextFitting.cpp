#include "shell/TextFitting.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/frmFonts.h"

#include "platform/Control.h"
#include "platform/Form.h"

#include <algorithm>

using namespace basic;

void ApplyFormFont(Form* form) {
    if (!form) return;
    for (Control* c : form->Controls()) {
        switch (c->kind()) {
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::DriveListBox:
        case ControlKind::DirListBox:
        case ControlKind::FileListBox:
        case ControlKind::PictureBox:
            c->setFontName(QStringLiteral("Arial"));
            c->setFontCharset(ControlCharset(c));
            break;
        default:
            break;
        }
    }
}

void ShowAsLabel(Control* control) {
    if (!control) return;
    control->setProperty("ql_shows_label", true);
    control->setFontCharset(LabelCharset());
}

int ControlCharset(const Control* control) {
    return control && control->property("ql_shows_label").toBool() ? LabelCharset() : FontCharset;
}

namespace {

// Code 12 stands for a letter not yet shown; it takes the room of an "X".
QByteArray measuredText(const QByteArray& text) {
    QByteArray t = text;
    t.replace('\x0c', 'X');
    return t;
}

bool isSpace(const QByteArray& t, long long pos) { return pos >= 1 && pos <= t.size() && t[pos - 1] == ' '; }

} // namespace

int FitFontToBox(TextMeasure& m, const QByteArray& text, double width, double height, double startSize,
                 int bold) {
    const QByteArray t = measuredText(text);
    const long long len = Len(t);
    const double W = static_cast<double>(CLng(width)) * 0.9;
    const double H = static_cast<double>(CLng(height)) * 0.9;
    double size = std::max(static_cast<double>(CLng(startSize)), FitFontFloor);
    m.setBold(bold != 0);

    for (;;) {
        m.setSize(size);
        if (m.width(t) < W) return CInt(size);

        // Greedy word wrap: each line ends at the last space that still lets
        // it fit, searched from the end of the text.
        long long n = 0;
        long long start = 1;
        bool wrapped = false;
        for (;;) {
            long long found = 0;
            for (long long i = len; i >= start; --i) {
                if (isSpace(t, i) && m.width(Mid(t, start, i - start) + " ") < W) {
                    found = i;
                    break;
                }
            }
            if (found == 0) break;
            ++n;
            start = found + 1;
            if (m.width(Mid(t, start)) < W) {
                ++n;
                wrapped = true;
                break;
            }
        }
        if (wrapped && !(static_cast<double>(n) * m.height(t) > H)) return CInt(size);

        // Nothing fits at the smallest size either: stop there.
        if (size - 0.5 < FitFontFloor) return CInt(size);
        size -= 0.5;
    }
}

int FitLongTextToBox(TextMeasure& m, const QByteArray& text, double width, double height,
                     double startSize, int bold) {
    const QByteArray t = measuredText(text);
    const long long len = Len(t);
    const double W = static_cast<double>(CLng(width)) * 0.95;
    const double H = static_cast<double>(CLng(height)) * 0.9;
    double size = static_cast<double>(CLng(startSize));
    m.setBold(bold != 0);

    for (;;) {
        m.setSize(size);
        long long n = 0;
        long long start = 1;
        bool smaller = false;
        for (;;) {
            // The window of the next line ends at the last word that ends
            // within 150 characters; the scan starts at that word's last
            // letter and so breaks before it.
            long long d = std::min(start + 150, len);
            while (d >= 1 && !isSpace(t, d)) --d;
            while (d >= 1 && isSpace(t, d)) --d;

            long long found = 0;
            for (long long i = d; i >= start; --i) {
                if (isSpace(t, i) && m.width(Mid(t, start, i - start) + " ") < W) {
                    found = i;
                    break;
                }
            }
            if (found > 0) {
                ++n;
                start = found + 1;
                if (len - start + 1 < 100 && m.width(Mid(t, start)) < W) {
                    ++n;
                    break;
                }
                continue;
            }
            if (n == 0 && size > FitLongTextFloor) {
                smaller = true;
                break;
            }
            if (m.width(Mid(t, start)) < W) {
                ++n;
                break;
            }
            if (size > FitLongTextFloor) smaller = true;
            break;
        }
        if (!smaller && static_cast<double>(n) * m.height(t) > H && size > FitLongTextFloor) smaller = true;
        if (!smaller) return CInt(size);
        size -= 0.5;
    }
}

QByteArray LowerCaseText(const QByteArray& text) {
    if (FontCharset != 238) return LCase(text, FontCharset);
    QByteArray out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (static_cast<unsigned char>(ch)) {
        case 165: out += char(185); break; // Ą
        case 163: out += char(179); break; // Ł
        case 143: out += char(159); break; // Ź
        case 175: out += char(191); break; // Ż
        case 159: out += char(159); break; // ź stays
        default: out += LCase(QByteArray(1, ch), FontCharset); break;
        }
    }
    return out;
}

namespace {

class FormMeasure : public TextMeasure {
public:
    void setBold(bool bold) override {
        Form* f = frmFonts::instance();
        f->setFontCharset(FontCharset);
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

int FitFontToBox(const QByteArray& text, double width, double height, double startSize, int bold) {
    return FitFontToBox(FontsMeasure(), text, width, height, startSize, bold);
}

int FitLongTextToBox(const QByteArray& text, double width, double height, double startSize, int bold) {
    return FitLongTextToBox(FontsMeasure(), text, width, height, startSize, bold);
}

double ShrinkToWidth(const std::function<double(double)>& widthAt, double maxWidth, double startSize, double floor) {
    double size = startSize;
    while (widthAt(size) > maxWidth && size - 1 >= floor) size -= 1;
    return size;
}
