/*
 * Builds and runs against-the-clock on text pairs. build() makes MaxPairs prompt rows and answer
 * rows, each with a box, text, number or letter and a cover label. layBoard() shows the first
 * PairCount rows and fills them from the deal. PromptClick and AnswerClick pass presses to game_
 * and highlight the chosen row. When game_ returns a judgement they call judged(), which
 * unhighlights both rows and, on a right pair, empties them before afterRight. The column widths
 * kept in PromptTextWidth and AnswerTextWidth let fitRows refit on relayout.
 */
#include "boardgames/frmTextClock.h"
#include "platform/CommandButton.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"

using namespace againstclock;

frmTextClock::frmTextClock() : ClockForm(QStringLiteral("frmTextClock"), Family::Text) { build(); }

void frmTextClock::build() {
    setCaption("Against the clock");
    buildDecoration({360, 480, 9975, 6855, 3165, 4200, 3705, 6345, 2040, 615, 495, 480, 240, 10815, 7695,
                     QColor(253, 164, 98), QColor(253, 164, 98)});
    for (int i = 0; i < MaxPairs; ++i) Shape1.add(rowShape(i, 5280, 480 + 360 * i, 4500, 375));
    for (int i = 0; i < MaxPairs; ++i) Label1Shape.add(rowShape(i, 240, 480 + 360 * i, 4500, 375, "Label1Shape"));
    Label4 = kit::MakeLabel(this, "Label4", -1, 4680, 7320, 4875, 405,
                            {.font = "Arial", .size = 14.25, .bold = true, .align = 1, .backStyle = 0});
    Label5 = kit::MakeLabel(this, "Label5", -1, 9840, 7230, 615, 615,
                            {.caption = "0", .font = "Arial", .size = 21.75, .backStyle = 0});
    // Row i starts at 480 + 360·i, so row 2 is at 1200.
    auto text = [this](const char* name, int i, double left) {
        return kit::MakeLabel(this, name, i, left, 480.0 + 360 * i, 3975, 375,
                              {.font = "Arial", .size = 15, .backStyle = 0});
    };
    // Row marks are red; numbers and letters differ only in column and alignment.
    auto mark = [this](const char* name, int i, double left, int align) {
        return kit::MakeLabel(this, name, i, left, 480.0 + 360 * i, 375, 345,
                              {.font = "Arial", .size = 15, .fore = QColor(255, 0, 0), .align = align, .backStyle = 0});
    };
    for (int i = 0; i < MaxPairs; ++i) {
        Label2.add(text("Label2", i, 5760));
        Label1.add(text("Label1", i, 720));
        Label2(i)->Click = [this, i] { PromptClick(i); };
        Label1(i)->Click = [this, i] { AnswerClick(i); };
    }
    for (int i = 0; i < MaxPairs; ++i) {
        Label7.add(mark("Label7", i, 5280, 1));
        Label8.add(mark("Label8", i, 240, 2));
    }
    buildClock();
    // Covers forward a press only while their row's text is enabled, so cleared or frozen rows
    // ignore them.
    for (int i = 0; i < MaxPairs; ++i) {
        auto* c1 = coverLabel("CoverLabel1", i, 120, 0, 2415, 855);
        CoverLabel1.add(c1);
        c1->Click = [this, i] {
            if (Label1(i)->Enabled()) AnswerClick(i);
        };
        auto* c2 = coverLabel("CoverLabel2", i, 1560, 0, 2415, 855);
        CoverLabel2.add(c2);
        c2->Click = [this, i] {
            if (Label2(i)->Enabled()) PromptClick(i);
        };
    }
    buildFrame({600, 1080, 7440, 11280, 5760, 11280, 6240, 10800, 6840, 10800, 7440, 855, 495});
    setFrontRule(FrontRule::TextOrGrid);
    HelpText = -144;
}

ClockForm::Keys frmTextClock::layBoard(const boardgames::PairDeal& d) {
    const int n = PairCount;

    boardgames::DealtEntries(d, n, PromptItems, AnswerItems, PromptTexts, AnswerTexts, ShuffledAnswers);

    geometry = TextLayout(n);
    const TextGeometry& g = geometry;
    // All MaxPairs rows are visited, so rows left over from a larger deal are hidden.
    for (int i = 0; i < MaxPairs; ++i) {
        const bool shown = i < n;
        for (Control* c : std::initializer_list<Control*>{Label1(i), Label2(i), Label7(i), Label8(i), Shape1(i),
                                                          Label1Shape(i), CoverLabel1(i), CoverLabel2(i)})
            c->setVisible(shown);
        if (!shown) continue;
        const Box& p = g.promptRows[size_t(i)];
        const Box& a = g.answerRows[size_t(i)];
        Shape1(i)->Move(p.left, p.top, p.width, p.height);
        Label7(i)->setLeft(p.left);
        // Text sits textInset inside its row box, leaving room for the number or letter.
        Label2(i)->Move(p.left + g.textInset, p.top, g.textWidth, p.height);
        Label1Shape(i)->Move(a.left, a.top, a.width, a.height);
        Label8(i)->setLeft(a.left);
        Label1(i)->Move(a.left + g.textInset, a.top, g.textWidth, a.height);
        CoverLabel2(i)->Move(p.left, p.top, p.width, p.height);
        CoverLabel1(i)->Move(a.left, a.top, a.width, a.height);
        Label2(i)->setCaption(PromptTexts[size_t(i)]);
        Label1(i)->setCaption(ShuffledAnswers[size_t(i)]);
        // Answers are lettered and prompts numbered: row 2 shows "C" and "3".
        Label8(i)->setCaption(QByteArray(1, char('A' + i)));
        Label7(i)->setCaption(QByteArray::number(i + 1));
    }
    PromptTextWidth = AnswerTextWidth = g.textWidth;
    LayoutScale = 1;
    fitRows();

    return {AnswerTexts, ShuffledAnswers};
}

void frmTextClock::fitRows() {
    for (int i = 0; i < PairCount; ++i) {
        // Both columns start fitting at geometry.startSize and shrink within their widths.
        fitRowText(Label2(i), Shape1(i), PromptTextWidth, geometry.startSize);
        fitRowText(Label1(i), Label1Shape(i), AnswerTextWidth, geometry.startSize);
        for (Label* l : {Label7(i), Label8(i)}) l->setAutoSize(true);
        centreDown(Label7(i), Shape1(i));
        centreDown(Label8(i), Label1Shape(i));
    }
}

void frmTextClock::OnRelayout() { fitRows(); }

// Disabled or out-of-range prompts are ignored. The previously highlighted prompt is reset. A
// result other than a plain selection means an answer was already chosen, so the pair is judged.
void frmTextClock::PromptClick(int p) {
    if (p < 0 || p >= PairCount || !Label2(p)->Enabled()) return;
    const Game::Result r = game_.clickPrompt(p);
    if (r.event == Game::Event::Ignored) return;
    if (r.previous >= 0) rowLook(Label2(r.previous), Shape1(r.previous), false);
    rowLook(Label2(p), Shape1(p), true);
    if (r.event != Game::Event::PromptSelected) judged(r);
}

// Mirrors PromptClick for the answer column.
void frmTextClock::AnswerClick(int a) {
    if (a < 0 || a >= PairCount || !Label1(a)->Enabled()) return;
    const Game::Result r = game_.clickAnswer(a);
    if (r.event == Game::Event::Ignored) return;
    if (r.previous >= 0) rowLook(Label1(r.previous), Label1Shape(r.previous), false);
    rowLook(Label1(a), Label1Shape(a), true);
    if (r.event != Game::Event::AnswerSelected) judged(r);
}

// Both rows lose their highlight whether right or wrong. Only a right pair is emptied, disabled
// and hidden, and passed to afterRight.
void frmTextClock::judged(const Game::Result& r) {
    rowLook(Label2(r.prompt), Shape1(r.prompt), false);
    rowLook(Label1(r.answer), Label1Shape(r.answer), false);
    if (r.event != Game::Event::Right) return;
    Label1(r.answer)->setCaption("");
    Label1(r.answer)->setEnabled(false);
    Label1Shape(r.answer)->setVisible(false);
    Label8(r.answer)->setVisible(false);
    Label2(r.prompt)->setCaption("");
    Label2(r.prompt)->setEnabled(false);
    Shape1(r.prompt)->setVisible(false);
    Label7(r.prompt)->setVisible(false);
    afterRight(r);
}

// Disabling the two texts is enough: the click handlers and covers all test Enabled.
void frmTextClock::disableBoard() {
    for (int i = 0; i < PairCount; ++i) {
        Label1(i)->setEnabled(false);
        Label2(i)->setEnabled(false);
    }
}
