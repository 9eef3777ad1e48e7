#pragma once
// Hangman: each miss draws more of a gallows and a stick figure in white
// on black; six lose the word and everything turns red while the red
// figure trembles; a solved word takes the gallows down and the freed
// figure hops away to the left.
#include "platform/ControlArray.h"
#include "spellgames/HangmanForm.h"

#include "platform/ControlsFwd.h"

class frmOLDHangman : public spelling::HangmanForm {
    Q_OBJECT
public:
    frmOLDHangman();

    ControlArray<::Line> Line1;   // base, post, beam, brace, rope, body, arms, legs
    Shape* Shape1 = nullptr;      // the head
    Image* Image1 = nullptr;      // the freed figure
    Image* Image2 = nullptr;      // the condemned figure
    int HopCountdown = 0;

    static const QColor Faint;    // &H404040, the undrawn gallows

    void Timer1_Timer() override;
    void Timer2_Timer() override;
    void Timer3_Timer() override;

protected:
    void OnMiss() override;
    void OnNext() override;
    QPixmap PendingToken() const override;
    QPixmap WonToken() const override;
    QPixmap LostToken() const override;
    int WinCountdownStart() const override { return spelling::TakeDownStart; }

private:
    void paintPiece(int line, const QColor& c);
    void paintHead(const QColor& c);
    // Moves a control by design twips times the scale and keeps the move
    // in its layout record.
    void moveKept(Control* c, double dx, double dy);
};
