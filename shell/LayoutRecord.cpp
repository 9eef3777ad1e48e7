// The layout record as text, and the scale of a relayout: no controls here,
// so that the parsing can be checked (and fuzzed) without a window.
#include "shell/LayoutTag.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"

#include <cmath>

using namespace basic;

namespace {

// Position of the "vis" that ends the own value. The part after it holds only
// keywords and numbers, so the last "vis" is the right one even when a game's
// own value happens to contain the letters of a keyword.
long long visPos(const QByteArray& t) { return InStrRev(t, "vis"); }

// Position of a keyword after "vis"; 0 when absent.
long long keyPos(const QByteArray& t, const char* key) {
    const long long v = visPos(t);
    if (v == 0) return 0;
    return InStr(v + 3, t, key);
}

// The record with the text between `key` and `next` (or the end when next is
// null or absent and toEndIfMissing) replaced by value; unchanged when a
// needed keyword is missing.
QByteArray replaceValue(const QByteArray& t, const char* key, const char* next, const QByteArray& value,
                        bool toEndIfMissing = false) {
    const long long a = keyPos(t, key);
    if (a == 0) return t;
    const long long valueStart = a + static_cast<long long>(qstrlen(key));
    if (next == nullptr) return Left(t, valueStart - 1) + value;
    const long long b = InStr(valueStart, t, next);
    if (b == 0) {
        if (toEndIfMissing) return Left(t, valueStart - 1) + value;
        return t;
    }
    return Left(t, valueStart - 1) + value + Mid(t, b);
}

// The text of a value: from the end of its keyword to the next keyword of the
// shape (or the end of the record).
QByteArray valueText(const QByteArray& t, const char* key, const char* next) {
    const long long a = qstrcmp(key, "vis") == 0 ? visPos(t) : keyPos(t, key);
    if (a == 0) return {};
    const long long valueStart = a + static_cast<long long>(qstrlen(key));
    if (next) {
        const long long b = InStr(valueStart, t, next);
        if (b > 0) return Mid(t, valueStart, b - valueStart);
    }
    return Mid(t, valueStart);
}

bool scaleUsable() { return LayoutScale > 0 && std::isfinite(LayoutScale); }

QByteArray designX(double realX) {
    return NumText((static_cast<double>(CLng(realX)) - LayoutOffsetX) / LayoutScale);
}
QByteArray designLength(double real) { return NumText(static_cast<double>(CLng(real)) / LayoutScale); }

} // namespace

QByteArray GetOwnTag(const QByteArray& tag) {
    const long long v = visPos(tag);
    if (v == 0) return tag; // a plain Tag without a record is all own value
    return Mid(tag, 4, v - 4);
}

QByteArray SetOwnTag(const QByteArray& tag, const QByteArray& ownTag) {
    const long long v = visPos(tag);
    if (v == 0) return ownTag;
    return "gen" + ownTag + Mid(tag, v);
}

QByteArray SetTagLeft(const QByteArray& tag, double left) {
    if (!scaleUsable()) return tag;
    return replaceValue(tag, "left", "top", designX(left));
}

QByteArray SetTagTop(const QByteArray& tag, double top) {
    if (!scaleUsable()) return tag;
    return replaceValue(tag, "top", "width", designLength(top));
}

QByteArray SetTagWidth(const QByteArray& tag, double width) {
    if (!scaleUsable()) return tag;
    return replaceValue(tag, "width", "height", designLength(width));
}

QByteArray SetTagHeight(const QByteArray& tag, double height) {
    if (!scaleUsable()) return tag;
    return replaceValue(tag, "height", "font", designLength(height), true);
}

QByteArray SetTagLeftTop(const QByteArray& tag, double left, double top) {
    return SetTagTop(SetTagLeft(tag, left), top);
}

QByteArray SetTagSize(const QByteArray& tag, double width, double height) {
    return SetTagHeight(SetTagWidth(tag, width), height);
}

QByteArray SetTagFontSize(const QByteArray& tag, double size) {
    if (!scaleUsable()) return tag;
    return replaceValue(tag, "font", nullptr, NumText(size / LayoutScale));
}

QByteArray SetTagLineEnds(const QByteArray& tag, double x1, double x2, double y1, double y2) {
    if (!scaleUsable()) return tag;
    const long long a = keyPos(tag, "X1");
    if (a == 0) return tag;
    return Left(tag, a + 1) + designX(x1) + "X2" + designX(x2) + "Y1" + designLength(y1) + "Y2" +
           designLength(y2);
}

long GetTagLeft(const QByteArray& tag) { return static_cast<long>(CLng(Val(valueText(tag, "left", "top")))); }
long GetTagTop(const QByteArray& tag) { return static_cast<long>(CLng(Val(valueText(tag, "top", "width")))); }

bool IsTagVisible(const QByteArray& tag) {
    const long long v = visPos(tag);
    if (v == 0) return false;
    return Mid(tag, v + 3, 1) == "1";
}

QByteArray SetTagVisible(const QByteArray& tag, bool visible) {
    const long long v = visPos(tag);
    if (v == 0) return tag;
    long long next = InStr(v + 3, tag, "left");
    if (next == 0) next = InStr(v + 3, tag, "X1");
    if (next == 0) return tag;
    return Left(tag, v + 2) + (visible ? "1" : "0") + Mid(tag, next);
}

namespace {

// One record read as keyPos and valueText read it, with the last "vis"
// found once: a relayout reads every control's record several times.
class RecordReader {
public:
    explicit RecordReader(const QByteArray& t) : t_(t), v_(visPos(t)) {}
    long long vis() const { return v_; }
    // keyPos: the keyword's position after "vis"; 0 when absent.
    long long key(const QByteArray& k) const { return v_ == 0 ? 0 : InStr(v_ + 3, t_, k); }
    // valueText's number: from the end of the keyword at `at` to `next`
    // (or the end of the record), read with a leading-number parse.
    double number(long long at, const QByteArray& k, const QByteArray* next) const { return Val(text(at, k, next)); }
    QByteArray text(long long at, const QByteArray& k, const QByteArray* next) const {
        if (at == 0) return {};
        const long long valueStart = at + k.size();
        if (next) {
            const long long b = InStr(valueStart, t_, *next);
            if (b > 0) return Mid(t_, valueStart, b - valueStart);
        }
        return Mid(t_, valueStart);
    }

private:
    const QByteArray& t_;
    const long long v_;
};

} // namespace

LayoutRecord ParseLayoutTag(const QByteArray& tag) {
    static const QByteArray Vis = QByteArrayLiteral("vis"), LeftKey = QByteArrayLiteral("left"),
                            TopKey = QByteArrayLiteral("top"), WidthKey = QByteArrayLiteral("width"),
                            HeightKey = QByteArrayLiteral("height"), FontKey = QByteArrayLiteral("font"),
                            X1 = QByteArrayLiteral("X1"), X2 = QByteArrayLiteral("X2"), Y1 = QByteArrayLiteral("Y1"),
                            Y2 = QByteArrayLiteral("Y2");
    LayoutRecord r;
    const RecordReader in(tag);
    const long long v = in.vis();
    if (v == 0) return r;
    r.ownTag = Mid(tag, 4, v - 4);
    if (const long long left = in.key(LeftKey); left > 0) {
        const long long top = in.key(TopKey), width = in.key(WidthKey), height = in.key(HeightKey);
        if (!top || !width || !height) return r;
        r.vis = in.text(v, Vis, &LeftKey);
        r.left = in.number(left, LeftKey, &TopKey);
        r.top = in.number(top, TopKey, &WidthKey);
        r.width = in.number(width, WidthKey, &HeightKey);
        const long long font = in.key(FontKey);
        r.hasFont = font > 0;
        r.height = in.number(height, HeightKey, r.hasFont ? &FontKey : nullptr);
        if (r.hasFont) r.font = in.number(font, FontKey, nullptr);
        r.valid = true;
        return r;
    }
    if (const long long x1 = in.key(X1); x1 > 0) {
        const long long x2 = in.key(X2), y1 = in.key(Y1), y2 = in.key(Y2);
        if (!x2 || !y1 || !y2) return r;
        r.isLine = true;
        r.vis = in.text(v, Vis, &X1);
        r.x1 = in.number(x1, X1, &X2);
        r.x2 = in.number(x2, X2, &Y1);
        r.y1 = in.number(y1, Y1, &Y2);
        r.y2 = in.number(y2, Y2, nullptr);
        r.valid = true;
    }
    return r;
}

LayoutScaleResult ComputeLayoutScale(const LayoutScaleInput& in, bool stepped) {
    LayoutScaleResult r;
    const double dW = in.designWidth;
    const double dSW = in.designScaleWidth;
    const double dSH = in.designScaleHeight;

    auto widthRule = [&](double sw) {
        if (stepped) return static_cast<double>(Int(sw / 15) * 15) / static_cast<double>(Int(dSW / 15) * 15);
        return sw / dSW;
    };
    auto heightRule = [&](double avail) {
        if (stepped) return static_cast<double>(Int(avail / 15) * 15) / static_cast<double>(Int(dSH / 15) * 15);
        return avail / dSH;
    };
    auto snap = [&](double s) { return stepped ? static_cast<double>(Int(s * 15)) / 15.0 : s; };

    double s = 1;
    if (in.windowState == 0) {
        const double avail = static_cast<double>(
            in.fullScreen == 1 ? CLng(in.scaleHeight - 390) : CLng(in.scaleHeight));
        if (dSH / dSW < avail / in.scaleWidth) {
            s = snap(widthRule(in.scaleWidth));
        } else {
            s = snap(heightRule(avail));
            if (in.width > s * dW) r.offsetX = static_cast<long>(CLng((in.width - s * dW) / 2));
        }
    } else if (in.fullScreen == 1) {
        const double avail = static_cast<double>(CLng(in.screenHeight - 390));
        if (avail / in.screenWidth > dSH / dSW) {
            s = snap(widthRule(in.screenWidth));
        } else {
            s = snap(heightRule(avail));
            if (in.screenWidth > s * dW) r.offsetX = static_cast<long>(CLng((in.screenWidth - s * dW) / 2));
        }
    }
    r.scale = s;
    return r;
}
