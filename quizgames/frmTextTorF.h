#pragma once
// True or False: at a steady pace the form shows a prompt beside an answer,
// its own or another item's; the pupil clicks TRUE for a right pair. Every
// item caught ends the game. A bar of ten marks sets the pace.
#include "platform/ControlArray.h"
#include "quizgames/QuizForm.h"
#include "quizgames/TrueFalseRules.h"

#include "platform/ControlsFwd.h"

class frmTextTorF : public quiz::QuizForm {
    Q_OBJECT
public:
    frmTextTorF();

    ControlArray<Shape> Shape1;         // the two panels
    Label* Label1 = nullptr;            // prompt box
    Label* Label1Text = nullptr;
    Label* Label2 = nullptr;            // answer box
    Label* Label2Text = nullptr;
    Image* Image1 = nullptr;            // picture
    CommandButton* Command2 = nullptr;  // TRUE ?
    Label* Label10 = nullptr;           // "Correct !!" / "Wrong !!"
    Label* Label6 = nullptr;
    Label* Label7 = nullptr;
    Label* Label8 = nullptr;
    Label* Label11 = nullptr;           // instruction, kept hidden
    Label* Label12 = nullptr;           // "out of N"
    ControlArray<Shape> Shape3;         // count boxes (0 wrong, 1 right)
    Label* Label3 = nullptr;            // right count
    Label* Label4 = nullptr;            // wrong count
    Shape* Shape2 = nullptr;            // score box
    Label* Label5 = nullptr;            // score
    ControlArray<Label> timlab;         // speed marks
    Label* timlabcover = nullptr;
    Image* Image3 = nullptr;            // pace clock
    CommandButton* Command4 = nullptr;  // Restart
    CommandButton* Command3 = nullptr;  // Return
    Timer* Timer1 = nullptr;            // pairs
    Timer* Timer2 = nullptr;            // placement

    // Item i in play is pair PairItems.at(i) of the file, read where it
    // lies, drawn when the item is first shown; its false answer is the
    // answer of pair FalseItems.itemFor(that pair).
    quiz::QuizPairs Pairs;
    quiz::LazyPairDraw PairItems;
    truefalse::FalseAnswers FalseItems;
    QByteArray PairPrompt(int i) const { return Pairs.prompts[size_t(PairItems.at(i))]; }
    QByteArray PairAnswer(int i) const { return Pairs.answers[size_t(PairItems.at(i))]; }
    QByteArray PairFalseAnswer(int i) const {
        return Pairs.answers[size_t(FalseItems.itemFor(PairItems.at(i)))];
    }
    int SpeedLevel = truefalse::StartLevel;
    const truefalse::TrueFalseGame& game() const { return game_; }

    void ShowNextPair();
    void TrueClick();
    void SpeedBarMouse(int button, double x, bool release);
    void SoundEnded();

protected:
    void Form_Load() override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override { return {Timer1}; }
    bool GameUnderway(bool) const override { return true; }

private:
    void build();
    void layOutByKind();
    void showPair(const QByteArray& prompt, const QByteArray& answer);
    void fitText(Label* text, const Label* box);
    void fitCount(Label* count, const Shape* box, double startSize);
    void paintMarks();
    static void showPictureOrNothing(Image* image, const QByteArray& path);

    truefalse::TrueFalseGame game_;
    quiz::PromptKind promptKind_ = quiz::PromptKind::Text;
    bool pictureAnswers_ = false;
};
