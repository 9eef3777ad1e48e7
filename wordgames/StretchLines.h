#pragma once
// The three lines of a stretch game on its form: the words before the
// stretch (right-aligned), the stretch itself with its hidden letters
// (centred, shrunk to its limit) and the words after it. Placed at the
// present LayoutScale and LayoutOffsetX, their layout records kept.
#include "platform/ControlArray.h"
#include "shell/StateLists.h"
#include "wordgames/TextStretch.h"
#include <QColor>

#include "platform/ControlsFwd.h"

namespace wordgames {

class StretchLines {
public:
    StretchLines(Form* form, const StretchGameRule& rule, const QColor& contextColour);

    Label* Label2 = nullptr;          // the stretch line
    ControlArray<Label> Label9;       // 0 before, 1 after

    // Builds and trims the context lines of a stretch.
    void showContext(const TextList& fullWords, int wordCount, const TextStretch& stretch, bool ellipsis);
    // Shows the stretch line (masked or in full), fits it and puts the
    // after-line below it.
    void showStretch(const QByteArray& text);
    // Puts a changed line in place at the size it has (a letter filled in
    // or revealed).
    void replaceStretch(const QByteArray& text);
    // After a relayout: the stretch line fitted again, the after-line below it.
    void refit();
    void clear();

private:
    void placeBefore();
    Form* form_;
    StretchGameRule rule_;
};

} // namespace wordgames
