/*
 * Creates the hidden, auto-starting MediaPlayer1 for sound prompts, runs `ended` at each end of
 * stream, and fixes the form's front page to frmPSFront.
 */
#include "actiongames/PicSoundPlayer.h"
#include "platform/MediaPlayer.h"
#include "shell/ActivityFrame.h"

MediaPlayer* MakePicSoundPlayer(ActivityForm* form, std::function<void()> ended) {
    auto* player = new MediaPlayer(form, "MediaPlayer1");
    player->Move(0, 8000, 2000, 375);
    player->setVisible(false);
    player->setAutoStart(true);
    player->EndOfStream = std::move(ended);
    form->setFrontRule(ActivityForm::FrontRule::Fixed, "frmPSFront");
    return player;
}
