#pragma once
// Against the clock on a sound file: lettered pink tiles play the sounds,
// the numbered column holds their answers in random order; a tile first,
// then an answer.
#include "boardgames/ClockForm.h"
#include <QPixmap>

class frmSoundClock : public ClockForm {
    Q_OBJECT
public:
    frmSoundClock();

    ControlArray<Image> Label1Image;   // tile pictures
    ControlArray<Label> Label1Cover;   // tile backings
    // Label2, Label7, Shape1, CoverLabel2: the answers' column.

    std::vector<QByteArray> PromptSounds;
    againstclock::SoundGeometry geometry;

    void TileClick(int p);
    void AnswerClick(int a);
    // The tile picture: pale pink in the middle shading to deeper pink edges.
    static QPixmap TilePicture();

protected:
    Keys layBoard(const boardgames::PairDeal& d) override;
    void OnRelayout() override;
    void disableBoard() override;

private:
    void build();
    void fitRows();
    void centreLetters();
    void tileLook(int i, bool selected);
};
