#pragma once
// The accents palette: a small window that stays above all others in the
// bottom right corner of the screen with keys for the accented letters of
// the opened file's code page (its label language). A click puts the
// letter on the clipboard; the palette closes as soon as it loses the focus.
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include <QList>

class frmAccents : public Form {
    Q_OBJECT
public:
    frmAccents();

    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    ControlArray<Label> lcletter, ucletter, xletter;
    ControlArray<Shape> lcButBot, ucButBot, xButBot;
    ControlArray<Shape> lcButTop, ucButTop, xButTop;

    // The three letter sets for a font charset (single-byte letters).
    static QList<QByteArray> LowerCaseKeys(int charset);
    static QList<QByteArray> UpperCaseKeys(int charset);
    static QList<QByteArray> ExtraKeys(int charset);
    // The scale of the palette in full-screen mode on a screen of that size.
    static double FullScreenFactor(double screenWidth, double screenHeight);

    // Puts a key's letter on the clipboard (as its click does).
    static void CopyLetter(const QByteArray& letter);

protected:
    void Form_Load() override;
    void Form_Deactivate() override;

private:
    void layOutSet(ControlArray<Label>& letters, ControlArray<Shape>& bases, ControlArray<Shape>& faces,
                   const QList<QByteArray>& keys, int& next, double& left, double& top);
    void wireKey(Label* key);
};
