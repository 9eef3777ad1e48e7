#pragma once
// Front page of a text-match file: three rows of pairs, the tiles, an
// optional sound for the whole file, and the worksheets.
#include "match/FrontPageRows.h"
#include "platform/MediaPlayer.h"

class frmTextFront : public RowPreviewFront {
    Q_OBJECT
public:
    frmTextFront();

    MediaPlayer* MediaPlayer1 = nullptr;
    Label* Label8 = nullptr;           // frame behind the media player
    Label* NoOfItemsLabel = nullptr;

protected:
    fronts::FrontFacts frontFacts() const override;
    void afterTilesChosen() override;
    void setOwnCaptions() override;
    void stopSound() override;
    QColor bandBorderColor() const override;
    QColor coverBackColor() const override;
    QColor noteForeColor() const override;
};
