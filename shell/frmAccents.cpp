/*
 * Builds the accents palette. The constructor makes a hidden first member of each key set's three
 * control arrays: a base shape, a face shape and a letter label. Form_Load loads one member per
 * letter of the file's charset. It flows the lower-case, upper-case and extra sets through a
 * shared left and top, sizes the window to the rows used, and scales everything in full-screen
 * mode. A key's click puts its letter on the clipboard as Unicode.
 */
#include "shell/frmAccents.h"
#include "platform/CodePage.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QApplication>
#include <QClipboard>
#include <QThread>

namespace {
// Each code becomes a one-byte array, and codes above 127 keep their byte through the char cast.
QList<QByteArray> bytes(std::initializer_list<int> codes) {
    QList<QByteArray> out;
    for (int c : codes) out << QByteArray(1, static_cast<char>(c));
    return out;
}
constexpr double KeySize = 495;
constexpr double FirstKeyTop = 1200;
constexpr double RowLeft = 120;
} // namespace

// Charset 0 gets 31 letters; any other charset gets nine. The upper-case set is 30 against nine,
// and the extra set is two against nine.
QList<QByteArray> frmAccents::LowerCaseKeys(int charset) {
    if (charset != 0) return bytes({185, 230, 234, 179, 241, 243, 156, 159, 191});
    return bytes({224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
                  241, 242, 243, 244, 245, 246, 156, 248, 249, 250, 251, 252, 253, 255, 223});
}

QList<QByteArray> frmAccents::UpperCaseKeys(int charset) {
    if (charset != 0) return bytes({165, 198, 202, 163, 209, 211, 140, 143, 175});
    return bytes({192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,
                  209, 210, 211, 212, 213, 214, 140, 216, 217, 218, 219, 220, 221, 159});
}

QList<QByteArray> frmAccents::ExtraKeys(int charset) {
    if (charset != 0) return bytes({228, 235, 246, 252, 223, 196, 203, 214, 220});
    return bytes({161, 191});
}

// A screen wider than 1.3 to 1 scales by height against 9000, and any other by width against
// 12000. A 28800 x 16200 screen (ratio 1.78) gives 1.8, and a 19200 x 15360 one (ratio 1.25) gives
// 1.6.
double frmAccents::FullScreenFactor(double screenWidth, double screenHeight) {
    if (screenWidth / screenHeight > 1.3) return screenHeight / 9000.0;
    return screenWidth / 12000.0;
}

void frmAccents::CopyLetter(const QByteArray& letter) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    // With no clipboard nothing happens. Otherwise the clipboard is cleared, the calling thread
    // waits 100 ms, and the letter is set after conversion from the file's charset.
    clip->clear();
    QThread::msleep(100);
    clip->setText(codepage::toUnicode(letter, FileCharset()));
}

frmAccents::frmAccents() : Form(QStringLiteral("frmAccents")) {
    BorderStyle = 3;
    MinButton = false;
    MaxButton = false;
    ShowInTaskbar = false;
    AlwaysOnTop = true;
    setBackColor(RGB(255, 255, 255));
    // This is only the design size; Form_Load replaces width and height with values from the
    // laid-out keys.
    Move(0, 0, 4755, 5265);

    auto instruction = [this](const char* name, double top, const QByteArray& text) {
        Label* l = new Label(this, QString::fromLatin1(name));
        l->Move(120, top, 4455, 375);
        l->setBackStyle(0);
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setForeColor(RGB(64, 64, 64));
        l->setFontSize(8.25);
        l->setFontBold(true);
        l->setCaption(text);
        return l;
    };
    Label3 = instruction("Label3", 120, "Click on a letter to add it to the clipboard.");
    Label4 = instruction("Label4", 600, "Use \"Ctrl V\" to paste the letter into the exercise.");

    // A square base, a smaller square face in the same border colour, and a bold label sized to
    // one key, all hidden until layOutSet shows the loaded members.
    auto keySet = [this](ControlArray<Label>& letters, ControlArray<Shape>& bases, ControlArray<Shape>& faces,
                         const char* letterName, const char* baseName, const char* faceName, QColor face,
                         QColor base) {
        Shape* b = new Shape(this, QString::fromLatin1(baseName), 0);
        b->Move(0, 0, 465, 465);
        b->setShape(4);
        b->setFillStyle(0);
        b->setFillColor(base);
        b->setBorderColor(base);
        b->setVisible(false);
        bases.add(b);
        Shape* f = new Shape(this, QString::fromLatin1(faceName), 0);
        f->Move(0, 0, 405, 405);
        f->setShape(4);
        f->setFillStyle(0);
        f->setFillColor(face);
        f->setBorderColor(base);
        f->setVisible(false);
        faces.add(f);
        Label* l = new Label(this, QString::fromLatin1(letterName), 0);
        l->Move(RowLeft, FirstKeyTop, KeySize, KeySize);
        l->setAlignment(2);
        l->setFontSize(15.75);
        l->setFontBold(true);
        l->setBackStyle(0);
        l->setVisible(false);
        letters.add(l);
    };
    keySet(lcletter, lcButBot, lcButTop, "lcletter", "lcButBot", "lcButTop", RGB(255, 255, 192), RGB(192, 192, 0));
    keySet(ucletter, ucButBot, ucButTop, "ucletter", "ucButBot", "ucButTop", RGB(255, 224, 192), RGB(255, 128, 0));
    keySet(xletter, xButBot, xButTop, "xletter", "xButBot", "xButTop", RGB(255, 255, 255), RGB(192, 192, 192));
}

void frmAccents::wireKey(Label* key) {
    // The letters are those of the opened file's code page.
    ShowAsFileText(key);
    // The letter turns red while the mouse is held on it and black again on release.
    key->MouseDown = [key](int, int, double, double) { key->setForeColor(RGB(255, 0, 0)); };
    key->MouseUp = [key](int, int, double, double) { key->setForeColor(RGB(0, 0, 0)); };
    key->Click = [key] { CopyLetter(key->Caption()); };
}

void frmAccents::layOutSet(ControlArray<Label>& letters, ControlArray<Shape>& bases, ControlArray<Shape>& faces,
                           const QList<QByteArray>& keys, int& next, double& left, double& top) {
    (void)next;
    // Each key is moved before the wrap test, so the key that crosses the edge stays in its row.
    // With keys 495 wide, keys sit at 120, 615, and so on up to 4080, nine to a row, and the next
    // key starts one row lower at 120. left and top carry into the next set.
    for (int i = 0; i < keys.size(); ++i) {
        Label* key = letters.Load(i);
        bases.Load(i);
        faces.Load(i);
        key->setVisible(true);
        key->Move(left, top);
        const double w = key->Width();
        if (left + w > RowLeft + 8 * w) {
            top += key->Height();
            left = RowLeft;
        } else {
            left += w;
        }
        key->setCaption(keys.at(i));
        wireKey(key);
    }
    // Dress the set: a base, a face on it, the letter centred on the face.
    for (int i = 0; i < keys.size(); ++i) {
        Label* key = letters(i);
        Shape* base = bases(i);
        Shape* face = faces(i);
        base->setVisible(true);
        face->setVisible(true);
        base->Move(key->Left() + 15, key->Top() + 15);
        base->ZOrder(0);
        face->Move(base->Left() + 30, base->Top() + 15);
        face->ZOrder(0);
        key->ZOrder(0);
        key->setBackStyle(0);
        key->setWordWrap(true);
        key->setAutoSize(true);
        key->setWidth(face->Width());
        key->setLeft(face->Left());
        key->setTop(face->Top() + (face->Height() - key->Height()) / 2);
    }
}

void frmAccents::Form_Load() {
    struct Texts { long base; int first; };
    // When LanguageBase equals a row's base, the two instructions take the UI texts at that row's
    // index and the next one. With no match they keep the English captions from the constructor.
    static const Texts texts[] = {{10000, 223}, {20000, 823}, {12000, 1123}, {14000, 1423}};
    for (const Texts& t : texts)
        if (LanguageBase == t.base) {
            Label3->setCaption(UiTextAt(t.first));
            Label4->setCaption(UiTextAt(t.first + 1));
        }
    setCaption(UI(32));

    double left = RowLeft, top = FirstKeyTop;
    int next = 0;
    const int letters = FileCharset();
    layOutSet(lcletter, lcButBot, lcButTop, LowerCaseKeys(letters), next, left, top);
    layOutSet(ucletter, ucButBot, ucButTop, UpperCaseKeys(letters), next, left, top);
    layOutSet(xletter, xButBot, xButTop, ExtraKeys(letters), next, left, top);
    ApplyFormFont(this);

    double f = 1;
    if (FullScreen == 1) f = FullScreenFactor(Screen::Width(), Screen::Height());
    // top holds the last row's top, or the next row's top when the final key wrapped. The window
    // then goes to the bottom right corner, 420 above the screen's bottom edge.
    setHeight((top + 600) * f);
    setWidth(4755 * f);
    setLeft(Screen::Width() - Width());
    setTop(Screen::Height() - (Height() + 420));
    if (f != 1) {
        // Every control is moved and sized by f, and each label's font size is scaled too. Each
        // label's charset is then set again from ControlCharset.
        for (Control* c : Controls()) {
            c->Move(c->Left() * f, c->Top() * f, c->Width() * f, c->Height() * f);
            if (c->kind() == ControlKind::Label) {
                c->setFontSize(c->FontSize() * f);
                c->setFontCharset(ControlCharset(c));
            }
        }
    }
}

void frmAccents::Form_Deactivate() {
    // Clicking anywhere else closes the palette; the letter stays on the clipboard.
    Unload(1);
}
