/*
 * Builds and places the three labels of a stretch game: the context labels Label9(0) and
 * Label9(1), and the stretch label Label2. showContext fills and trims the context lines, using
 * each label itself as the width measure. showStretch and refit shrink the stretch line to the
 * rule's limit and hang the after-line below it, while replaceStretch only recentres the line at
 * its present size. Each placing method ends by writing position, size and font size into the
 * label's Tag, so the layout record matches the label as placed.
 */
#include "wordgames/StretchLines.h"
#include "platform/Label.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"

namespace wordgames {

namespace {
// Records left, top, width, height and font size in the label's Tag; called after each move.
void stretchKeepRecord(Label* l) {
    l->Tag = SetTagFontSize(SetTagSize(SetTagLeftTop(l->Tag, l->Left(), l->Top()), l->Width(), l->Height()),
                            l->FontSize());
}
} // namespace

StretchLines::StretchLines(Form* form, const StretchGameRule& rule, const QColor& contextColour)
    : form_(form), rule_(rule) {
    // Index 0 is the before-line, right-aligned at BeforeLineRight; index 1 is the after-line,
    // left-aligned, starting 600 below the stretch line's top.
    for (int i = 0; i < 2; ++i) {
        auto* l = new Label(form, "Label9", i);
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setFontSize(15.75);
        l->setForeColor(contextColour);
        l->setAlignment(i == 0 ? 1 : 0);
        l->setAutoSize(true);
        // For the before-line, left = BeforeLineRight - 1000 with width 1000, so its right edge
        // starts at BeforeLineRight.
        l->Move(i == 0 ? BeforeLineRight - 1000 : AfterLineLeft, i == 0 ? rule.beforeTop : rule.lineTop + 600, 1000,
                360);
        Label9.add(l);
    }
    Label2 = new Label(form, "Label2");
    Label2->setBackStyle(0);
    Label2->setFontBold(true);
    Label2->setFontSize(StretchStartSize);
    Label2->setForeColor(QColor(255, 255, 255));
    Label2->setAutoSize(true);
    Label2->Move(StretchLineCentre, rule.lineTop, 100, 600);
}

void StretchLines::placeBefore() {
    const double s = LayoutScale;
    Label* b = Label9(0);
    // Right-aligns by subtracting the autosized width, so the caption must be set before this
    // call.
    b->setLeft(LayoutOffsetX + BeforeLineRight * s - b->Width());
    b->setTop(rule_.beforeTop * s);
    stretchKeepRecord(b);
}

void StretchLines::showContext(const TextList& fullWords, int wordCount, const TextStretch& stretch, bool ellipsis) {
    const double s = LayoutScale;
    Label* b = Label9(0);
    Label* a = Label9(1);
    // Measures by setting the caption and reading the autosized width, so during trimming the
    // label holds each tried text until the chosen one is set.
    auto widthOf = [](Label* l) {
        return [l](const QByteArray& text) {
            l->setCaption(text);
            return l->Width();
        };
    };
    // The before-line may use the span from BeforeLineLeftLimit to BeforeLineRight: 11145 at scale
    // 1.
    b->setCaption(TrimBeforeLine(BeforeLineText(fullWords, stretch.start, ellipsis), widthOf(b),
                                 (BeforeLineRight - BeforeLineLeftLimit) * s));
    placeBefore();
    // The after-line may use 11295 - 120 = 11175 at scale 1.
    a->setCaption(TrimAfterLine(AfterLineText(fullWords, wordCount, stretch.afterStart, ellipsis), widthOf(a),
                                (AfterLineRightLimit - AfterLineLeft) * s));
    a->setLeft(LayoutOffsetX + AfterLineLeft * s);
    stretchKeepRecord(a);
}

void StretchLines::showStretch(const QByteArray& text) {
    Label2->setCaption(text);
    refit();
}

void StretchLines::replaceStretch(const QByteArray& text) {
    Label2->setCaption(text);
    Label2->setLeft(LayoutOffsetX + StretchLineCentre * LayoutScale - Label2->Width() / 2);
    stretchKeepRecord(Label2);
}

void StretchLines::refit() {
    const double s = LayoutScale;
    const double size = FitStretchSize(
        [this](double pt) {
            Label2->setFontSize(pt);
            return Label2->Width();
        },
        StretchStartSize * s, rule_.lineLimit * s);
    Label2->setFontSize(size);
    Label2->setLeft(LayoutOffsetX + StretchLineCentre * s - Label2->Width() / 2);
    Label2->setTop(rule_.lineTop * s);
    stretchKeepRecord(Label2);
    Label* a = Label9(1);
    // The after-line follows the fitted stretch line's height, 60 scaled units below it.
    a->setTop(Label2->Top() + Label2->Height() + 60 * s);
    stretchKeepRecord(a);
    placeBefore();
}

// Only the captions are blanked; positions, font sizes and layout records stay.
void StretchLines::clear() {
    Label2->setCaption(QByteArray());
    Label9(0)->setCaption(QByteArray());
    Label9(1)->setCaption(QByteArray());
}

} // namespace wordgames
