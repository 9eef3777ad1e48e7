/*
 * Constructors of the three media pelmanism forms. Each places the two-player panel and the small
 * pictures through pelMediaPanel, then gives Restart and Return its own boxes. Only the picture
 * form sets a caption. The picture-and-sound form also moves its counters and enlarges numbers and
 * letters.
 */
#include "boardgames/frmPSPel1.h"
#include "boardgames/frmPicPel1.h"
#include "boardgames/frmSoundPel1.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"

namespace {
// The two-player panel and the small pictures stand further right than on
// the text form.
void pelMediaPanel(PelmanismForm* f) {
    f->ResizePic->Move(11400, 6600, 375, 375);
    f->HelpPic->Move(11400, 7080, 375, 375);
    f->BigXOLabel(0)->Move(10440, 120, 1335, 1335);
    f->BigXOLabel(1)->Move(10440, 1440, 1335, 1335);
    f->ScoreBackLabel->Move(10440, 3120, 1335, 1455);
    f->LittleXOLabel(0)->Move(10560, 3240, 495, 495);
    f->LittleXOLabel(1)->Move(11280, 3240, 495, 495);
    f->ScoreLabel(0)->Move(10560, 3960, 495, 495);
    f->ScoreLabel(1)->Move(11160, 3960, 495, 495);
}
} // namespace

frmPicPel1::frmPicPel1() : PelmanismForm(QStringLiteral("frmPicPel1"), Family::Picture) {
    setCaption("PICTURE PELMANISM - ONE PLAYER");
    pelMediaPanel(this);
    Command2->Move(9960, 7560, 855, 495);
    Command3->Move(10920, 7560, 855, 495);
}

frmSoundPel1::frmSoundPel1() : PelmanismForm(QStringLiteral("frmSoundPel1"), Family::Sound) {
    pelMediaPanel(this);
    Command2->Move(9720, 7560, 975, 375);
    Command3->Move(10800, 7560, 975, 375);
}

frmPSPel1::frmPSPel1() : PelmanismForm(QStringLiteral("frmPSPel1"), Family::PictureAndSound) {
    pelMediaPanel(this);
    Command2->Move(9960, 7560, 855, 375);
    Command3->Move(10920, 7560, 855, 375);
    // Only the counters' lefts change here; their tops and sizes are not touched.
    Label3(0)->setLeft(3240);
    Label3(1)->setLeft(6960);
    Label4(0)->setLeft(5280);
    Label4(1)->setLeft(9120);
    Label5(0)->setLeft(135);
    Label5(1)->setLeft(1560);
    // All 16 number and letter labels get 48 points, whatever the pair count.
    for (int i = 0; i < 16; ++i) {
        Label1(i)->setFontSize(48);
        Label2(i)->setFontSize(48);
    }
}
