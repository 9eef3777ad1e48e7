#pragma once
// Type on the lines of a text or grid file: every answer's letters and
// digits are hidden; the pupil picks a line and types its answer in order
// on the keyboard or the on-screen keys.
#include "actiongames/TypeForm.h"
#include "actiongames/TypeRules.h"
#include "platform/ControlArray.h"
#include <memory>

#include "platform/ControlsFwd.h"
namespace wordgames { class LetterKeypad; }

class frmTextType : public TypeForm {
    Q_OBJECT
public:
    frmTextType();
    ~frmTextType() override;

    ControlArray<Label> Label8;       // line numbers
    ControlArray<Label> Label1;       // prompt boxes
    ControlArray<Label> Label1Text;   // prompt texts
    ControlArray<Label> Label5;       // answer boxes
    ControlArray<Label> Label5Text;   // answer texts
    Timer* Timer2 = nullptr;             // placement

    int TypeLineCount = 0;
    std::vector<QByteArray> TypePrompts, TypeAnswers;
    typing::RowGeometry rows;
    int SelectedLine = 0;
    bool declined() const { return declined_; }

    // Handlers, public for tests.
    void SelectLine(int i, bool byPrompt);
    void NextLine();
    void TypeKeyClick(wordgames::KeyGroup g, int index) override;
    void TypedKey(int keyCode);
    void TypeFinishLights();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    void OnItemCountUnchanged() override;

private:
    void applyResult(const typing::Game::Result& r, wordgames::KeyGroup g, int index);
    void fitText(Label* text, Label* box, Label* column0);

    bool declined_ = false;
};
