#pragma once
// The program's own message box (frmMsgBox2) and input box (frmInputBox2):
// a prompt, a title, up to four buttons and an optional warning icon; the
// box sizes itself to the prompt and returns the caption of the pressed
// button (the input box: the typed text, or "#cancel#").
//
// The request travels to the box form through the variables below; the
// reply comes back through the form's Response.
#include <QByteArray>
#include <QList>
#include <array>
#include <functional>

#include "platform/ControlsFwd.h"

// --- The request --------------------------------------------------------------
extern QByteArray MessageBoxPrompt;
extern QByteArray MessageBoxTitle;
extern std::array<QByteArray, 5> MessageBoxButtons; // captions of buttons 1..4 (index 0 unused)
extern QByteArray MessageBoxIcon;                   // "" none; anything else (callers pass "excl") the warning icon
extern QByteArray InputBoxDefault;
extern int MessageBoxPromptCharset;                 // the prompt's charset; -1 the interface's
// The box of the form that opened the last message box; the box is centred on it.
extern long DialogOwnerTop, DialogOwnerLeft, DialogOwnerWidth, DialogOwnerHeight;

// Shows the message box over caller and returns the caption of the pressed
// button ("" for the close box unless button 3 is "Cancel"). Pass " " for
// the buttons not needed; "Okay" as button 1 stands for the interface's OK.
QByteArray ShowOwnMessageBox(Form* caller, const QByteArray& prompt, const QByteArray& title,
                             const QByteArray& button1, const QByteArray& button2 = " ",
                             const QByteArray& button3 = " ", const QByteArray& button4 = " ",
                             const QByteArray& icon = "");
// The same for a prompt that is an activity label (a game's message): the
// prompt shows in the label's own code page (FileCharset).
QByteArray ShowOwnLabelMessageBox(Form* caller, const QByteArray& prompt, const QByteArray& title,
                                  const QByteArray& button1, const QByteArray& button2 = " ",
                                  const QByteArray& button3 = " ", const QByteArray& button4 = " ",
                                  const QByteArray& icon = "");
// Shows the input box centred on the screen and returns the typed text
// without surrounding blanks, or "#cancel#" for Cancel and the close box.
QByteArray ShowOwnInputBox(const QByteArray& prompt, const QByteArray& title, const QByteArray& button1,
                           const QByteArray& button2 = " ", const QByteArray& button3 = " ",
                           const QByteArray& button4 = " ", const QByteArray& icon = "",
                           const QByteArray& defaultText = "");

// Registers frmMsgBox2 and frmInputBox2 with the form registry (done on
// first use as well).
void RegisterOwnBoxForms();

// --- Geometry -----------------------------------------------------------------
// Everything a box's size and places follow from, in twips.
struct OwnBoxInput {
    bool inputBox = false;
    double promptWidth = 0;                       // the prompt on one line (Label2's width)
    std::function<double(double)> promptHeightAt; // the word-wrapped prompt's height at a width
    double titleWidth = 0;                        // the window title text in the box's font
    bool icon = false;
    std::array<QByteArray, 4> captions;           // buttons 1..4 as shown
    double buttonWidth = 1200, buttonHeight = 375;
    double fieldHeight = 375;                     // input box: the input field
    // message box placement
    int fullScreen = 0;
    long ownerTop = 0, ownerLeft = 0, ownerWidth = 0, ownerHeight = 0;
    double screenWidth = 0, screenHeight = 0;
};
struct OwnBoxGeometry {
    double formWidth = 0, formHeight = 0;
    long boxWidth = 0;                            // B: the width the buttons are centred in
    double labelLeft = 0, labelTop = 0, labelWidth = 0, labelHeight = 0;
    double imageTop = 240;
    std::array<bool, 4> buttonVisible{};
    std::array<double, 4> buttonLeft{};           // left of every button that gets one
    std::array<bool, 4> buttonPlaced{};
    double buttonTop = 0;
    double fieldLeft = 0, fieldTop = 0, fieldWidth = 0; // input box
    double formLeft = 0, formTop = 0;             // message box
    bool centredOnScreen = false;
};
OwnBoxGeometry ComputeOwnBoxGeometry(const OwnBoxInput& in);

// --- Answering boxes without a user (tests, scripted runs) --------------------
// Queued replies answer the next boxes in order instead of waiting: the box
// still loads and lays itself out, then takes the reply.
struct OwnBoxReply {
    enum Kind { Caption, Button, Close } kind = Caption;
    QByteArray caption;   // Caption: the button with this caption as shown
    int button = 1;       // Button: 1..4
    bool typeText = false;
    QByteArray text;      // input box: what is typed into the field first
};
class OwnBoxReplies {
public:
    static void queue(const QByteArray& caption);         // press the button with this caption
    static void queueButton(int button);                  // press button 1..4
    static void queueClose();                             // the close box
    static void queueInput(const QByteArray& typed, int button = 1); // type, then press a button
    static void queue(const OwnBoxReply& reply);
    static bool pending();
    static void clear();
    static OwnBoxReply take();

    // What the last box showed.
    struct Shown {
        QByteArray kind;      // "msg" or "input"
        QByteArray prompt, title, icon;
        std::array<QByteArray, 4> captions;    // as shown
        std::array<bool, 4> visible{};
        OwnBoxGeometry geometry;
        QByteArray response;
    };
    static Shown last;
    static int shownCount;

    // Called with the box form once it has laid itself out, before it is
    // answered or shown.
    static std::function<void(Form* box)> inspect;
    // Headless runs answer an unanswered box with its first button; set this
    // to show it and wait instead (a test then presses a button itself).
    static bool waitWhenHeadless;
};
