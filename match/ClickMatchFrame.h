#pragma once
// What the picture and picture-sound click-match forms build alike: the
// band behind the exercise, the lettered picture tiles and the bar of "-",
// "+" and the number of items, resize, help, Restart and Return.
#include "match/ExerciseFrameForm.h"
#include "platform/ControlArray.h"
#include <QColor>

#include "platform/ControlsFwd.h"

class ClickMatchForm : public ExerciseFrameForm {
    Q_OBJECT
public:
    explicit ClickMatchForm(const QString& name) : ExerciseFrameForm(name) {}

    ControlArray<Image> Image1;        // pictures
    ControlArray<Label> Label3;        // their letter tags
    Shape* Shape6 = nullptr;           // the play band
    Label* NoOfItemsLabel = nullptr;
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    int PairCount = 0;

protected:
    // The right end of the bar at top: resize, help, Restart and Return
    // (named as the form names them) and the placement timer, wired with the
    // "-" and "+" of the bar.
    void buildBarEnd(double top, const char* restartName, const char* returnName, CommandButton*& restart,
                     CommandButton*& ret);
};

namespace clickmatch {

// The band behind the exercise, in colour back.
Shape* MakeBand(Form* form, const QColor& back);
// Picture tile i: its frame (named frameName), its stretched picture and
// its letter tag, all at the first tile's place until the load lays them out.
void MakePictureTile(Form* form, int i, const char* frameName, ControlArray<Label>& frames,
                     ControlArray<Image>& pictures, ControlArray<Label>& tags);
// "-", "+" and the number of items (in colour fore) along the bar at top.
Label* MakeItemBar(Form* form, double top, const QColor& fore, CommandButton*& less, CommandButton*& more);

} // namespace clickmatch
