// Every form of the player on a file whose texts are 70,000 characters: a
// text too long for its box at every size is cut to the box, so the form
// looks as it does with short texts wherever the texts are not. Each form
// is opened twice, the way the pupil reaches it (the file's front page,
// then every tile it offers; a few by a button), once on the fixture and
// once on the same file with every text lengthened; with the long texts,
//  - every control that takes clicks and was reached by a click at its
//    middle still is (no text covers it), and
//  - every control that lay inside the form runs over none of its edges
//    where a text grows (its right and bottom; a game's piece waiting above
//    the form is no text's doing).
// On the ordinary fixtures every label shows its text whole, and on
// fixtures whose fields hold line breaks no label comes to lie over a
// control it did not lie over with one line; there, every label showing
// several lines draws them no smaller than 7 points, at every size, none
// draws a line its box or container cuts in half, and each shows in the
// room above what stands below it as many whole lines as that room holds
// at 7 points (or all of them); switched to full screen it shows at least
// the lines it showed at design size, and back at design size what it
// showed before the switch.
#include "app/RegisterForms.h"
#include "actiongames/frmTMatchMix.h"
#include "boardgames/frmText3inRow.h"
#include "common/BuiltInTexts.h"
#include "common/CostShares.h"
#include "common/DrawnText.h"
#include "common/EveryForm.h"
#include "common/LaunchCopy.h"
#include "common/LinedBinary.h"
#include "common/LinedSheets.h"
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "jump/VodaLevelForm.h"
#include "match/DragMatchForm.h"
#include "match/frmVerbGridOut.h"
#include "mixgap/TypedGapForm.h"
#include "platform/Basic.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "quizgames/frmTextTorF.h"
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/ReaderMessages.h"
#include "shell/TextFitting.h"
#include "trainer/frmTextPres.h"
#include "wordgames/FindItForm.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

void RegisterShellForms();

namespace textinbox {

constexpr qsizetype LongText = 70000;

// A line of a text-form file that is a text (lined::isFieldText) becomes
// 70,000 characters of its own words.
QByteArray lengthened(const QByteArray& line) {
    QByteArray out = line;
    while (out.size() < LongText) out += ' ' + line;
    return out.left(LongText);
}

QByteArray lengthenedFile(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines) {
        const bool cr = l.endsWith('\r');
        if (cr) l.chop(1);
        if (lined::isFieldText(l)) l = lengthened(l);
        if (cr) l += '\r';
    }
    return lines.join('\n');
}

struct Seen {
    QRect geometry;
    bool clickable = false;
    bool hit = false;        // a click at its middle reaches it
    bool inside = false;     // within the form's client area
    bool past = false;       // over its right or bottom edge, where a text grows
    bool label = false;
};
// By form, then control name and index.
using FormsSeen = std::map<QString, std::map<QString, Seen>>;

// Mix - Single's word labels flow more words than its box holds, whatever
// their length: not a text too long for its box.
bool leftForItsOwnFix(const QString& form, const QString& control) {
    return form == QLatin1String("frmMixSingle") && control.startsWith(QLatin1String("Label"));
}

bool takesClicks(const Control* c) {
    return c->Click || c->MouseDown || c->DblClick || c->DragDrop;
}

bool reaches(Control* hit, const Control* c) {
    for (Control* k = hit; k; k = k->Container())
        if (k == c) return true;
    return false;
}

std::map<QString, Seen> seenOn(Form* f) {
    std::map<QString, Seen> out;
    QWidget* client = f->clientWidget();
    const QRect area(QPoint(0, 0), client->size());
    for (Control* c : f->Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(client) || w->width() <= 0 || w->height() <= 0) continue;
        Seen s;
        s.geometry = QRect(w->mapTo(client, QPoint(0, 0)), w->size());
        s.inside = area.contains(s.geometry);
        s.past = s.geometry.right() > area.right() || s.geometry.bottom() > area.bottom();
        s.label = qobject_cast<Label*>(c) != nullptr;
        s.clickable = c->Enabled() && takesClicks(c);
        if (s.clickable) {
            const QPoint middle = s.geometry.center();
            s.hit = area.contains(middle) && reaches(Control::fromWidget(client->childAt(middle)), c);
        }
        out[c->Index >= 0 ? QStringLiteral("%1(%2)").arg(c->Name).arg(c->Index) : c->Name] = s;
    }
    return out;
}

// What is wrong with the labels a form shows on a file of ordinary texts:
// none is held to a box, and each that sizes itself draws all its lines.
QStringList unwholeLabels(Form* f, const QString& when, bool heldIsWrong = true) {
    QStringList out;
    for (Control* c : f->Controls()) {
        auto* l = qobject_cast<Label*>(c);
        if (!l || l->Caption().isEmpty() || !l->widget() || !l->widget()->isVisibleTo(f->clientWidget())) continue;
        const QString where = f->Name() + QLatin1Char(' ') +
                              (l->Index >= 0 ? QStringLiteral("%1(%2)").arg(l->Name).arg(l->Index) : l->Name) +
                              QStringLiteral(" \"%1\" ").arg(QString::fromLatin1(l->Caption().left(40)).replace(QLatin1Char('\n'), QLatin1String("\\n")).remove(QLatin1Char('\r'))) + when;
        if (l->Clipped()) {
            if (heldIsWrong)
                out << where + QStringLiteral(": held to %1 wide, %2 lines").arg(l->MostWidth()).arg(l->MostLines());
            continue;
        }
        if (!l->AutoSize()) continue;
        const double drawn = double(l->drawnLines().size()) * textmetrics::lineHeightPx(l->qfont()) + 2 * l->borderPx();
        if (pxToTwips(drawn) > l->Height() + 1)
            out << where + QStringLiteral(": %1 lines, room for fewer").arg(l->drawnLines().size());
    }
    return out;
}

// The answers of a Drag and Match form moved as a pupil moves them: the
// shortest into the first slot and back home, then the longest into it;
// the form's labels are looked at after each move. Answers are measured by
// their first line, so that a file whose fields hold line breaks moves the
// answers its one-line fixture moves, and the two walks compare alike.
qsizetype firstLineLength(const QByteArray& text) {
    const qsizetype end = text.indexOf('\n');
    return end < 0 ? text.size() : end;
}
bool moveAnswers(DragMatchForm* f, const std::function<void(const QString&)>& look) {
    int shortest = -1, longest = -1;
    for (int i = 0; i < f->RowCount; ++i) {
        if (!f->board().answerAtHome(i)) continue;
        const qsizetype n = firstLineLength(f->board().answerText(i));
        if (shortest < 0 || n < firstLineLength(f->board().answerText(shortest))) shortest = i;
        if (longest < 0 || n > firstLineLength(f->board().answerText(longest))) longest = i;
    }
    if (shortest < 0 || !f->Label2(0)->Enabled()) return false;
    auto drop = [&](int home) {
        f->dragAnswer(home, f->Label2(0)->Left() - f->Label3(home)->Left(), f->Label1(0)->Top() - f->Label3(home)->Top());
    };
    drop(shortest);
    look(QStringLiteral("with the shortest answer in slot 1"));
    f->dragSlot(0, 6000, 0);
    look(QStringLiteral("with the shortest answer back home"));
    drop(longest);
    look(QStringLiteral("with the longest answer in slot 1"));
    f->dragSlot(0, 6000, 0);
    look(QStringLiteral("with the longest answer back home"));
    return true;
}

// A file whose text fields each hold line breaks: 2, 6 and 20 lines in
// turn. In a text-form file a lone line feed, which the text form keeps
// inside a field; a binary mix-and-gap file is read and written again with
// its sections' texts lined, a binary dialogue file with its instructions
// and Find it! questions lined (LinedBinary.h). Another binary file is left
// out (empty).
QByteArray linedFile(const QByteArray& bytes) {
    if (HasBinaryMagic(bytes.left(BinaryMagicSize))) {
        const QByteArray mixGap = linedbinary::linedMixGap(bytes).bytes;
        return mixGap.isEmpty() ? linedbinary::linedDialogue(bytes) : mixGap;
    }
    if (!bytes.contains("\r\n")) return {};
    QList<QByteArray> lines = bytes.split('\n');
    static const int counts[] = {2, 6, 20};
    int k = 0;
    for (QByteArray& l : lines) {
        if (!l.endsWith('\r')) continue;
        l.chop(1);
        if (lined::isFieldText(l)) {
            const QByteArray one = l;
            for (int i = 1; i < counts[k % 3]; ++i) l += '\n' + one;
            ++k;
        }
        l += '\r';
    }
    return lines.join('\n');
}

// A file whose text fields each hold line feeds before their text, after it
// or both, as a teacher's Enter round a field leaves them: in a text-form
// file lone line feeds, which the text form keeps in the field; a binary
// mix-and-gap or dialogue file is read and written again with them round its
// texts (LinedBinary.h). Another binary file is left out (empty).
QByteArray brokenFile(const QByteArray& bytes, bool words, const linedbinary::Breaks& b) {
    if (HasBinaryMagic(bytes.left(BinaryMagicSize))) {
        const auto change = [&b](const QByteArray& t, int width) { return linedbinary::withBreaks(t, width, b); };
        const QByteArray mixGap = linedbinary::changedMixGap(bytes, change);
        if (!mixGap.isEmpty()) return mixGap;
        QTemporaryDir dir;
        if (!dir.isValid() || !linedbinary::readAndWrittenAgain(bytes, dir.path())) return {};
        linedbinary::changeFieldsOfKind(ActivityKind::Dialogue, change);
        return linedbinary::writtenDialogue(dir.path(), "broken.qdd");
    }
    if (!bytes.contains("\r\n")) return {};
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines) {
        if (!l.endsWith('\r')) continue;
        l.chop(1);
        // (a mix-and-gap file's words, one to a line, are parts of its
        // running text rather than fields of their own)
        if (lined::isFieldText(l) && !(words && !l.contains(' ')))
            l = (b.before ? b.br : QByteArray()) + l + (b.after ? b.br : QByteArray());
        l += '\r';
    }
    return lines.join('\n');
}

// The shapes of the breaks round every field that the checks of a file
// with them walk: LF in the file as it is, CR LF and a lone CR in its binary
// form (written from what the player reads of it), each before the text,
// after it and on both sides.
struct BreakShape {
    const char* name;
    bool binary;
    linedbinary::Breaks breaks;
};
const BreakShape BreakShapes[] = {
    {"LF after", false, {false, true, "\n"}},       {"LF before", false, {true, false, "\n"}},
    {"LF round", false, {true, true, "\n"}},        {"binary, CR LF after", true, {false, true, "\r\n"}},
    {"binary, CR LF before", true, {true, false, "\r\n"}}, {"binary, CR LF round", true, {true, true, "\r\n"}},
    {"binary, CR after", true, {false, true, "\r"}}, {"binary, CR before", true, {true, false, "\r"}},
    {"binary, CR round", true, {true, true, "\r"}},
};

// What a form shows of each control: where it lies, and for a label its
// caption, size and the lines it draws.
struct Drawn {
    QRect rect;
    bool label = false;
    QByteArray caption;
    double size = 0;
    QStringList lines;
    // What its painter draws: each line's text (runs on one baseline
    // joined), its place and its pixel size.
    QStringList drawn;
    // A text box's text.
    QByteArray boxText;
};
std::map<QString, Drawn> drawnOn(Form* f) {
    std::map<QString, Drawn> out;
    QWidget* client = f->clientWidget();
    for (Control* c : f->Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(client)) continue;
        Drawn d;
        d.rect = QRect(w->mapTo(client, QPoint(0, 0)), w->size());
        if (auto* box = qobject_cast<TextBox*>(c)) d.boxText = box->Text();
        if (auto* l = qobject_cast<Label*>(c)) {
            d.label = true;
            d.caption = l->Caption();
            d.size = l->FontSize();
            d.lines = l->drawnLines();
            struct Line {
                QString text;
                double x = 0;
                int px = 0;
            };
            std::map<double, Line> byBaseline;
            for (const qltest::DrawnRun& run : qltest::DrawnRuns(w)) {
                Line& line = byBaseline[run.baseline.y()];
                if (line.text.isEmpty()) line = {QString(), run.baseline.x(), run.font.pixelSize()};
                line.text += run.text;
            }
            for (const auto& [y, line] : byBaseline)
                d.drawn << QStringLiteral("%1 @%2,%3 %4px").arg(line.text).arg(line.x).arg(y).arg(line.px);
        }
        out[c->Index >= 0 ? QStringLiteral("%1(%2)").arg(c->Name).arg(c->Index) : c->Name] = d;
    }
    return out;
}

// Files only the lines check walks, besides a file of every kind: the
// binary dialogue, whose lined copy keeps the dialogue's lines as they are,
// so that the exercises a lined text-form dialogue is too long for (Half
// Lines, Word Jumble, Gap Dialogue, Find it!) show their instructions of
// several lines.
const qltest::KindFile LinedOnlyFiles[] = {
    {"dialogue, binary", ActivityKind::Dialogue, "dialogue/data/full.qdd3", {}},
};
constexpr int KindFiles = int(std::size(qltest::EveryKindFile));
const qltest::KindFile& linedRowFile(int row) {
    return row < KindFiles ? qltest::EveryKindFile[row] : LinedOnlyFiles[row - KindFiles];
}

// Where a form's labels lie over its other controls, and which controls
// that take clicks a click at their middle no longer reaches.
QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
int lineCount(const QByteArray& text) { return int(text.count('\n')) + 1; }

// A scrolling text box always lies above the labels of its form, so a
// transparent cover over one is reached through the box; the box, wholly
// inside the cover and taking clicks itself, answers them in its place.
bool boxTakingItsClicks(Control* hit, const QRect& cover, QWidget* client) {
    for (Control* k = hit; k; k = k->Container()) {
        auto* box = qobject_cast<TextBox*>(k);
        if (!box || !box->Enabled() || !takesClicks(box)) continue;
        return cover.contains(QRect(box->widget()->mapTo(client, QPoint(0, 0)), box->widget()->size()));
    }
    return false;
}

// Whether a control's widget is stacked above another's among their
// parent's children (later is higher).
bool stackedAbove(QWidget* a, QWidget* b) {
    if (!a || !b || a->parentWidget() != b->parentWidget() || !a->parentWidget()) return false;
    const QObjectList& order = a->parentWidget()->children();
    return order.indexOf(a) > order.indexOf(b);
}

// By what lies over what, what the user sees of it.
std::map<QString, QString> overlapsOn(Form* f) {
    std::map<QString, QString> out;
    QWidget* client = f->clientWidget();
    const QRect area(QPoint(0, 0), client->size());
    struct Shown {
        Control* c;
        QString name;
        QRect rect;
    };
    std::vector<Shown> shown;
    for (Control* c : f->Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(client) || w->width() <= 0 || w->height() <= 0) continue;
        shown.push_back({c, c->Index >= 0 ? QStringLiteral("%1(%2)").arg(c->Name).arg(c->Index) : c->Name,
                         QRect(w->mapTo(client, QPoint(0, 0)), w->size())});
    }
    // The part of o under a label is hidden where a box that holds the label
    // is stacked above o (a decoration drawn behind the boxes).
    auto hiddenUnder = [&](const Shown& l, const Shown& o) {
        for (const Shown& box : shown)
            if (box.c != l.c && box.c != o.c && box.rect.contains(l.rect) &&
                stackedAbove(box.c->widget(), o.c->widget()))
                return true;
        return false;
    };
    for (const Shown& l : shown) {
        auto* label = qobject_cast<Label*>(l.c);
        if (!label || label->Caption().isEmpty()) continue;
        if (!area.contains(l.rect)) out[l.name + QStringLiteral(" over the form's edge")] = rectText(l.rect);
        for (const Shown& o : shown) {
            if (o.c == l.c || reaches(l.c, o.c) || reaches(o.c, l.c)) continue;
            // A label inside a box, or a box inside a label, is laid out so;
            // neighbouring boxes share their edge lines.
            const QRect both = l.rect.intersected(o.rect);
            if (both.width() > 1 && both.height() > 1 && !l.rect.contains(o.rect) && !o.rect.contains(l.rect) &&
                !hiddenUnder(l, o))
                out[l.name + QStringLiteral(" over ") + o.name] =
                    QStringLiteral(" (%1 lines at %2 points%3, %4 over %5)")
                        .arg(lineCount(label->Caption()))
                        .arg(label->FontSize())
                        .arg(label->Clipped() ? QStringLiteral(", held") : QString())
                        .arg(rectText(l.rect), rectText(o.rect));
        }
    }
    for (const Shown& c : shown) {
        if (!c.c->Enabled() || !takesClicks(c.c)) continue;
        const QPoint middle = c.rect.center();
        Control* hit = area.contains(middle) ? Control::fromWidget(client->childAt(middle)) : nullptr;
        if (!hit || (!reaches(hit, c.c) && !boxTakingItsClicks(hit, c.rect, client)))
            out[QStringLiteral("a click at the middle of %1 reaches another control").arg(c.name)] = QString();
    }
    return out;
}

QString nameOf(const Control* c) {
    return c->Index >= 0 ? QStringLiteral("%1(%2)").arg(c->Name).arg(c->Index) : c->Name;
}

// A text of several lines is made smaller only down to 7 points, at every
// size of the form: full screen draws its lines no smaller than design size
// does.
constexpr double LeastPointsOfLines = 7;

// What a label of several lines shows: its caption, and how many lines of
// it are drawn whole where its containers let them be seen, and how high.
struct LinesShown {
    QByteArray caption;
    int whole = 0;
    int lineHeight = 0;
};
// By label name.
using LabelLines = std::map<QString, LinesShown>;

// How far below a label's top what first stands below it across its width
// begins (or the foot of its containers or of the form), in pixels.
int roomBelow(Form* f, Label* l) {
    QWidget* client = f->clientWidget();
    const QRect r(l->widget()->mapTo(client, QPoint(0, 0)), l->widget()->size());
    int foot = client->height();
    for (QWidget* p = l->widget()->parentWidget(); p && p != client; p = p->parentWidget())
        foot = std::min(foot, p->mapTo(client, QPoint(0, p->height())).y());
    // A decoration drawn behind a box that holds the label (a clock row over
    // the clock's dots) is not seen there, as the overlap check has it.
    auto hiddenUnderABox = [&](Control* o, const QRect& oRect) {
        for (Control* box : f->Controls()) {
            QWidget* bw = box->widget();
            if (box == l || box == o || !bw || !bw->isVisibleTo(client)) continue;
            const QRect b(bw->mapTo(client, QPoint(0, 0)), bw->size());
            // Where it begins below the label, the box covers it.
            if (b.contains(r) && b.contains(QPoint(std::max(oRect.left(), r.left()), oRect.top())) &&
                stackedAbove(bw, o->widget()))
                return true;
        }
        return false;
    };
    for (Control* c : f->Controls()) {
        QWidget* w = c->widget();
        if (c == l || !w || !w->isVisibleTo(client) || w->width() <= 0 || w->height() <= 0) continue;
        if (reaches(l, c) || reaches(c, l)) continue;
        const QRect o(w->mapTo(client, QPoint(0, 0)), w->size());
        if (hiddenUnderABox(c, o)) continue;
        if (o.left() <= r.right() && o.right() >= r.left() && o.top() > r.top()) foot = std::min(foot, o.top());
    }
    return foot - r.top();
}

// Labels kept out of the check of lines a room holds on one file's walk
// (its row's name), each with why. A listed label must still show fewer
// lines than its room holds somewhere in that walk: one that no longer
// does is reported, so that no stale entry hides a later fault. None is
// kept out today.
struct LeftOutOfRoom {
    const char* file;
    const char* form;
    const char* label;
    const char* why;
};
const std::vector<LeftOutOfRoom>& leftOutOfRoomCheck() {
    static const std::vector<LeftOutOfRoom> left;
    return left;
}

// Which listed labels the walk of a file saw, and which of them fell
// short of their room.
struct LeftOutSeen {
    QString file;
    const std::vector<LeftOutOfRoom>* list = &leftOutOfRoomCheck();
    std::set<std::pair<QString, QString>> seen, short_;
    const LeftOutOfRoom* find(const QString& form, const QString& label) const {
        for (const LeftOutOfRoom& e : *list)
            if (file == QLatin1String(e.file) && form == QLatin1String(e.form) && label == QLatin1String(e.label))
                return &e;
        return nullptr;
    }
    // Listed labels seen in the walk that never showed fewer lines than
    // their room holds.
    QStringList stale() const {
        QStringList out;
        for (const auto& k : seen)
            if (!short_.count(k))
                out << k.first + QLatin1Char(' ') + k.second +
                           QStringLiteral(" is kept out of the room check but shows what its room holds (%1)")
                               .arg(QLatin1String(find(k.first, k.second)->why));
        return out;
    }
};

// A line a label draws that the foot of what its containers leave of it
// (its own box among them) cuts through: seen from its top, it must end
// above that foot, but for its last row of pixels (the rounding of the
// font's descent). Empty when none is.
QString lineCutThrough(Label* l, const std::vector<qltest::DrawnLine>& lines, QWidget* client) {
    const QRect seen = qltest::SeenPart(l->widget(), client);
    if (seen.isEmpty()) return {};
    const double foot = seen.top() + seen.height();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].top < foot && lines[i].bottom > foot + 1)
            return QStringLiteral(": line %1 of those drawn cut through (%2 to %3 px, foot at %4)")
                .arg(i + 1)
                .arg(lines[i].top)
                .arg(lines[i].bottom)
                .arg(foot);
    return {};
}

// The labels that draw several lines of a text with no line break (a long
// line wrapped), as they are drawn: no line cut through (lineCutThrough).
QStringList wrappedLinesCut(Form* f, const QString& when, int* wrapped = nullptr) {
    QStringList out;
    QWidget* client = f->clientWidget();
    for (Control* c : f->Controls()) {
        auto* l = qobject_cast<Label*>(c);
        if (!l || !l->widget() || !l->widget()->isVisibleTo(client)) continue;
        if (l->Caption().contains('\n') || l->Caption().contains('\r')) continue;
        // (a label drawn in its own back colour shows none of its text)
        if (l->BackStyle() == 1 && l->ForeColor() == l->BackColor()) continue;
        const std::vector<qltest::DrawnLine> lines = qltest::DrawnLines(l->widget());
        if (lines.size() < 2) continue;
        if (wrapped) ++*wrapped;
        if (const QString cut = lineCutThrough(l, lines, client); !cut.isEmpty())
            out << f->Name() + QLatin1Char(' ') + nameOf(l) + QStringLiteral(" (a long line) ") + when + cut;
    }
    return out;
}

// The labels whose text holds line breaks, as they are drawn: lines smaller
// than 7 points, lines cut at the foot of the label or of a control that
// holds it, and fewer lines than the label's room holds at 7 points (when
// it does not show them all). What each shows is kept in `shown`.
QStringList smallOrCutLines(Form* f, const QString& when, LabelLines* shown, LeftOutSeen* leftOut) {
    QStringList out;
    QWidget* client = f->clientWidget();
    for (Control* c : f->Controls()) {
        auto* l = qobject_cast<Label*>(c);
        if (!l || !l->widget() || !l->widget()->isVisibleTo(client)) continue;
        const QByteArray caption = l->Caption();
        if (!caption.contains('\n') && !caption.contains('\r')) continue;
        const std::vector<qltest::DrawnLine> lines = qltest::DrawnLines(l->widget());
        if (lines.empty()) continue;
        const QString where = f->Name() + QLatin1Char(' ') + nameOf(l) +
                              QStringLiteral(" (%1 lines) ").arg(lineCount(caption)) + when;
        if (const QString cut = lineCutThrough(l, lines, client); !cut.isEmpty()) out << where + cut;
        FontSpec spec = l->fontSpec();
        spec.size = LeastPointsOfLines;
        const int leastHeight = textmetrics::lineHeightPx(textmetrics::font(spec));
        int smallest = lines.front().lineHeight;
        for (const qltest::DrawnLine& d : lines) smallest = std::min(smallest, d.lineHeight);
        if (smallest < leastHeight)
            out << where + QStringLiteral(": lines %1 px high, below %2 px (%3 points)")
                               .arg(smallest)
                               .arg(leastHeight)
                               .arg(LeastPointsOfLines);
        const QRect seen = qltest::SeenPart(l->widget(), client);
        if (seen.isEmpty()) continue;
        const double foot = seen.top() + seen.height();
        LinesShown& s = (*shown)[nameOf(l)];
        s = {caption, 0, smallest};
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].top + 1 >= seen.top() && lines[i].bottom <= foot + 1) ++s.whole;
        // All its lines seen whole in its room, or as many as the room holds
        // at 7 points. Its room is its box, as far as what stands below it
        // lets it reach: a label whose lines are not fitted shows those its
        // box happens to hold at the size it was given for one line, or
        // runs over what stands below it. (A label drawn in its own back
        // colour, a tile under the label that shows its text, shows none.)
        if (l->BackStyle() == 1 && l->ForeColor() == l->BackColor()) continue;
        const double roomFoot = std::min(foot, double(roomBelow(f, l)));
        int inRoom = 0;
        for (const qltest::DrawnLine& d : lines)
            if (d.top + 1 >= seen.top() && d.bottom <= roomFoot + 1) ++inRoom;
        const int room = int(roomFoot) - seen.top();
        const int held = std::max(0, room + 1 - 2 * l->borderPx()) / std::max(1, leastHeight);
        const int wanted = std::min(int(OwnLines(caption).size()), held);
        const bool listed = leftOut->find(f->Name(), l->Name) != nullptr;
        if (listed) {
            leftOut->seen.insert({f->Name(), l->Name});
            if (inRoom < wanted) leftOut->short_.insert({f->Name(), l->Name});
            continue;
        }
        if (inRoom < wanted)
            out << where + QStringLiteral(": %1 lines seen whole in its room (%2 px), which holds %3 at %4 points")
                               .arg(inRoom)
                               .arg(room)
                               .arg(wanted)
                               .arg(LeastPointsOfLines);
    }
    return out;
}

// A step at full screen shows every label of several lines with at least
// the lines it showed at design size just before; back at design size it
// shows what it showed there. `before` is what the step the switch was made
// from showed, by label.
QStringList linesLostBySize(const QString& where, const LabelLines& before, const LabelLines& now, bool back) {
    QStringList out;
    for (const auto& [name, was] : before) {
        const auto it = now.find(name);
        if (it == now.end() || it->second.caption != was.caption) continue;
        const LinesShown& is = it->second;
        if (back ? is.whole != was.whole || is.lineHeight != was.lineHeight : is.whole < was.whole)
            out << where + QStringLiteral(" %1 (%2 lines): %3 lines at %4 px, %5 at %6 px at design size")
                               .arg(name)
                               .arg(lineCount(was.caption))
                               .arg(is.whole)
                               .arg(is.lineHeight)
                               .arg(was.whole)
                               .arg(was.lineHeight);
    }
    return out;
}

// The states a pupil reaches only by playing in which texts of the file
// show that the form did not show as it opened: three in a row after Flip,
// True or False's next pair, a flashcard turned, Voda!'s next choices, and
// Jumbled Words checked as dealt and with every line won.
// Each is looked at as played, at full screen and back; 1 when one was.
// Jumbled Words is played only when asked (`words`): a file whose fields
// hold many lines has lines too long for it, and it declines there.
int playOn(Form* f, const std::function<void(Form*, const QString&)>& look, bool words = false) {
    const QString name = f->Name();
    QString what;
    if (auto* rows = dynamic_cast<frmText3inRow*>(f)) {
        rows->Flip_Click();
        QCoreApplication::processEvents();
        f = Forms::find(name);
        what = QStringLiteral("after Flip");
    } else if (auto* torf = dynamic_cast<frmTextTorF*>(f)) {
        torf->ShowNextPair();
        what = QStringLiteral("with the next pair");
    } else if (auto* cards = dynamic_cast<frmTextPres*>(f)) {
        auto land = [&] {
            for (int i = 0; i < 300 && cards->Timer1->Enabled(); ++i) cards->Timer1_Timer();
        };
        OwnBoxReplies::queue(UI(343));
        cards->Command1->fireClick();
        OwnBoxReplies::clear();
        land();
        cards->imgcommand1_Click();
        land();
        what = QStringLiteral("with a card turned");
    } else if (auto* jumble = dynamic_cast<frmTMatchMix*>(f); jumble && words) {
        // Checked as dealt (no line of two words starts right), then with
        // every line put right, word by word, and checked: each line won.
        jumble->Command2_Click();
        look(f, QStringLiteral("checked as dealt"));
        for (int r = 0; r < jumble->JumbleLineCount; ++r) {
            const QList<QByteArray>& right = jumble->Lines.words[size_t(r)];
            const int n = jumble->wordCount(r);
            for (int k = 1; k <= n && k <= int(right.size()); ++k) {
                int j = k;
                while (j <= n && jumble->slot(r, j)->Caption() != right[k - 1]) ++j;
                if (j > n || j == k) continue;
                Label* target = jumble->slot(r, k);
                jumble->dragWordTo(r, j, target->Left() + target->Width() / 2, target->Top() + 10);
            }
        }
        jumble->Command2_Click();
        what = QStringLiteral("with every line put right and checked");
    } else if (auto* voda = dynamic_cast<VodaLevelForm*>(f)) {
        if (voda->declined()) return 0;
        voda->game().nextQuestion();
        what = QStringLiteral("with the next question");
    } else {
        return 0;
    }
    auto* a = dynamic_cast<ActivityForm*>(f);
    if (!a || !a->isLoaded() || !a->Visible()) return 0;
    look(f, what);
    if (!a->OffersFullScreen()) return 1;
    FullScreen = 0;
    a->FullScreenToggle();
    look(f, what + QStringLiteral(" at full screen"));
    FullScreen = 1;
    a->FullScreenToggle();
    look(f, what + QStringLiteral(" back at design size"));
    return 1;
}

// Every form of a file as a pupil reaches it: as shown, switched to full
// screen and back, with Drag and Match answers moved between home and slot
// at both sizes; look(form, when) at each step.
struct Walked {
    int looked = 0, switched = 0, dragForms = 0, played = 0, failed = 0;
    int playedStates = 0;   // forms played on to a state they do not open in
};
Walked lookEverywhere(const qltest::KindFile& k, const QByteArray& path,
                      const std::function<void(Form*, const QString&)>& look, bool playWords = false) {
    Walked w;
    QSet<QString> walked;
    qltest::FormWalk walk{k.kind, path, k.byButton, {}, {}, true};
    walk.see = [&](Form* f) {
        auto at = [&](const QString& when) {
            ++w.looked;
            look(f, when);
        };
        at(QStringLiteral("as shown"));
        // Each form is switched and played once a file.
        if (walked.contains(f->Name())) return;
        walked.insert(f->Name());
        // Last, the states reached only by playing (a form may be loaded
        // afresh by them).
        const auto played = qScopeGuard([&] {
            w.playedStates += playOn(
                f,
                [&](Form* g, const QString& when) {
                    ++w.looked;
                    look(g, when);
                },
                playWords);
        });
        auto* drag = dynamic_cast<DragMatchForm*>(f);
        if (drag) {
            ++w.dragForms;
            w.played += moveAnswers(drag, at);
        }
        auto* a = dynamic_cast<ActivityForm*>(f);
        if (!a || !a->OffersFullScreen()) return;
        ++w.switched;
        FullScreen = 0;
        a->FullScreenToggle();
        at(QStringLiteral("at full screen"));
        if (drag) w.played += moveAnswers(drag, [&](const QString& when) { at(when + QStringLiteral(" at full screen")); });
        FullScreen = 1;
        a->FullScreenToggle();
        at(QStringLiteral("back at design size"));
    };
    w.failed = qltest::walkEveryForm(walk);
    FullScreen = 0;
    qltest::unloadFormsBut(QString());
    return w;
}

} // namespace textinbox

// Playing on a file whose fields hold line breaks round their text, as a
// pupil plays: the grid game, Find it! and a gap form are answered with the
// file's own texts and judged, and every judgement shows as it does on the
// same file without the breaks.
namespace judged {

enum Game { GridGame, FindIt, WriteGaps };

struct Played {
    const char* name;
    Game game;
    ActivityKind kind;
    const char* fixture;   // under tests/
    const char* tile;      // the front's tile that opens the form
    const char* form;
};
const Played Games[] = {
    {"grid game", GridGame, ActivityKind::GridMatch, "boardgames/data/verbs4x4.QGR", "_3r2_", "frmVerbGridOut"},
    {"Find it!", FindIt, ActivityKind::MixAndGap, "mixgap/data/hill.QTX", "_fin_", "frmFindOutput"},
    {"Write Gaps", WriteGaps, ActivityKind::MixAndGap, "mixgap/data/town.qtx3", "_wgp_", "frmAltGapOutput"},
};

// The breaks a field of breaks alone holds in that shape.
QByteArray breaksAlone(const linedbinary::Breaks& b) {
    return (b.before ? b.br : QByteArray()) + (b.after ? b.br : QByteArray());
}

// A text-form file split at its line ends (CR LF), and joined again.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf("\r\n", from);
        if (at < 0) {
            out << bytes.mid(from);
            return out;
        }
        out << bytes.mid(from, at - from);
        from = at + 2;
    }
}
QByteArray joined(const QList<QByteArray>& lines) { return lines.join("\r\n"); }

// The Find it! pairs of the mix-and-gap state, as far as they run.
QList<std::pair<QByteArray, QByteArray>> findPairs() {
    QList<std::pair<QByteArray, QByteArray>> out;
    for (int k = 1; k <= MixGapFindSlots; ++k) {
        const QByteArray q = MixGapFindQuestions[size_t(k)], a = MixGapFindAnswers[size_t(k)];
        if (q.isEmpty() || a.isEmpty()) break;
        out.push_back({q, a});
    }
    return out;
}

// The plain and the broken copy of a fixture. Alone: one field holds breaks
// alone (the grid's cell in row 2, column 2; the first Find it! question);
// the plain copy has that cell empty, or the pair left out.
struct Copies {
    QByteArray plain, broken;
    QString error;
};

// Text form: the field lines of the file (those with a blank among words
// too) and the Find it! answers take the breaks.
Copies textCopies(const Played& p, const QString& fixture, const QString& folder, const linedbinary::Breaks& b,
                  bool alone) {
    Copies out;
    QFile in(fixture);
    if (!in.open(QIODevice::ReadOnly)) return {{}, {}, QStringLiteral("no fixture")};
    const QByteArray bytes = in.readAll();
    QList<QByteArray> plain = linesOf(bytes);
    QList<QByteArray> broken = linesOf(textinbox::brokenFile(bytes, p.kind == ActivityKind::MixAndGap, b));
    if (plain.size() != broken.size()) return {{}, {}, QStringLiteral("the breaks changed the lines")};
    resetReaderState();
    if (ReadActivityFile(p.kind, QFile::encodeName(fixture), {false}) != 0) return {{}, {}, QStringLiteral("unread")};
    auto lineOf = [&](const QByteArray& text, qsizetype from) {
        for (qsizetype i = from; i < plain.size(); ++i)
            if (plain[i] == text) return i;
        return qsizetype(-1);
    };
    if (p.game == FindIt) {
        const auto pairs = findPairs();
        QList<qsizetype> at;
        for (const auto& [q, a] : pairs) {
            const qsizetype i = lineOf(q, at.isEmpty() ? 0 : at.back() + 2);
            if (i < 0 || plain.value(i + 1) != a) return {{}, {}, QStringLiteral("pair not found")};
            at << i;
            broken[i + 1] = (b.before ? b.br : QByteArray()) + a + (b.after ? b.br : QByteArray());
        }
        if (alone) {
            if (pairs.size() < 2) return {{}, {}, QStringLiteral("fewer than two pairs")};
            plain[at[0]] = plain[at[1]];
            plain[at[0] + 1] = plain[at[1] + 1];
            plain[at[1]] = plain[at[1] + 1] = QByteArray();
            broken[at[0]] = breaksAlone(b);
        }
    } else if (p.game == GridGame && alone) {
        const QByteArray cell = GridCells[1][1];
        qsizetype i = -1;
        for (qsizetype k = plain.size() - 1; k >= 0 && i < 0; --k)
            if (plain[k] == cell) i = k;
        if (i < 0) return {{}, {}, QStringLiteral("cell not found")};
        plain[i] = QByteArray();
        broken[i] = breaksAlone(b);
    }
    out.plain = QFile::encodeName(WriteCopyBesideMedia(fixture, folder + QStringLiteral("/plain"), joined(plain)));
    out.broken = QFile::encodeName(WriteCopyBesideMedia(fixture, folder + QStringLiteral("/broken"), joined(broken)));
    return out;
}

// Binary form, written from what the player reads of the fixture: every
// text field takes the breaks, the gaps' answers of the sections too.
QByteArray binaryCopy(const Played& p, const QString& fixture, const QString& folder,
                      const linedbinary::FieldChange& change, const std::function<void()>& alone) {
    resetReaderState();
    if (ReadActivityFile(p.kind, QFile::encodeName(fixture), {false}) != 0) return {};
    // The text form stores no pair count, and the binary one writes as many
    // pairs as it names.
    if (p.kind == ActivityKind::MixAndGap && MixGapFindPairCount == 0) MixGapFindPairCount = int(findPairs().size());
    if (change) {
        linedbinary::changeFieldsOfKind(p.kind, change);
        if (p.kind == ActivityKind::MixAndGap)
            for (int j = 1; j <= SectionOptions; ++j)
                for (int i = 1; i <= MaxSectionItems; ++i)
                    for (TextTable* t : {&MultiGapOptions, &AltGapAnswers, &PromptGapAnswers})
                        (*t)[size_t(j)][size_t(i)] = change((*t)[size_t(j)][size_t(i)], linedbinary::TextWidth);
    }
    if (alone) alone();
    if (p.kind == ActivityKind::MixAndGap)
        for (const char* marker : {" multigap", " altgap", " promptgap", " longgap", " rcomp"})
            EnabledActivityCodes.replace(marker, "");
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/copy.") + QLatin1String(KindFileKey(p.kind)));
    if (WriteBinaryActivityFile(path, KindFileKey(p.kind)) != 0) return {};
    return BinaryWritePath(path);
}

Copies binaryCopies(const Played& p, const QString& fixture, const QString& folder, const linedbinary::Breaks& b,
                    bool alone) {
    std::function<void()> none, plainAlone, brokenAlone;
    if (alone && p.game == GridGame) {
        plainAlone = [] { GridCells[1][1].clear(); };
        brokenAlone = [&b] { GridCells[1][1] = breaksAlone(b); };
    } else if (alone && p.game == FindIt) {
        plainAlone = [] {
            MixGapFindQuestions[1] = MixGapFindQuestions[2];
            MixGapFindAnswers[1] = MixGapFindAnswers[2];
            MixGapFindQuestions[2].clear();
            MixGapFindAnswers[2].clear();
            if (MixGapFindPairCount > 0) --MixGapFindPairCount;
        };
        brokenAlone = [&b] { MixGapFindQuestions[1] = breaksAlone(b); };
    }
    const auto change = [&b](const QByteArray& t, int width) { return linedbinary::withBreaks(t, width, b); };
    Copies out;
    out.plain = binaryCopy(p, fixture, folder + QStringLiteral("/plain"), {}, plainAlone);
    out.broken = binaryCopy(p, fixture, folder + QStringLiteral("/broken"), change, brokenAlone);
    if (out.plain.isEmpty() || out.broken.isEmpty()) out.error = QStringLiteral("not written");
    return out;
}

// What a form shows, control by control: a label's caption, a box's text,
// their colours, and whether each takes clicks.
std::map<QString, QString> shownOn(Form* f) {
    std::map<QString, QString> out;
    QWidget* client = f->clientWidget();
    for (Control* c : f->Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(client)) continue;
        // A label as it draws its lines (the breaks round a field show no
        // line), a box as it holds its text.
        QString text;
        if (auto* l = qobject_cast<Label*>(c)) text = l->drawnLines().join(QLatin1Char('|'));
        else if (auto* box = qobject_cast<TextBox*>(c)) text = QString::fromLatin1(box->Text());
        else if (!c->Enabled()) text = QStringLiteral("(disabled)");
        else continue;
        out[textinbox::nameOf(c)] = QStringLiteral("\"%1\" %2 on %3%4")
                                        .arg(text.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r")),
                                             c->ForeColor().name(), c->BackColor().name(),
                                             c->Enabled() ? QString() : QStringLiteral(" disabled"));
    }
    return out;
}

// The steps of a play: what was done, the judgement and what showed then.
struct Step {
    QString what, judged;
    std::map<QString, QString> shown;
};
struct Play {
    bool opened = false;
    std::vector<Step> steps;
    int right = 0;   // answers judged right
};

// Reads the file, opens its front page and the tile's form, dealt from a
// held seed; the form, or null when it did not open.
Form* openByTile(const Played& p, const QByteArray& path) {
    qltest::unloadFormsBut(QString());
    resetReaderState();
    FullScreen = 0;
    LayoutScale = 1;
    LayoutOffsetX = 0;
    basic::Random::seed(7);
    if (ReadActivityFile(p.kind, path, {false}) != 0) return nullptr;
    const QString frontName = QString::fromLatin1(KindFrontForm(p.kind));
    if (LoadFrontPageForm(KindFrontForm(p.kind)) != 0) return nullptr;
    auto* front = qobject_cast<TileFront*>(Forms::find(frontName));
    if (!front) return nullptr;
    const int tile = int(front->tileCodes().indexOf(QByteArray(p.tile)));
    if (tile < 0 || !front->tileOffered(tile)) return nullptr;
    basic::Random::seed(7);
    front->LaunchActivity(tile);
    QCoreApplication::processEvents();
    Form* f = Forms::find(QString::fromLatin1(p.form));
    return f && f->isLoaded() && f->Visible() ? f : nullptr;
}

// The grid game: every cell answered in board order with the file's cell
// text (the first one wrong first, with a letter too many: the other player
// confirms the beginning kept); an empty cell is answered with nothing.
void playGrid(frmVerbGridOut* g, const TextTable& cells, Play& play) {
    auto step = [&](int r, int c, const QByteArray& typed, bool confirm) {
        g->CellClick(r, c);
        if (!confirm) g->Text1->setText(typed);
        const bool wasFree = g->game().isFree({r, c});
        g->OK_Click();
        const bool claimed = wasFree && !g->game().isFree({r, c});
        play.right += claimed;
        play.steps.push_back({QStringLiteral("cell %1,%2 %3 \"%4\"")
                                  .arg(r)
                                  .arg(c)
                                  .arg(confirm ? QStringLiteral("confirmed") : QStringLiteral("typed"))
                                  .arg(QString::fromLatin1(confirm ? g->Text1->Text() : typed)),
                              claimed ? QStringLiteral("right") : QStringLiteral("wrong"), shownOn(g)});
        if (g->Timer1->Enabled()) g->Timer1_Timer();
    };
    bool first = true;
    for (int r = 0; r < g->game().rows(); ++r)
        for (int c = 0; c < g->game().columns(); ++c) {
            const int fr = g->RowOrder[size_t(r)], fc = g->ColumnOrder[size_t(c)];
            const QByteArray field = basic::Trim(cells[size_t(fr)][size_t(fc)]);
            if (first && !field.isEmpty()) {
                first = false;
                step(r, c, field + "s", false);
                step(r, c, QByteArray(), true);
                continue;
            }
            step(r, c, field, false);
        }
}

// Find it!: a wrong word first, then each row's answer (the file's answer
// to the question the row shows) selected in the text; Check after each.
void playFindIt(wordgames::FindItForm* f, const QList<std::pair<QByteArray, QByteArray>>& pairs, Play& play) {
    auto check = [&](const QString& what) {
        const int before = f->game.RightRows;
        f->CheckClick();
        play.right += f->game.RightRows > before;
        play.steps.push_back({what,
                              QStringLiteral("%1 right of %2 attempts%3")
                                  .arg(f->game.RightRows)
                                  .arg(f->game.AttemptCount)
                                  .arg(f->game.GameFinished ? QStringLiteral(", finished") : QString()),
                              shownOn(f)});
    };
    f->MakeCurrent(0);
    f->SelectInText(0, 3);
    check(QStringLiteral("row 1 given the text's first word"));
    const int rows = std::min(f->game.pairsInPlay(), 5);
    for (int k = 0; k < rows; ++k) {
        const QByteArray question = f->txtQuestion(k)->Text();
        QByteArray answer;
        for (const auto& [q, a] : pairs)
            if (basic::Trim(q) == question) answer = basic::Trim(a);
        if (answer.isEmpty()) {
            play.steps.push_back({QStringLiteral("row %1").arg(k + 1),
                                  QStringLiteral("asks \"%1\", which the file does not").arg(QString::fromLatin1(question)),
                                  {}});
            continue;
        }
        f->MakeCurrent(k);
        const qsizetype at = f->Text1->Text().indexOf(answer);
        f->SelectInText(int(at), int(answer.size()));
        check(QStringLiteral("row %1 given \"%2\" at %3").arg(k + 1).arg(QString::fromLatin1(answer)).arg(at));
    }
}

// Write Gaps: each gap answered in turn with the answer it takes (the first
// gap wrong first), Check after each.
void playWriteGaps(TypedGapForm* w, const QList<QByteArray>& answers, Play& play) {
    auto type = [&](int gap, const QByteArray& typed) {
        w->SelectGapRow(gap);
        w->txtAnswer(w->CurrentRow)->setText(typed);
        const int before = w->Tally.rightClicks;
        w->Check();
        play.right += w->Tally.rightClicks > before;
        play.steps.push_back({QStringLiteral("gap %1 typed \"%2\"").arg(gap).arg(QString::fromLatin1(typed)),
                              QStringLiteral("%1 right of %2 attempts, %3 first time, %4 done")
                                  .arg(w->Tally.rightClicks)
                                  .arg(w->Tally.clicks)
                                  .arg(w->Tally.firstTimeRight)
                                  .arg(w->Tally.done),
                              shownOn(w)});
    };
    for (int g = 1; g <= std::min(w->ItemTotal, int(answers.size())); ++g) {
        if (g == 1) type(g, answers[0] + "x");
        type(g, answers[g - 1]);
    }
    if (w->ItemTotal != answers.size())
        play.steps.push_back({QStringLiteral("gaps"), QStringLiteral("%1 gaps").arg(w->ItemTotal), {}});
}

} // namespace judged


// The rows of the checks above run in shares side by side (QL_TEST_SHARD),
// split by what each costs so that the shares end close together.
namespace shares {

enum Table { Ordinary, Lined, Ended, Judged, LongLines, LongTexts };

struct Row {
    Table table;
    QByteArray tag;
    int file = 0;    // Judged: the game
    int shape = 0;
    bool alone = false;
};

// Seconds a row takes, as measured on a busy machine, by table and file (a
// table's rows of one file cost alike); a file not listed costs the
// table's first entry. The long texts' rows cost far more than the rest.
struct Cost {
    Table table;
    const char* file;
    double seconds;
};
const Cost Costs[] = {
    {Ordinary, "text", 1.6}, {Ordinary, "text of sentences", 0.6}, {Ordinary, "picture", 1.4},
    {Ordinary, "sound", 0.7}, {Ordinary, "picture and sound", 0.5}, {Ordinary, "grid", 1.1},
    {Ordinary, "dialogue", 0.5}, {Ordinary, "mix and gap", 0.5}, {Ordinary, "mix and gap with sections", 0.9},
    {Ordinary, "multiple choice", 0.1},
    {Lined, "text", 3.1}, {Lined, "text of sentences", 1.1}, {Lined, "picture", 1.9},
    {Lined, "sound", 0.8}, {Lined, "picture and sound", 0.8}, {Lined, "grid", 2.4},
    {Lined, "dialogue", 0.8}, {Lined, "mix and gap", 1.2}, {Lined, "mix and gap with sections", 1.7},
    {Lined, "multiple choice", 0.1}, {Lined, "dialogue, binary", 1.0},
    {Ended, "text", 1.7}, {Ended, "text of sentences", 0.6}, {Ended, "picture", 1.8},
    {Ended, "sound", 0.9}, {Ended, "picture and sound", 1.1}, {Ended, "grid", 1.7},
    {Ended, "dialogue", 1.1}, {Ended, "mix and gap", 1.5}, {Ended, "mix and gap with sections", 1.8},
    {Ended, "multiple choice", 0.1}, {Ended, "dialogue, binary", 1.1},
    {Judged, "grid game", 0.1}, {Judged, "Find it!", 0.1}, {Judged, "Write Gaps", 0.1},
    {LongLines, "text", 132.3}, {LongLines, "text of sentences", 36.5}, {LongLines, "picture", 54.5},
    {LongLines, "sound", 1.0}, {LongLines, "picture and sound", 1.8}, {LongLines, "grid", 96.7},
    {LongLines, "dialogue", 20.0}, {LongLines, "mix and gap", 34.2}, {LongLines, "mix and gap with sections", 0.9},
    {LongLines, "multiple choice", 3.8},
    {LongTexts, "text", 80.9}, {LongTexts, "text of sentences", 19.0}, {LongTexts, "picture", 36.5},
    {LongTexts, "sound", 0.7}, {LongTexts, "picture and sound", 1.4}, {LongTexts, "grid", 45.7},
    {LongTexts, "dialogue", 17.9}, {LongTexts, "mix and gap", 18.6}, {LongTexts, "mix and gap with sections", 1.2},
    {LongTexts, "multiple choice", 2.9},
};
double costOf(const Row& r) {
    const char* file = r.table == Judged ? judged::Games[r.file].name : textinbox::linedRowFile(r.file).name;
    double first = -1;
    for (const Cost& c : Costs) {
        if (c.table != r.table) continue;
        if (first < 0) first = c.seconds;
        if (qstrcmp(c.file, file) == 0) return c.seconds;
    }
    return first < 0 ? 1 : first;
}

QByteArray fixtureBytes(const qltest::KindFile& k) {
    QFile in(QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Every row of a table, whatever the share.
std::vector<Row> rowsOf(Table t) {
    std::vector<Row> out;
    switch (t) {
    case Ordinary:
    case LongLines:
    case LongTexts:
        for (int i = 0; i < textinbox::KindFiles; ++i) out.push_back({t, qltest::EveryKindFile[i].name, i});
        break;
    case Lined: {
        const int rows = textinbox::KindFiles + int(std::size(textinbox::LinedOnlyFiles));
        for (int i = 0; i < rows; ++i) {
            const qltest::KindFile& k = textinbox::linedRowFile(i);
            if (!textinbox::linedFile(fixtureBytes(k)).isEmpty()) out.push_back({t, k.name, i});
        }
        break;
    }
    case Ended: {
        const int rows = textinbox::KindFiles + int(std::size(textinbox::LinedOnlyFiles));
        for (int i = 0; i < rows; ++i) {
            const qltest::KindFile& k = textinbox::linedRowFile(i);
            const QByteArray bytes = fixtureBytes(k);
            if (bytes.isEmpty()) continue;
            const bool binaryFixture = HasBinaryMagic(bytes.left(BinaryMagicSize));
            for (int s = 0; s < int(std::size(textinbox::BreakShapes)); ++s) {
                const textinbox::BreakShape& shape = textinbox::BreakShapes[s];
                // The lined-only binary dialogue is the binary file of its
                // kind already; its text-form twin is walked in binary.
                if (shape.binary && i >= textinbox::KindFiles) continue;
                if (!shape.binary && !binaryFixture && textinbox::brokenFile(bytes, false, shape.breaks).isEmpty())
                    continue;
                out.push_back({t, QByteArray(k.name) + ", " + shape.name, i, s});
            }
        }
        break;
    }
    case Judged:
        for (int g = 0; g < int(std::size(judged::Games)); ++g) {
            const judged::Played& p = judged::Games[g];
            const bool binaryFixture = QByteArray(p.fixture).endsWith('3');
            for (int s = 0; s < int(std::size(textinbox::BreakShapes)); ++s) {
                const textinbox::BreakShape& shape = textinbox::BreakShapes[s];
                if (!shape.binary && binaryFixture) continue;
                const QByteArray name = QByteArray(p.name) + ", " + shape.name;
                out.push_back({t, name, g, s, false});
                // A field of breaks alone: a grid cell, a Find it! question.
                if (p.game != judged::WriteGaps && shape.breaks.before && shape.breaks.after)
                    out.push_back({t, name + ", a field of breaks alone", g, s, true});
            }
        }
        break;
    }
    return out;
}

// The rows of a table this share runs: the rows of every table are split
// together by their cost.
std::vector<Row> sharedRowsOf(Table t) {
    static const std::vector<Row> all = [] {
        std::vector<Row> rows;
        for (Table table : {Ordinary, Lined, Ended, Judged, LongLines, LongTexts})
            for (Row& r : rowsOf(table)) rows.push_back(std::move(r));
        return rows;
    }();
    static const std::vector<double> costs = [] {
        std::vector<double> c;
        for (const Row& r : all) c.push_back(costOf(r));
        return c;
    }();
    std::vector<Row> out;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].table == t && qltest::rowInCostShare(costs, i)) out.push_back(all[i]);
    return out;
}

} // namespace shares

class TextInItsBoxTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;

    // The fixture's copy with its texts changed, beside links to its media
    // folders.
    QByteArray copyOf(const qltest::KindFile& k, QByteArray (*change)(const QByteArray&)) {
        const QString from = QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture);
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly)) return {};
        const QString dir = temp.path() + QLatin1Char('/') + QString::number(qHash(from)) + QLatin1Char('-') +
                            QString::number(quintptr(change));
        return QFile::encodeName(WriteCopyBesideMedia(from, dir, change(in.readAll())));
    }
    QByteArray longCopy(const qltest::KindFile& k) { return copyOf(k, textinbox::lengthenedFile); }

    // A share may run no row of a table: the function then has nothing to do.
    static bool noRowHere() { return !QTest::currentDataTag(); }

    // A table of one row a file, as this share runs it.
    static void fileRows(shares::Table t) {
        QTest::addColumn<int>("file");
        for (const shares::Row& r : shares::sharedRowsOf(t)) QTest::newRow(r.tag.constData()) << r.file;
    }

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        qltest::setUpEveryFormPlayer(temp.path());
    }
    // Listing the shares reads the fixtures (the lined copies of binary
    // files) into the module state: each row starts from none.
    void init() { resetReaderState(); }
    void cleanup() {
        qltest::unloadFormsBut(QString());
        resetReaderState();
    }

    void lengthenedLinesStayWhatTheyWere() {
        QVERIFY(lined::isFieldText("Match the words"));
        QVERIFY(lined::isFieldText("dog"));
        for (const char* kept : {"", "0", "20", "True", "_mat_", "full.wav", "red.png"}) QVERIFY(!lined::isFieldText(kept));
        const QByteArray l = textinbox::lengthened("a dog");
        QCOMPARE(l.size(), textinbox::LongText);
        QVERIFY(l.startsWith("a dog a dog a dog"));
        // Fields take 2, 6 and 20 lines in turn; counts and line ends stay.
        const QList<QByteArray> lined = textinbox::linedFile("3\r\nMatch\r\ndog\r\n0\r\ncat\r\n").split('\r');
        QCOMPARE(lined.size(), 6);
        QCOMPARE(lined[0], QByteArray("3"));
        QCOMPARE(lined[1], QByteArray("\nMatch\nMatch"));
        QCOMPARE(lined[2].count('\n'), 6);
        QCOMPARE(lined[3], QByteArray("\n0"));
        QCOMPARE(lined[4].count('\n'), 20);
        QVERIFY(textinbox::linedFile(QByteArray("\x01\x02binary\n", 9)).isEmpty());
    }

    // A label kept out of the room check is reported once it shows what its
    // room holds at every step the walk saw it; one not walked, or walked on
    // another file, says nothing.
    void keptOutLabelsMustStillFallShort_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("seen");
        QTest::addColumn<bool>("fellShort");
        QTest::addColumn<int>("stale");
        QTest::newRow("short at a step") << QStringLiteral("text") << true << true << 0;
        QTest::newRow("whole at every step") << QStringLiteral("text") << true << false << 1;
        QTest::newRow("not walked") << QStringLiteral("text") << false << false << 0;
        QTest::newRow("on another file") << QStringLiteral("picture") << true << false << 0;
    }
    void keptOutLabelsMustStillFallShort() {
        QFETCH(QString, file);
        QFETCH(bool, seen);
        QFETCH(bool, fellShort);
        QFETCH(int, stale);
        const std::vector<textinbox::LeftOutOfRoom> list = {{"text", "frmSnake", "Label2", "a reason"}};
        textinbox::LeftOutSeen kept;
        kept.list = &list;
        kept.file = file;
        const bool listed = kept.find(QStringLiteral("frmSnake"), QStringLiteral("Label2")) != nullptr;
        QCOMPARE(listed, file == QLatin1String("text"));
        QVERIFY(!kept.find(QStringLiteral("frmSnake"), QStringLiteral("Label3")));
        // As the walk records a listed label.
        if (listed && seen) kept.seen.insert({QStringLiteral("frmSnake"), QStringLiteral("Label2")});
        if (listed && fellShort) kept.short_.insert({QStringLiteral("frmSnake"), QStringLiteral("Label2")});
        const QStringList found = kept.stale();
        QCOMPARE(found.size(), stale);
        if (stale) QVERIFY2(found.front().contains(QLatin1String("frmSnake Label2")), qPrintable(found.front()));
    }

    // Every form on the fixtures' ordinary texts, at design size, switched
    // to full screen and back, with Drag and Match answers moved between
    // home and slot: no label is held to a box, and each draws all its lines.
    void ordinaryTextsShowWhole_data() { fileRows(shares::Ordinary); }
    void ordinaryTextsShowWhole() {
        if (noRowHere()) QSKIP("this share runs no row of this table");
        QFETCH(int, file);
        const qltest::KindFile& k = qltest::EveryKindFile[file];
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        const QByteArray path = QFile::encodeName(QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture));
        QStringList faults;
        const textinbox::Walked w = textinbox::lookEverywhere(
            k, path, [&](Form* f, const QString& when) {
                faults << textinbox::unwholeLabels(f, when) << textinbox::wrappedLinesCut(f, when);
            });
        QCOMPARE(w.failed, 0);
        faults.removeDuplicates();
        QVERIFY2(w.looked > 0, k.fixture);
        QVERIFY2(w.switched > 0, "no form was switched to full screen");
        QCOMPARE(w.played, 2 * w.dragForms);
        qDebug("%d forms switched to full screen, %d Drag and Match forms played", w.switched, w.dragForms);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every form on a file whose text fields hold 2, 6 and 20 lines, walked
    // as the ordinary fixture is: no label lies over a control it did not
    // lie over on the fixture at the same step, none runs past the form's
    // edge, every control a click reached is still reached, a label that is
    // not held to a box draws all its lines, a label of several lines shows
    // as many of them as its room holds at 7 points, and loses none of them
    // at full screen nor after it.
    void linesOfAFieldStayInTheirBoxes_data() { fileRows(shares::Lined); }
    void linesOfAFieldStayInTheirBoxes() {
        if (noRowHere()) QSKIP("this share runs no row of this table");
        QFETCH(int, file);
        const qltest::KindFile& k = textinbox::linedRowFile(file);
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        const QByteArray shortPath = QFile::encodeName(QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture));
        const QByteArray linedPath = copyOf(k, textinbox::linedFile);
        QVERIFY(!linedPath.isEmpty());

        // By form, step and how often that step was seen.
        std::map<QString, std::map<QString, QString>> before;
        std::map<QString, int> seen;
        auto keyOf = [&](Form* f, const QString& when) {
            const QString key = f->Name() + QLatin1Char(' ') + when;
            return key + QLatin1Char('#') + QString::number(seen[key]++);
        };
        const textinbox::Walked plain = textinbox::lookEverywhere(
            k, shortPath, [&](Form* f, const QString& when) {
                const QString key = keyOf(f, when);
                before[key] = textinbox::overlapsOn(f);
            });
        QCOMPARE(plain.failed, 0);

        seen.clear();
        QStringList faults;
        int compared = 0, resized = 0;
        // What the labels of several lines showed at the form's last step of
        // that name, for the same step switched to full screen and back.
        std::map<QString, textinbox::LabelLines> shownAt;
        textinbox::LeftOutSeen leftOut;
        leftOut.file = QLatin1String(k.name);
        const QString full = QStringLiteral(" at full screen"), back = QStringLiteral(" back at design size");
        const textinbox::Walked lined = textinbox::lookEverywhere(k, linedPath, [&](Form* f, const QString& when) {
            // Lines that fit their box at no size are held to it and cut.
            for (const QString& fault : textinbox::unwholeLabels(f, when, false)) faults << fault;
            const QString key = keyOf(f, when);
            textinbox::LabelLines shown;
            faults << textinbox::smallOrCutLines(f, when, &shown, &leftOut);
            const bool toFull = when.endsWith(full.mid(1)), toDesign = when.endsWith(back.mid(1));
            if (toFull || toDesign) {
                QString from = when.chopped((toFull ? full : back).size() - 1).trimmed();
                if (from.isEmpty()) from = QStringLiteral("as shown");
                const auto was = shownAt.find(f->Name() + QLatin1Char('|') + from);
                if (was != shownAt.end()) {
                    ++resized;
                    faults << textinbox::linesLostBySize(f->Name() + QLatin1Char(' ') + when, was->second, shown,
                                                         toDesign);
                }
            }
            if (!toDesign) shownAt[f->Name() + QLatin1Char('|') + when] = std::move(shown);
            const auto it = before.find(key);
            if (it == before.end()) return;
            ++compared;
            for (const auto& [o, seen] : textinbox::overlapsOn(f))
                if (!it->second.count(o)) faults << key + QStringLiteral(": ") + o + seen;
        });
        QCOMPARE(lined.failed, 0);
        faults << leftOut.stale();
        faults.removeDuplicates();
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(compared > 0, "no step of the fixture's walk showed on the lined file");
        QVERIFY2(lined.switched > 0, "no form was switched to full screen");
        QCOMPARE(lined.playedStates, plain.playedStates);
        QVERIFY2(resized > 0, "no step was seen at full screen and back");
        qDebug("%d steps compared, %d switched, %d forms played on", compared, resized, lined.playedStates);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every form on a file whose text fields each hold line breaks before
    // their text, after it or both (a teacher pressed Enter there), walked as
    // the file without them is, both in the text form (LF) and in the binary
    // form (CR LF, lone CR): at every step, the states reached by playing
    // included, each label draws as it does on the file without them, at the
    // same size and place and in the same lines, and every other control lies
    // where it did. The breaks hold no line, and nothing joined to a field
    // (a blank, a number, a bracket, a dash) is parted from it by them.
    void fieldsEndedByABreakShowAsWithout_data() {
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("shape");
        for (const shares::Row& r : shares::sharedRowsOf(shares::Ended)) QTest::newRow(r.tag.constData()) << r.file << r.shape;
    }
    void fieldsEndedByABreakShowAsWithout() {
        if (noRowHere()) QSKIP("this share runs no row of this table");
        QFETCH(int, file);
        QFETCH(int, shape);
        const qltest::KindFile& k = textinbox::linedRowFile(file);
        const textinbox::BreakShape& b = textinbox::BreakShapes[shape];
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        const QString fixture = QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture);
        const QString folder = temp.path() + QStringLiteral("/broken-%1-%2").arg(file).arg(shape);
        QByteArray plainPath, brokenPath;
        const auto change = [&b](const QByteArray& t, int width) { return linedbinary::withBreaks(t, width, b.breaks); };
        if (b.binary) {
            plainPath = linedbinary::binaryCopy(k.kind, QFile::encodeName(fixture), folder + QStringLiteral("/plain"), {});
            brokenPath = linedbinary::binaryCopy(k.kind, QFile::encodeName(fixture), folder + QStringLiteral("/broken"), change);
        } else {
            QFile in(fixture);
            QVERIFY(in.open(QIODevice::ReadOnly));
            plainPath = QFile::encodeName(fixture);
            brokenPath = QFile::encodeName(WriteCopyBesideMedia(
                fixture, folder, textinbox::brokenFile(in.readAll(), k.kind == ActivityKind::MixAndGap, b.breaks)));
        }
        QVERIFY(!plainPath.isEmpty());
        QVERIFY(!brokenPath.isEmpty());
        resetReaderState();

        std::map<QString, std::map<QString, textinbox::Drawn>> before;
        std::map<QString, int> seen;
        auto keyOf = [&](Form* f, const QString& when) {
            const QString key = f->Name() + QLatin1Char(' ') + when;
            return key + QLatin1Char('#') + QString::number(seen[key]++);
        };
        const textinbox::Walked plain = textinbox::lookEverywhere(
            k, plainPath, [&](Form* f, const QString& when) { before[keyOf(f, when)] = textinbox::drawnOn(f); }, true);
        QCOMPARE(plain.failed, 0);

        seen.clear();
        QStringList faults;
        int compared = 0, ended = 0;
        const textinbox::Walked walked = textinbox::lookEverywhere(k, brokenPath, [&](Form* f, const QString& when) {
            const QString key = keyOf(f, when);
            const auto it = before.find(key);
            if (it == before.end()) {
                faults << key + QStringLiteral(": not seen without the breaks");
                return;
            }
            for (const auto& [name, now] : textinbox::drawnOn(f)) {
                const auto was = it->second.find(name);
                if (was == it->second.end()) {
                    faults << key + QLatin1Char(' ') + name + QStringLiteral(": not shown without the breaks");
                    continue;
                }
                const textinbox::Drawn& w = was->second;
                // A caption may hold the field among other texts: its breaks
                // hold no line there either.
                const bool broken = now.caption != w.caption;
                ++compared;
                ended += broken;
                const QString where = key + QLatin1Char(' ') + name;
                if (now.rect != w.rect)
                    faults << where + QStringLiteral(": at %1, at %2 without the breaks")
                                          .arg(textinbox::rectText(now.rect), textinbox::rectText(w.rect));
                if (now.boxText != w.boxText)
                    faults << where + QStringLiteral(": \"%1\" in the box, \"%2\" without the breaks")
                                          .arg(QString::fromLatin1(now.boxText.left(60)),
                                               QString::fromLatin1(w.boxText.left(60)));
                if (!now.label) continue;
                if (now.size != w.size)
                    faults << where + QStringLiteral(": %1 points, %2 without the breaks").arg(now.size).arg(w.size);
                if (now.drawn != w.drawn)
                    faults << where + QStringLiteral(": \"%1\" drawn, \"%2\" without the breaks")
                                          .arg(now.drawn.join(QLatin1Char('|')).left(60),
                                               w.drawn.join(QLatin1Char('|')).left(60));
            }
        }, true);
        QCOMPARE(walked.failed, 0);
        QCOMPARE(walked.playedStates, plain.playedStates);
        QVERIFY(plain.playedStates > 0 || k.kind != ActivityKind::TextMatch);
        faults.removeDuplicates();
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(ended > 0, "no label showed a field with line breaks");
        qDebug("%d controls compared, %d labels of a field with line breaks", compared, ended);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 40).join(QLatin1Char('\n'))));
    }

    // The grid game, Find it! and Write Gaps played on a file whose fields
    // hold line breaks before, after or round their text (text form LF,
    // binary CR LF and lone CR), and on one whose cell or question is
    // breaks alone: each answer is the file's own text, typed or selected
    // as a pupil does, and every judgement (right or wrong, the scores, what
    // the form shows after it) is that of the same file without the breaks
    // (an empty cell, the pair left out).
    void answersOnFieldsWithBreaksAreJudgedAsWithout_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("alone");
        for (const shares::Row& r : shares::sharedRowsOf(shares::Judged))
            QTest::newRow(r.tag.constData()) << r.file << r.shape << r.alone;
    }
    void answersOnFieldsWithBreaksAreJudgedAsWithout() {
        if (noRowHere()) QSKIP("this share runs no row of this table");
        QFETCH(int, game);
        QFETCH(int, shape);
        QFETCH(bool, alone);
        const judged::Played& p = judged::Games[game];
        const textinbox::BreakShape& b = textinbox::BreakShapes[shape];
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        const qltest::TicksHeld held(true);
        const QString fixture = QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(p.fixture);
        const QString folder = temp.path() + QStringLiteral("/judged-%1-%2-%3").arg(game).arg(shape).arg(alone);
        const judged::Copies copies = b.binary ? judged::binaryCopies(p, fixture, folder, b.breaks, alone)
                                               : judged::textCopies(p, fixture, folder, b.breaks, alone);
        QVERIFY2(copies.error.isEmpty(), qPrintable(copies.error));

        // The answers, from the file without the breaks.
        resetReaderState();
        QCOMPARE(ReadActivityFile(p.kind, copies.plain, {false}), 0);
        const TextTable cells = GridCells;
        const QList<std::pair<QByteArray, QByteArray>> pairs = judged::findPairs();
        const TextTable gapAnswers = AltGapAnswers;
        if (alone && p.game == judged::GridGame) QVERIFY(cells[1][1].isEmpty());
        if (alone && p.game == judged::FindIt) QVERIFY(!pairs.isEmpty());
        QList<QByteArray> typed;   // Write Gaps: gap by gap, as the file without the breaks places them

        auto play = [&](const QByteArray& path, bool plain) {
            judged::Play out;
            Form* f = judged::openByTile(p, path);
            out.opened = f != nullptr;
            if (!f) return out;
            out.steps.push_back({QStringLiteral("opened"), QString(), judged::shownOn(f)});
            if (auto* g = dynamic_cast<frmVerbGridOut*>(f)) {
                judged::playGrid(g, cells, out);
            } else if (auto* find = dynamic_cast<wordgames::FindItForm*>(f)) {
                judged::playFindIt(find, pairs, out);
            } else if (auto* w = dynamic_cast<TypedGapForm*>(f)) {
                // Each gap takes its first accepted answer, one of the
                // file's own (checked against the file's fields).
                if (plain)
                    for (const sectiongaps::TypedGap& gap : w->Gaps) {
                        const QByteArray a = gap.accepted.value(0);
                        bool inFile = false;
                        for (size_t i = 1; i < gapAnswers[1].size() && !inFile; ++i) inFile = gapAnswers[1][i] == a;
                        typed << (inFile ? a : QByteArray("(not the file's)"));
                    }
                judged::playWriteGaps(w, typed, out);
            }
            qltest::unloadFormsBut(QString());
            return out;
        };
        const judged::Play plain = play(copies.plain, true);
        QVERIFY2(plain.opened, "the form did not open on the file without breaks");
        QVERIFY2(!typed.contains("(not the file's)"), "a gap's answer is none of the file's");
        QVERIFY2(plain.right > 0, "no answer was judged right on the file without breaks");
        const judged::Play broken = play(copies.broken, false);

        QStringList faults;
        if (!broken.opened) faults << QStringLiteral("the form did not open");
        for (size_t i = 0; broken.opened && i < std::max(plain.steps.size(), broken.steps.size()); ++i) {
            if (i >= plain.steps.size() || i >= broken.steps.size()) {
                faults << QStringLiteral("%1 steps, %2 without the breaks").arg(broken.steps.size()).arg(plain.steps.size());
                break;
            }
            const judged::Step& was = plain.steps[i];
            const judged::Step& now = broken.steps[i];
            const QString where = QStringLiteral("step %1 (%2)").arg(i + 1).arg(was.what);
            if (now.what != was.what) faults << where + QStringLiteral(": was \"%1\" with the breaks").arg(now.what);
            if (now.judged != was.judged)
                faults << where + QStringLiteral(": judged \"%1\", \"%2\" without the breaks").arg(now.judged, was.judged);
            for (const auto& [name, shown] : now.shown) {
                const auto it = was.shown.find(name);
                if (it == was.shown.end()) faults << where + QLatin1Char(' ') + name + QStringLiteral(": not shown without the breaks");
                else if (it->second != shown)
                    faults << where + QLatin1Char(' ') + name + QStringLiteral(": %1, %2 without the breaks").arg(shown, it->second);
            }
            for (const auto& [name, shown] : was.shown)
                if (!now.shown.count(name)) faults << where + QLatin1Char(' ') + name + QStringLiteral(": shown only without the breaks");
        }
        qDebug("%d steps, %d answers right", int(plain.steps.size()), plain.right);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
    }

    // Every form on the file with long texts, at design size, switched to
    // full screen and back: a long line wrapped into more lines than its
    // room holds is cut after a whole line, never through one.
    void longLinesAreCutAfterAWholeLine_data() { fileRows(shares::LongLines); }
    void longLinesAreCutAfterAWholeLine() {
        if (noRowHere()) QSKIP("this share runs no row of this table");
        QFETCH(int, file);
        const qltest::KindFile& k = qltest::EveryKindFile[file];
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        const QByteArray longPath = longCopy(k);
        QVERIFY(!longPath.isEmpty());
        QStringList faults;
        int wrapped = 0;
        const textinbox::Walked w = textinbox::lookEverywhere(k, longPath, [&](Form* f, const QString& when) {
            faults << textinbox::wrappedLinesCut(f, when, &wrapped);
        });
        QCOMPARE(w.failed, 0);
        QVERIFY2(w.looked > 0, k.fixture);
        QVERIFY2(wrapped > 0, "no label drew a long line wrapped");
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 40).join(QLatin1Char('\n'))));
    }

    void longTextsStayInTheirBoxes_data() { fileRows(shares::LongTexts); }
    void longTextsStayInTheirBoxes() {
        if (noRowHere()) QSKIP("this share runs no row of this table");
        QFETCH(int, file);
        const qltest::KindFile& k = qltest::EveryKindFile[file];
        qltest::LanguageScope scope(10000, 0);
        OwnBoxReplies::inspect = nullptr;
        const QByteArray shortPath = QFile::encodeName(QStringLiteral(QL_TESTS_DIR "/") + QLatin1String(k.fixture));
        const QByteArray longPath = longCopy(k);
        QVERIFY(!longPath.isEmpty());

        // The forms on the fixture, in the order they show.
        std::vector<std::pair<QString, std::map<QString, textinbox::Seen>>> before;
        qltest::FormWalk walk{k.kind, shortPath, k.byButton, {}, {}, true};
        walk.see = [&](Form* f) { before.emplace_back(f->Name(), textinbox::seenOn(f)); };
        (void)qltest::walkEveryForm(walk);
        QVERIFY2(!before.empty(), k.fixture);

        QStringList faults;
        size_t at = 0;
        int compared = 0;
        QSet<QString> switched;
        walk.path = longPath;
        walk.leftAtFullScreen = true;
        const QString front = QString::fromLatin1(KindFrontForm(k.kind));
        auto openedByTile = [&](Form* f) {
            if (f->Name() == front) return false;
            for (const char* name : k.byButton)
                if (f->Name() == QLatin1String(name)) return false;
            return true;
        };
        walk.see = [&](Form* f) {
            // The same form as it showed on the fixture, the next in turn.
            size_t i = at;
            while (i < before.size() && before[i].first != f->Name()) ++i;
            if (i == before.size()) return;
            at = i + 1;
            ++compared;
            const std::map<QString, textinbox::Seen> now = textinbox::seenOn(f);
            for (const auto& [name, was] : before[i].second) {
                const auto it = now.find(name);
                if (it == now.end()) continue;
                const textinbox::Seen& is = it->second;
                const QString where = f->Name() + QLatin1Char(' ') + name;
                if (was.clickable && was.hit && is.clickable && is.geometry == was.geometry && !is.hit)
                    faults << where + QStringLiteral(": a click at its middle reaches another control");
                if (was.inside && is.past && !textinbox::leftForItsOwnFix(f->Name(), name))
                    faults << where + QStringLiteral(": runs out of the form to (%1, %2)")
                                          .arg(is.geometry.right())
                                          .arg(is.geometry.bottom());
            }
            // Switched to full screen (once a form), a label held to its box
            // is held to the box laid out there: a label that lay inside the
            // form stays inside (a game's pieces move on meanwhile).
            auto* a = dynamic_cast<ActivityForm*>(f);
            if (!a || !a->OffersFullScreen() || switched.contains(f->Name())) return;
            switched.insert(f->Name());
            FullScreen = 0;
            a->FullScreenToggle();
            const std::map<QString, textinbox::Seen> full = textinbox::seenOn(f);
            // Nothing is looked at back at design size: a form a tile opened
            // is left for the walk to unload at full screen. The front page,
            // which the next tiles open from, and a form a button of it
            // opened (whose unload shows the front again) are laid out there.
            if (!openedByTile(f)) {
                FullScreen = 1;
                a->FullScreenToggle();
            }
            for (const auto& [name, shown] : now) {
                const auto it = full.find(name);
                if (it != full.end() && shown.label && shown.inside && it->second.past &&
                    !textinbox::leftForItsOwnFix(f->Name(), name))
                    faults << f->Name() + QLatin1Char(' ') + name +
                                  QStringLiteral(": at full screen runs out of the form to (%1, %2)")
                                      .arg(it->second.geometry.right())
                                      .arg(it->second.geometry.bottom());
            }
        };
        (void)qltest::walkEveryForm(walk);
        FullScreen = 0;
        qltest::unloadFormsBut(QString());
        faults.removeDuplicates();
        QVERIFY2(compared > 0, "no form showed on the long file");
        QVERIFY2(!switched.isEmpty(), "no form was switched to full screen");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

};

QL_REGISTER_TEST(TextInItsBoxTest)
#include "TextInItsBoxTest.moc"
