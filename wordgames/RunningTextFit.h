#pragma once
// Fitting a word game's text box to its running text, measured on the
// form's hidden label `invislabel` (hidden letters measured as "W").
#include "shell/StateLists.h"
#include <QByteArray>

#include "platform/ControlsFwd.h"

namespace wordgames {

// By word count: the long-text fit from startSize x LayoutScale, not below
// floor x LayoutScale; then the box moves down a third of its spare height
// and loses half of it. Returns the size put on the box.
double FitTextBoxByWords(TextBox* text1, Label* invislabel, const QByteArray& masked, int startSize, int floor);
// The mix-and-gap forms of Click + Fill, Word Guess and Anagrams.
double FitRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked, int wordCount);
// The dialogue forms: the label shrinks from the box's present size until
// the text fits, not below 18 x LayoutScale, then line by line to the
// largest size at which every line fits the box on its own. The label wraps
// no wider than the box and its height counts at the box's line pitch and
// inner margins, so that what fits shows whole.
double FitDialogueRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked,
                                  const TextList& linesA, int countA, const TextList& linesB, int countB);
// The spare-height step on its own, the label's lines taken at the box's
// line pitch and inner margins.
void ShrinkTextBoxToLabel(TextBox* text1, Label* invislabel);

} // namespace wordgames
