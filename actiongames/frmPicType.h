#pragma once
// Type on a picture or sound file: one item at a time, its picture or a
// Play button above its hidden answer; numbered squares and Previous/Next
// move between items; a bar shows the share of characters found.
#include "actiongames/TypeForm.h"
#include "actiongames/TypeRules.h"
#include "platform/ControlArray.h"
#include <memory>

#include "platform/ControlsFwd.h"
namespace wordgames { class LetterKeypad; }

class frmPicType : public TypeForm {
    Q_OBJECT
public:
    frmPicType();
    ~frmPicType() override;

    ControlArray<Image> Image1;     // item pictures
    Label* Label14Button = nullptr; // Play (sound files), centred on its box
    Label* Label14Box = nullptr;    // the Play button's face
    ControlArray<Label> Label5;     // item answers
    ControlArray<Label> Label13;    // the numbers of the squares, centred on them
    ControlArray<Label> Label13Box; // the squares; the shown item's is framed
    Label* Label10 = nullptr;       // item number
    Label* Label11 = nullptr;       // progress track
    Label* Label12 = nullptr;       // progress bar
    Shape* Shape2 = nullptr;        // band behind the item
    ControlArray<Image> Image8;     // Previous (normal, hover, pressed)
    ControlArray<Image> Image7;     // Next
    Label* Image8Label = nullptr;
    Label* Image7Label = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;

    int TypeItemCount = 0;
    int TypeItemShown = 0;
    std::vector<QByteArray> ItemMedia, ItemAnswers;
    bool declined() const { return declined_; }
    int progressWidth() const;

    // Handlers, public for tests.
    void ChooseItem(int i);
    void NextItem();
    void PreviousItem();
    void PlayItemSound();
    void TypeKeyClick(wordgames::KeyGroup g, int index) override;
    void TypedKey(int keyCode);
    void PicTypeFinishLights();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    void showItem(int i, bool arm);
    void applyResult(const typing::Game::Result& r, wordgames::KeyGroup g, int index);
    void placeAnswer(Label* l);
    // The numbers and Play in the middle of their boxes.
    void centreCaptions();
    void frameSquare(int i, bool framed);
    // The counters and the progress bar.
    void showCounters();

    bool declined_ = false;
    int flashTick_ = 0;
    bool flashPhase_ = false;
};
