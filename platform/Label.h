#pragma once
// A caption drawn on its container: transparent or opaque, aligned, word
// wrapped, sized to its text on request. An '&' shows literally.
// Like the desktop's labels, a caption always wraps at the label's width
// unless the label sizes itself without WordWrap; a word wider than the
// label stays whole (and is cut off). Nothing is drawn outside the label.
#include "platform/Basic.h"
#include "platform/Control.h"


class Label : public Control {
    Q_OBJECT
public:
    Label(Form* form, const QString& name, int index = -1);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    int Alignment() const { return alignment_; }   // 0 left, 1 right, 2 centre
    void setAlignment(int a);
    // AutoSize with WordWrap grows/shrinks the height, keeping the width;
    // AutoSize alone fits width and height to the text's lines.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    int BackStyle() const { return backStyle_; }   // 0 transparent, 1 opaque
    void setBackStyle(int s);
    int BorderStyle() const { return borderStyle_; } // 0 none, 1 fixed single
    void setBorderStyle(int s);
    // The colour of the single-line border (black unless set).
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    bool UseMnemonic = false;  // always literal '&'
    // Blank lines before the caption's first line of text and after its
    // last hold no line (so by default): a field its author ended (or
    // began) with Enter shows as it would without them. The caption keeps
    // them.
    bool SkipsOuterBlankLines() const { return skipsOuterBlankLines_; }
    void setSkipsOuterBlankLines(bool s);

    // The lines as drawn (after wrapping), for tests and measuring.
    QStringList drawnLines(qsizetype mostLines = 0) const;
    // The lines the caption would take word-wrapped at `width` twips, at the
    // label's font, whatever its own width and sizing.
    QStringList drawnLinesAt(double width, qsizetype mostLines = 0) const;
    // The width the label takes when it sizes itself to `text` on one line
    // at `points`, unbounded (twips).
    double oneLineWidth(const QByteArray& text, double points) const;
    // Pixel inset of the text from the widget edge (the border).
    int borderPx() const { return borderStyle_ ? 1 : 0; }

    // What a fitting found for a text in a box (twips; a height of 0 for a
    // one-line fitting): whether the text fits there at some size. A label
    // that sizes itself and shows a text that fits at no size keeps to that
    // box: it grows no wider than the width on one line and shows no more
    // lines than the height holds at its size; what is cut is cut from the
    // drawing, never from the caption. A fitting of the label's caption
    // frees it (the text fits) or holds it to another box; a label given a
    // text that was found to fit nowhere on its form keeps to that text's
    // box. Any other caption, font or size is judged again in the label's
    // box: held while it does not show whole there at the label's font,
    // freed once it does. A box is scaled as the form's layout is (full
    // screen, a new window size). So a form that fits a text and lets its
    // label size itself never sees the label grow past the box, whatever
    // the text, however often it is set again, whichever of the form's
    // labels it moves to and at whatever size the form is laid out; and no
    // text that shows whole is cut by an older one's box.
    static void noteFitted(const QByteArray& text, double width, double height, bool fits);
    // The bounds taken at the label's size (0: free); a label with bounds
    // is held to a box its text may not fit, and is cut to it.
    double MostWidth() const { return mostWidth_; }
    int MostLines() const { return mostLines_; }
    bool Clipped() const { return mostWidth_ > 0 || mostLines_ > 0; }

    void copyFrom(const Control& other) override;

protected:
    void sizeChanged() override;
    void fontChanged() override;
    void applyColors() override;

private:
    friend class LabelWidget;
    void fitSize();
    QString shownText(const QByteArray& text) const;
    QByteArray caption_;
    int alignment_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    QColor borderColor_ = QColor(0, 0, 0);
    bool fitting_ = false;
    bool skipsOuterBlankLines_ = true;
    // The caption as it is laid out (SkipsOuterBlankLines).
    QByteArray laidOutCaption() const;
    // The box the label is held to (twips; a height of 0 holds the width of
    // one line only), and what it comes to at the label's size.
    bool held_ = false;
    double holdWidth_ = 0, holdHeight_ = 0;
    // The form's layout scale the hold box is of.
    double heldAt_ = 1;
    double mostWidth_ = 0;
    int mostLines_ = 0;
    // Takes what a fitting noted for the caption, if any; else judges the
    // caption in the box it is held to.
    void takeNotedFit();
    double formScale() const;
    // Whether the caption, laid out at the label's font and width, shows
    // whole in a box (a height of 0: the width of one line only).
    bool showsWholeIn(double width, double height) const;
    // The last size fitted to the text, by what it was fitted from: a label
    // is told its text, font, wrapping and place one by one, and each of
    // them fits it again, mostly to the same.
    struct Fitted {
        QByteArray caption;
        FontSpec font;
        bool wordWrap = false;
        int border = 0;
        int wrapPx = 0;   // the width the lines wrap at (word-wrapped labels)
        double mostWidth = 0;
        int mostLines = 0;
        double width = 0, height = 0;
        bool operator==(const Fitted& o) const {
            return caption == o.caption && font == o.font && wordWrap == o.wordWrap && border == o.border &&
                   wrapPx == o.wrapPx && mostWidth == o.mostWidth && mostLines == o.mostLines;
        }
    };
    Fitted fitted_;
    bool hasFitted_ = false;
};
