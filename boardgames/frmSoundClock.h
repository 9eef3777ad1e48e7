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

    ControlArray<Label> Label1;        // tile letters
    ControlArray<Image> Label1Image;   // tile pictures
    ControlArray<Label> Label1Cover;   // tile backings
    ControlArray<Label> Label2;        // answers
    ControlArray<Label> Label7;        // answer numbers
    ControlArray<Shape> Shape1;        // answer boxes
    ControlArray<Label> CoverLabel2;   // click catchers over the answers

    std::vector<QByteArray> PromptSounds, AnswerTexts, ShuffledAnswers;
    double AnswerTextWidth = 0;
    againstclock::SoundGeometry geometry;

    void TileClick(int p);
    void AnswerClick(int a);
    // The tile picture: pale pink in the middle shading to deeper pink edges.
    static QPixmap TilePicture();

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void disableBoard() override;

private:
    void build();
    void fitRows();
    void centreLetters();
    void tileLook(int i, bool selected);
};
