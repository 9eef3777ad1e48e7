/*
 * Builds an on-screen keypad of accent, letter and digit keys on a form and then keeps its look in
 * step with the game. The constructor makes each key's caption label at once, but only one hidden
 * face and one hidden shadow shape per group, at index 0. Setup must run next: it moves the keys
 * for charset 238, then loads a shadow and face under every visible caption and paints it Free.
 * After that, setState colours a key and state reads the key's state back from its face's fill
 * colour, so these two only work once Setup has run. A click on a caption goes to the Pressed
 * callback.
 */
#include "wordgames/LetterKeypad.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Shape.h"

namespace wordgames {

namespace {
// build, Setup and Recentre walk the groups in this order, and row k of the names table in build
// must belong to Groups[k].
constexpr KeyGroup Groups[3] = {KeyGroup::Accent, KeyGroup::Letter, KeyGroup::Digit};
int countOf(KeyGroup g) {
    // Any group that is neither Letter nor Accent counts as Digit.
    return g == KeyGroup::Letter ? LetterKeyCount : g == KeyGroup::Accent ? AccentKeyCount : DigitKeyCount;
}
} // namespace

void CentreCaptionOnFace(Label* caption, Shape* face) {
    // If either pointer is null, nothing is changed.
    if (!caption || !face) return;
    caption->setBackStyle(0);
    caption->setBorderStyle(0);
    caption->setWordWrap(true);
    caption->setAutoSize(true);
    // The width is set before the top is worked out, so the caption's height already reflects any
    // word wrap. For example, a face at top 100 with height 400 and a caption 240 high gives a
    // caption top of 100 + 80 = 180.
    caption->setWidth(face->Width());
    caption->setLeft(face->Left());
    caption->setTop(face->Top() + (face->Height() - caption->Height()) / 2);
}

LetterKeypad::LetterKeypad(Form* form, double dx, double dy, bool typeAccents)
    : form_(form), dx_(dx), dy_(dy), typeAccents_(typeAccents) {
    // Only typeAccents comes from the argument; every other style field keeps its default, such as
    // a 15/15 shadow offset and no under-key shift.
    style_.typeAccents = typeAccents;
    build();
}

LetterKeypad::LetterKeypad(Form* form, double dx, double dy, const KeypadStyle& style)
    : form_(form), dx_(dx), dy_(dy), typeAccents_(style.typeAccents), style_(style) {
    build();
}

// The keys that stand a little left of, and under, the key after them.
static bool keypadUnderKey(KeyGroup g, int i) { return g == KeyGroup::Accent && (i == 17 || i == 24 || i == 31); }

void LetterKeypad::build() {
    Form* form = form_;
    // The rows pair with Groups as Accent→Label3, Letter→Label2 and Digit→Label4, which is the
    // same mapping labels(), faces() and shadows() return.
    const char* names[3][3] = {{"Label3", "L3ButtonTop", "L3ButtonBot"},
                               {"Label2", "L2ButtonTop", "L2ButtonBot"},
                               {"Label4", "L4ButtonTop", "L4ButtonBot"}};
    for (int k = 0; k < 3; ++k) {
        const KeyGroup g = Groups[k];
        for (int i = 0; i < countOf(g); ++i) {
            auto* lab = new Label(form, style_.prefix + QString::fromLatin1(names[k][0]), i);
            if (style_.container) lab->setContainer(style_.container);
            // Places are taken with charset 0 here; Setup moves keys again for charset 238.
            const KeyPlace p = g == KeyGroup::Letter ? LetterKeyPlace(i, 0)
                             : g == KeyGroup::Accent ? AccentKeyPlace(i, 0)
                                                     : DigitKeyPlace(i);
            // Only accent keys 17, 24 and 31 move left, and with the default underKeyShift of 0
            // none of them do.
            const double shift = keypadUnderKey(g, i) ? style_.underKeyShift : 0;
            lab->Move(p.left + dx_ - shift, p.top + dy_, KeyCaptionSide, KeyCaptionSide);
            lab->setCaption(g == KeyGroup::Letter ? (style_.capitalLetters ? LetterKeyCaption(i).toUpper()
                                                                           : LetterKeyCaption(i))
                            : g == KeyGroup::Accent ? AccentKeyCaption(i, 0)
                                                    : DigitKeyCaption(i));
            lab->setFontBold(true);
            // Accent captions use a larger font, 18 against 15.75 for letters and digits.
            lab->setFontSize(g == KeyGroup::Accent ? 18 : 15.75);
            lab->setAlignment(2);
            lab->setBorderStyle(1);
            lab->setBackStyle(1);
            lab->setBackColor(KeyColoursOf(g, KeyState::Free, typeAccents_).face);
            // Pressed is looked up at click time, so it can be assigned after construction; while
            // it is empty, clicks do nothing.
            lab->Click = [this, g, i] {
                if (Pressed) Pressed(g, i);
            };
            labels(g).add(lab);
        }
        // Only index 0 is made here, hidden and placed at the origin; setUpKey fills in the shapes
        // for the shown keys and puts them in place.
        auto* top = new Shape(form, names[k][1], 0);
        auto* bot = new Shape(form, names[k][2], 0);
        if (style_.container) {
            top->setContainer(style_.container);
            bot->setContainer(style_.container);
        }
        top->setShape(4);
        bot->setShape(4);
        top->Move(0, 0, KeyFaceSide, KeyFaceSide);
        bot->Move(0, 0, KeyShadowSide, KeyShadowSide);
        for (Shape* s : {top, bot}) {
            s->setFillStyle(0);
            s->setVisible(false);
        }
        faces(g).add(top);
        shadows(g).add(bot);
    }
}

ControlArray<Label>& LetterKeypad::labels(KeyGroup g) {
    // Any group that is neither Letter nor Accent maps to the digit arrays.
    return g == KeyGroup::Letter ? Label2 : g == KeyGroup::Accent ? Label3 : Label4;
}
ControlArray<Shape>& LetterKeypad::faces(KeyGroup g) {
    return g == KeyGroup::Letter ? L2ButtonTop : g == KeyGroup::Accent ? L3ButtonTop : L4ButtonTop;
}
ControlArray<Shape>& LetterKeypad::shadows(KeyGroup g) {
    return g == KeyGroup::Letter ? L2ButtonBot : g == KeyGroup::Accent ? L3ButtonBot : L4ButtonBot;
}
// The const overloads reuse the non-const lookups, which only pick an array and change nothing.
const ControlArray<Label>& LetterKeypad::labels(KeyGroup g) const { return const_cast<LetterKeypad*>(this)->labels(g); }
const ControlArray<Shape>& LetterKeypad::faces(KeyGroup g) const { return const_cast<LetterKeypad*>(this)->faces(g); }
const ControlArray<Shape>& LetterKeypad::shadows(KeyGroup g) const { return const_cast<LetterKeypad*>(this)->shadows(g); }

Label* LetterKeypad::caption(KeyGroup g, int i) const { return labels(g)(i); }
Shape* LetterKeypad::face(KeyGroup g, int i) const { return faces(g)(i); }
Shape* LetterKeypad::shadow(KeyGroup g, int i) const { return shadows(g)(i); }

// A key whose caption is missing counts as not shown.
bool LetterKeypad::shown(KeyGroup g, int i) const {
    Label* l = caption(g, i);
    return l && l->Visible();
}

void LetterKeypad::Setup(int fontCharset) {
    // The charset is kept so that pressOf can decode captions; it stays 0 until Setup is called.
    charset_ = fontCharset;
    // Under charset 238, accent captions, places and visibility come from the 238 tables, and
    // letter keys are only moved.
    if (fontCharset == 238) {
        for (int i = 0; i < AccentKeyCount; ++i) {
            Label* lab = Label3(i);
            const KeyPlace p = AccentKeyPlace(i, 238);
            lab->setCaption(AccentKeyCaption(i, 238));
            // The two-argument Move keeps the size build gave the caption.
            lab->Move(p.left + dx_, p.top + dy_);
            lab->setVisible(p.shown);
        }
        for (int i = 0; i < LetterKeyCount; ++i) {
            const KeyPlace p = LetterKeyPlace(i, 238);
            Label2(i)->Move(p.left + dx_, p.top + dy_);
        }
    }
    // Keys hidden at this point get no face or shadow.
    for (KeyGroup g : Groups)
        for (int i = 0; i < countOf(g); ++i)
            if (shown(g, i)) setUpKey(g, i);
}

void LetterKeypad::setUpKey(KeyGroup g, int i) {
    Label* lab = caption(g, i);
    Shape* bot = shadows(g).Load(i);
    Shape* top = faces(g).Load(i);
    bot->setVisible(true);
    top->setVisible(true);
    // The shadow sits shadowDx/shadowDy from the caption and the face sits 30/15 from the shadow.
    // With a caption at (1000, 2000) and the default style, the shadow goes to (1015, 2015) and
    // the face to (1045, 2030).
    bot->Move(lab->Left() + style_.shadowDx, lab->Top() + style_.shadowDy, KeyShadowSide, KeyShadowSide);
    // Bringing the shadow, then the face, then the caption to the front leaves the caption
    // frontmost.
    bot->ZOrder(0);
    top->Move(bot->Left() + 30, bot->Top() + 15, KeyFaceSide, KeyFaceSide);
    top->ZOrder(0);
    lab->ZOrder(0);
    CentreCaptionOnFace(lab, top);
    setState(g, i, KeyState::Free);
}

void LetterKeypad::Recentre() {
    for (KeyGroup g : Groups)
        for (int i = 0; i < countOf(g); ++i)
            if (shown(g, i)) CentreCaptionOnFace(caption(g, i), face(g, i));
}

void LetterKeypad::setState(KeyGroup g, int i, KeyState s) {
    const KeyColours c = KeyColoursOf(g, s, typeAccents_);
    if (Shape* top = face(g, i)) {
        top->setFillColor(c.face);
        top->setBorderColor(c.face);
    }
    // The caption background takes the face colour, so the label blends into its face.
    if (Label* lab = caption(g, i)) lab->setBackColor(c.face);
    if (Shape* bot = shadow(g, i)) {
        bot->setFillColor(c.shadow);
        bot->setBorderColor(c.shadow);
    }
}

KeyState LetterKeypad::state(KeyGroup g, int i) const {
    Shape* top = face(g, i);
    // The state is worked out from the face's fill colour alone; a key without a face reads as
    // Free.
    return top ? KeyStateOfFace(top->FillColor()) : KeyState::Free;
}

KeyPress LetterKeypad::pressOf(KeyGroup g, int i) const {
    Label* lab = caption(g, i);
    // A missing caption is decoded as empty text.
    return PressOfKey(g, lab ? lab->Caption() : QByteArray(), charset_);
}

} // namespace wordgames
