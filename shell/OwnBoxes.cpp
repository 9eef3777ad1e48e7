/*
 * Holds the request globals of the own message box and input box, computes their layout, and runs
 * them. Each Show function registers the form types, writes the request with putRequest, and calls
 * runBox. runBox loads a fresh form and lets OwnBoxReplies::inspect see it. It then answers the
 * box from the reply queue, presses button 1 in an offscreen run, or shows it and waits. The
 * form's Response is returned and also stored in OwnBoxReplies::last. ComputeOwnBoxGeometry
 * depends only on its input, in twips, and serves both boxes.
 */
#include "shell/OwnBoxes.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/frmInputBox2.h"
#include "shell/frmMsgBox2.h"

#include "platform/Forms.h"

#include <QGuiApplication>
#include <QPointer>
#include <deque>

using namespace basic;

QByteArray MessageBoxPrompt;
QByteArray MessageBoxTitle;
std::array<QByteArray, 5> MessageBoxButtons;
QByteArray MessageBoxIcon;
QByteArray InputBoxDefault;
// ShowOwnLabelMessageBox sets this for the length of one call only.
int MessageBoxPromptCharset = -1;
long DialogOwnerTop = 0, DialogOwnerLeft = 0, DialogOwnerWidth = 0, DialogOwnerHeight = 0;

// --- Geometry -----------------------------------------------------------------

namespace {
constexpr double IconSize = 480;
constexpr double ButtonSpacing = 1320;   // button width + 120
constexpr double MsgBoxNarrowWidth = 4200;
constexpr double InputBoxDesignWidth = 4080;
}

OwnBoxGeometry ComputeOwnBoxGeometry(const OwnBoxInput& in) {
    OwnBoxGeometry g;

    // Buttons: the first always shows; a blank caption hides the others.
    double group = 5280;
    g.buttonVisible[0] = true;
    for (int k = 1; k < 4; ++k) {
        // A caption of blanks only hides buttons 2 to 4, while button 1 shows even when blank.
        g.buttonVisible[k] = !Trim(in.captions[k]).isEmpty();
        if (!g.buttonVisible[k]) group -= ButtonSpacing;
    }

    // The icon pushes the prompt to the right.
    const double shift = in.icon ? IconSize + 240 : 0;
    g.labelLeft = 240 + shift;
    g.labelTop = 240;

    // Width from the prompt on one line.
    const double x = shift + 480 + in.promptWidth;
    double formWidth;
    if (x <= 4080) {
        formWidth = in.inputBox ? InputBoxDesignWidth : MsgBoxNarrowWidth;
        g.labelWidth = in.promptWidth;
    } else if (x < 7500) {
        formWidth = shift + in.promptWidth + 500;
        g.labelWidth = in.promptWidth;
    } else {
        formWidth = 8000;
        g.labelWidth = 7500 - shift;
    }
    // B is formWidth rounded by CLng. The message box compares against and centres on B, the input
    // box on formWidth.
    long B = static_cast<long>(CLng(formWidth));

    // A long title widens the box.
    const double titleRoom = in.titleWidth * 1.3 + 500;
    if (titleRoom > (in.inputBox ? formWidth : static_cast<double>(B))) {
        formWidth = titleRoom;
        B = static_cast<long>(CLng(titleRoom));
        g.labelWidth = B - shift - 500;
    }
    // Four buttons are wider than the narrow box: widen it so the row fits
    // (fewer buttons always fit and change nothing).
    double rowWidth = 0;
    // The input box sums the visible buttons at their measured width, while the message box counts
    // fixed 1320 places. Four buttons give a 5160 row and a 5400 box.
    if (in.inputBox) {
        for (int k = 0; k < 4; ++k)
            if (g.buttonVisible[k]) rowWidth += in.buttonWidth + 120;
        rowWidth -= 120;
    } else {
        rowWidth = group - 120;
    }
    if (rowWidth + 240 > formWidth) {
        formWidth = rowWidth + 240;
        B = static_cast<long>(CLng(formWidth));
    }
    g.formWidth = formWidth;
    g.boxWidth = B;

    // Height of the content: the wrapped prompt beside the icon.
    g.labelHeight = in.promptHeightAt ? in.promptHeightAt(g.labelWidth) : 0;
    double bottom;
    // The shorter of icon and prompt is centred on the taller. A 240-tall prompt beside the 480
    // icon at imageTop 240 gets labelTop 360 and bottom 720.
    if (!in.icon) {
        bottom = g.labelTop + g.labelHeight;
    } else if (IconSize > g.labelHeight) {
        g.labelTop = g.imageTop + (IconSize - g.labelHeight) / 2;
        bottom = g.imageTop + IconSize;
    } else if (g.labelHeight > IconSize) {
        g.imageTop = g.labelTop + (g.labelHeight - IconSize) / 2;
        bottom = g.labelTop + g.labelHeight;
    } else {
        g.labelTop = g.imageTop;
        bottom = g.imageTop + IconSize;
    }
    bottom = static_cast<double>(CLng(bottom));

    if (!in.inputBox) {
        g.buttonTop = bottom + 240;
        g.formHeight = g.buttonTop + in.buttonHeight + 540;

        // The row of buttons, centred on B; every button with a caption takes
        // a place (a blank one stays hidden in it).
        group -= 120;
        // Example: two visible buttons in a 4200 box give a group of 2640 - 120 = 2520, so the
        // first left is 840 - 30 = 810.
        double bx = static_cast<double>(Int((B - group) / 2) - 30);
        for (int k = 0; k < 4; ++k) {
            if (in.captions[k].isEmpty()) continue;
            g.buttonPlaced[k] = true;
            g.buttonLeft[k] = bx;
            bx += in.buttonWidth + 120;
        }

        // On the owner's box, or on the screen when that would leave it
        // partly off the screen (and always in full-screen mode).
        bool centre = in.fullScreen != 0;
        if (!centre) {
            g.formTop = in.ownerTop + (in.ownerHeight - g.formHeight) / 2;
            g.formLeft = in.ownerLeft + (in.ownerWidth - static_cast<double>(B)) / 2;
            // The owner centring uses B but this test uses formWidth, which differ only by CLng's
            // rounding.
            centre = g.formTop < 0 || g.formLeft < 0 || g.formTop + g.formHeight > in.screenHeight ||
                     g.formLeft + g.formWidth > in.screenWidth;
        }
        if (centre) {
            g.formLeft = (in.screenWidth - g.formWidth) / 2;
            g.formTop = (in.screenHeight - g.formHeight) / 2;
        }
        g.centredOnScreen = centre;
    } else {
        // The field spans the box less 240 on each side, and the buttons sit 240 below it.
        g.fieldTop = bottom + 240;
        g.fieldLeft = 240;
        g.fieldWidth = g.formWidth - 480;
        g.buttonTop = bottom + in.fieldHeight + 480;
        g.formHeight = g.buttonTop + in.buttonHeight + 540;

        // The visible buttons, centred on the box (done when it shows).
        double sum = 0;
        for (int k = 0; k < 4; ++k)
            if (g.buttonVisible[k]) sum += in.buttonWidth + 120;
        const double groupWidth = sum - 120;
        // The visible buttons are packed together and centred on formWidth, with no 30-twip
        // offset.
        double bx = static_cast<double>(Int((g.formWidth - groupWidth) / 2));
        for (int k = 0; k < 4; ++k) {
            if (!g.buttonVisible[k]) continue;
            g.buttonPlaced[k] = true;
            g.buttonLeft[k] = bx;
            bx += in.buttonWidth + 120;
        }
        g.formLeft = (in.screenWidth - g.formWidth) / 2;
        g.formTop = (in.screenHeight - g.formHeight) / 2;
        g.centredOnScreen = true;
    }
    return g;
}

// --- Replies without a user -----------------------------------------------------

namespace {
// The queue is a function-local static, so it is made on first use and shared by every caller.
std::deque<OwnBoxReply>& replyQueue() {
    static std::deque<OwnBoxReply> q;
    return q;
}
}

OwnBoxReplies::Shown OwnBoxReplies::last;
int OwnBoxReplies::shownCount = 0;
std::function<void(Form*)> OwnBoxReplies::inspect;
bool OwnBoxReplies::waitWhenHeadless = false;

void OwnBoxReplies::queue(const QByteArray& caption) {
    OwnBoxReply r;
    r.kind = OwnBoxReply::Caption;
    r.caption = caption;
    replyQueue().push_back(r);
}
void OwnBoxReplies::queueButton(int button) {
    OwnBoxReply r;
    r.kind = OwnBoxReply::Button;
    r.button = button;
    replyQueue().push_back(r);
}
void OwnBoxReplies::queueClose() {
    OwnBoxReply r;
    r.kind = OwnBoxReply::Close;
    replyQueue().push_back(r);
}
void OwnBoxReplies::queueInput(const QByteArray& typed, int button) {
    OwnBoxReply r;
    r.kind = OwnBoxReply::Button;
    r.button = button;
    r.typeText = true;
    r.text = typed;
    replyQueue().push_back(r);
}
void OwnBoxReplies::queue(const OwnBoxReply& reply) { replyQueue().push_back(reply); }
bool OwnBoxReplies::pending() { return !replyQueue().empty(); }
void OwnBoxReplies::clear() { replyQueue().clear(); }
// take needs a pending reply, because front() on an empty deque is undefined. runBox checks
// pending() first.
OwnBoxReply OwnBoxReplies::take() {
    OwnBoxReply r = replyQueue().front();
    replyQueue().pop_front();
    return r;
}

namespace {

// Without a screen to show on (headless runs) a box nobody answered would
// wait for ever: press its first button instead.
bool mustAnswerByItself() {
    // Only the offscreen Qt platform counts as headless, and only while waitWhenHeadless is false.
    return !OwnBoxReplies::waitWhenHeadless && QGuiApplication::platformName() == QLatin1String("offscreen");
}

template <class Box>
QByteArray runBox(const QString& name) {
    // A box left over from an earlier call starts afresh.
    if (Forms::find(name)) Forms::unload(name);
    // The QPointer becomes null if the form is destroyed, which the later checks rely on. A form
    // of another type gives an empty response.
    QPointer<Box> box = qobject_cast<Box*>(Forms::get(name));
    if (!box) return {};
    if (OwnBoxReplies::inspect) OwnBoxReplies::inspect(box);
    if (!box) return {};
    // One queued reply answers exactly this box, and the rest wait for the following boxes.
    if (OwnBoxReplies::pending()) {
        box->answer(OwnBoxReplies::take());
    } else if (mustAnswerByItself()) {
        qWarning("%s: no reply queued, pressing button 1", qPrintable(name));
        OwnBoxReply r;
        r.kind = OwnBoxReply::Button;
        r.button = 1;
        box->answer(r);
    } else {
        box->Show(1);
    }
    QByteArray response;
    if (box) {
        response = box->Response;
        box->Unload();
    }
    // The early returns above leave last.response as it was.
    OwnBoxReplies::last.response = response;
    return response;
}

// Puts the request where the box forms read it; "Quillomat" as the title
// stands for the product's own title.
void putRequest(const QByteArray& prompt, const QByteArray& title, const QByteArray& button1,
                const QByteArray& button2, const QByteArray& button3, const QByteArray& button4,
                const QByteArray& icon) {
    MessageBoxTitle = title == "Quillomat" ? ProductTitle : title;
    MessageBoxPrompt = prompt;
    MessageBoxButtons[1] = button1;
    MessageBoxButtons[2] = button2;
    MessageBoxButtons[3] = button3;
    MessageBoxButtons[4] = button4;
    MessageBoxIcon = icon;
}

} // namespace

// Checking hasType first lets every Show function call this on each use without registering twice.
void RegisterOwnBoxForms() {
    if (!Forms::hasType(QStringLiteral("frmMsgBox2")))
        Forms::registerType(QStringLiteral("frmMsgBox2"), [] { return new frmMsgBox2; });
    if (!Forms::hasType(QStringLiteral("frmInputBox2")))
        Forms::registerType(QStringLiteral("frmInputBox2"), [] { return new frmInputBox2; });
}

QByteArray ShowOwnMessageBox(Form* caller, const QByteArray& prompt, const QByteArray& title,
                             const QByteArray& button1, const QByteArray& button2, const QByteArray& button3,
                             const QByteArray& button4, const QByteArray& icon) {
    RegisterOwnBoxForms();

    // The box is centred on its caller; a wide caller outside full-screen
    // mode also becomes the saved window box.
    if (caller) {
        const long top = static_cast<long>(CLng(caller->Top()));
        const long left = static_cast<long>(CLng(caller->Left()));
        const long width = static_cast<long>(CLng(caller->Width()));
        const long height = static_cast<long>(CLng(caller->Height()));
        bool record = false;
        if (caller->Width() <= 6000) {
            record = true;
        } else if (FullScreen == 0) {
            WindowTop = top;
            WindowLeft = left;
            WindowWidth = width;
            WindowHeight = height;
            record = true;
        }
        if (record) {
            DialogOwnerTop = top;
            DialogOwnerLeft = left;
            DialogOwnerWidth = width;
            DialogOwnerHeight = height;
        }
    }

    putRequest(prompt, title, button1, button2, button3, button4, icon);
    return runBox<frmMsgBox2>(QStringLiteral("frmMsgBox2"));
}

QByteArray ShowOwnLabelMessageBox(Form* caller, const QByteArray& prompt, const QByteArray& title,
                                  const QByteArray& button1, const QByteArray& button2, const QByteArray& button3,
                                  const QByteArray& button4, const QByteArray& icon) {
    // The Reset guard restores -1 when the call returns or throws, so later boxes guess the
    // charset again.
    MessageBoxPromptCharset = FileCharset();
    struct Reset {
        ~Reset() { MessageBoxPromptCharset = -1; }
    } reset;
    return ShowOwnMessageBox(caller, prompt, title, button1, button2, button3, button4, icon);
}

QByteArray ShowOwnInputBox(const QByteArray& prompt, const QByteArray& title, const QByteArray& button1,
                           const QByteArray& button2, const QByteArray& button3, const QByteArray& button4,
                           const QByteArray& icon, const QByteArray& defaultText) {
    RegisterOwnBoxForms();
    putRequest(prompt, title, button1, button2, button3, button4, icon);
    // The input box takes no caller, so the owner rectangle and the saved window box are left
    // untouched.
    InputBoxDefault = defaultText;
    return runBox<frmInputBox2>(QStringLiteral("frmInputBox2"));
}
