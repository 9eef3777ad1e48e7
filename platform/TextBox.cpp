#include "platform/TextBox.h"
#include "platform/CodePage.h"
#include "platform/Twips.h"
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {
// Wrapping a word longer than a line costs the layout a scan to the word's
// end for every line it fills; so the wrapped box shows such a word with a
// zero-width break after every few of its letters, which lets it break there
// in one pass (each a place laid out, so not after every letter) while the
// other words still break only at blanks. The breaks are the box's own: its
// text, its places and what it copies never hold them.
constexpr char16_t BreakAnywhere = u'\u200B';

// Text fonts seldom have a glyph for the break, and one taken from another
// font would make its line as tall as that font's lines: the words holding
// breaks are drawn from the box's own font alone, which shows a break as
// nothing (their letters are the code page's, which the font has).
QTextCharFormat breakFormat() {
    QTextCharFormat f;
    f.setFontStyleStrategy(QFont::NoFontMerging);
    return f;
}

// The characters of the text that the field's characters from i on make,
// for as many of them as make one character or line end of the text (a line
// end, however given, is kept as CR LF; a break is the box's own).
qsizetype textCharsAt(QStringView s, qsizetype i, qsizetype* used) {
    *used = 1;
    const QChar c = s[i];
    if (c == BreakAnywhere) return 0;
    if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') *used = 2;
    if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) return 2;
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) *used = 2;
    return 1;
}

qsizetype textChars(QStringView s) {
    qsizetype n = 0, used = 0;
    for (qsizetype i = 0; i < s.size(); i += used) n += textCharsAt(s, i, &used);
    return n;
}

// No code page has a character past the first plane: one such, typed or
// pasted as a surrogate pair, is one '?' of the text, not one for each half.
void pairsAsOne(QString& s) {
    qsizetype to = 0;
    for (qsizetype i = 0; i < s.size(); ++i, ++to) {
        const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        s[to] = pair ? QChar(u'?') : s[i];
        if (pair) ++i;
    }
    s.truncate(to);
}

bool inShownWord(const QString& s, qsizetype i) { return s[i] != u' ' && s[i] != u'\n' && s[i] != u'\t'; }

// Where the text a field holds and the one it is to show differ: from
// `head` on, to `tail` characters before the end, never inside a surrogate
// pair. Whole words where breaks are drawn, so that a word holding them is
// put in whole, in their format.
struct ShownChange {
    qsizetype head = 0, tail = 0;
};
ShownChange differingPart(const QString& was, const QString& now, bool wholeWords) {
    ShownChange d;
    while (d.head < was.size() && d.head < now.size() && was[d.head] == now[d.head]) ++d.head;
    while (d.tail < was.size() - d.head && d.tail < now.size() - d.head &&
           was[was.size() - 1 - d.tail] == now[now.size() - 1 - d.tail])
        ++d.tail;
    if (wholeWords) {
        while (d.head > 0 && inShownWord(now, d.head - 1)) --d.head;
        while (d.tail > 0 && inShownWord(now, now.size() - d.tail)) --d.tail;
    }
    if (d.head > 0 && now[d.head - 1].isHighSurrogate()) --d.head;
    if (d.tail > 0 && now[now.size() - d.tail].isLowSurrogate()) --d.tail;
    return d;
}

// The one-line field's showAnew (see WholeLinesEdit): the paste or drop
// taken back and made again as the text shows it, one step to undo.
void showAnewInLine(QLineEdit* line, const QString& s) {
    if (!line->isRedoAvailable() && line->isUndoAvailable()) line->undo();
    const QString was = line->text();
    const ShownChange d = differingPart(was, s, false);
    line->setSelection(int(d.head), int(was.size() - d.tail - d.head));
    line->insert(s.mid(d.head, s.size() - d.tail - d.head));
}

// How much of a pasted or dropped text a box took.
enum class Took { All, Part, Nothing };

// What a drop leaves once the box has taken what fits. A word dropped from
// elsewhere (another box, another program) takes the keys here, the caret
// after it, as a desktop text field does: the pupil types on where the word
// went. A word taken in part is a copy, so that where it came from keeps it
// whole; one the box took nothing of is refused, and the keys stay where
// they were.
void settleDrop(QDropEvent* e, QWidget* box, const QObject* own, Took took) {
    if (e->isAccepted() && took != Took::Nothing && e->source() != own) box->setFocus(Qt::MouseFocusReason);
    if (!e->isAccepted() || took == Took::All) return;
    if (took == Took::Part) {
        e->setDropAction(Qt::CopyAction);
        return;
    }
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
}

// A one-line box takes a dropped text as the multi-line one does (see
// settleDrop). The field's own drop would move its caret and take the word
// even with no room for it; one with no room refuses it before that, and
// the field's caret and choice, moved under a drag passing over it, are
// put back when the drag leaves.
class DropFocusLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        kept_ = {selectionStart(), int(selectedText().size()), cursorPosition()};
        dragMoveEvent(e);
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        const Took took = taking(e->mimeData());
        if (took == Took::Nothing) {
            putBack();
            e->ignore();
            return;
        }
        QLineEdit::dragMoveEvent(e);
        if (took == Took::Part && e->isAccepted() && (e->possibleActions() & Qt::CopyAction))
            e->setDropAction(Qt::CopyAction);
    }
    void dragLeaveEvent(QDragLeaveEvent* e) override {
        QLineEdit::dragLeaveEvent(e);
        putBack();
    }
    void dropEvent(QDropEvent* e) override {
        const Took took = taking(e->mimeData());
        if (took == Took::Nothing) putBack();
        else QLineEdit::dropEvent(e);
        kept_ = {};
        settleDrop(e, this, this, took);
    }

private:
    // (the field keeps to its own limit, in its own characters)
    Took taking(const QMimeData* m) const {
        if (isReadOnly() || !m || !m->hasText()) return Took::Nothing;
        const qsizetype size = m->text().size(), left = maxLength() - text().size();
        return size <= left ? Took::All : left > 0 ? Took::Part : Took::Nothing;
    }
    void putBack() {
        if (kept_.caret < 0) return;
        const Kept k = std::exchange(kept_, {});
        if (k.length <= 0) setCursorPosition(k.caret);
        else if (k.caret == k.start) setSelection(k.start + k.length, -k.length);
        else setSelection(k.start, k.length);
    }
    struct Kept {
        int start = -1, length = 0, caret = -1;
    };
    Kept kept_;   // before a drag came over, until it leaves or drops
};

// A multi-line box shows whole lines only: the room below the last whole
// line is left blank rather than showing the top half of the next one.
class WholeLinesEdit : public QPlainTextEdit {
public:
    // How many more characters the text takes, counted on what the field
    // holds at the moment (set by the box). A key, a paste or a drop that
    // would take the text past that is held back before it reaches the
    // field: what is refused leaves no step to undo, and an undo never
    // brings back a text past the limit.
    std::function<qsizetype()> room;

    explicit WholeLinesEdit(QWidget* parent) : QPlainTextEdit(parent) {
        // The blank room under the last line lies outside the viewport: the
        // box paints it in its own back colour, not the colour behind it.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { fitWholeLines(); });
        history_ = ownHistory(this);
        living().push_back(this);
        connect(document(), &QTextDocument::contentsChange, this, [this] { noteChange(); });
    }
    ~WholeLinesEdit() override { std::erase(living(), this); }
    void fitWholeLines() {
        const qreal line = lineHeight();
        if (line <= 0) return;
        // (the document's margin counts above the first line only: below the
        // last whole line the next one would begin)
        int room = contentsRect().height() - int(std::ceil(document()->documentMargin()));
        if (horizontalScrollBar()->isVisible()) room -= horizontalScrollBar()->height();
        const int lines = std::max(1, int(std::floor((room + 0.5) / line)));
        const int spare = std::max(0, room - int(std::ceil(lines * line)));
        if (viewportMargins().bottom() != spare) setViewportMargins(0, 0, 0, spare);
    }

    // Shows a text holding breaks: the words that hold them are drawn in the
    // break format (a format for each break would cost the layout a piece
    // for every few letters).
    void setTextWithBreaks(const QString& s) {
        QTextDocument* doc = document();
        doc->setUndoRedoEnabled(false);
        doc->clear();
        QTextCursor c(doc);
        c.beginEditBlock();
        insertWithBreaks(c, s);
        c.endEditBlock();
        doc->setUndoRedoEnabled(true);
        c.setPosition(0);
        setTextCursor(c);
    }

    // Shows the text anew after an edit that made it differ from what the
    // field holds (a character the code page cannot keep, breaks that now
    // stand elsewhere in an overlong word) without losing the steps before
    // it: the edit is taken back and made again as the text shows it, in
    // one step. (Joining the edit's own step would not do: a typed letter
    // is a step no other can join.) Only the words that differ are put in.
    // `caret` is the field's place after the edit in the text shown anew:
    // an undo of the step leaves the caret where the edit's own undo would,
    // a redo where the edit left it.
    void showAnew(const QString& s, int caret) {
        QTextDocument* doc = document();
        // (an undo or redo brings back a text as it was shown: there is no
        // edit of the user's to take back)
        QTextCursor stood = textCursor();
        if (doc->availableRedoSteps() == 0 && doc->isUndoAvailable() && !doc->isRedoAvailable()) doc->undo(&stood);
        const QString was = toPlainText();
        const ShownChange d = differingPart(was, s, true);
        const int head = int(d.head), oldEnd = int(was.size() - d.tail), newEnd = int(s.size() - d.tail);
        if (head == oldEnd && head == newEnd) return;
        const int at = std::clamp(caret, head, newEnd);
        const int before = std::clamp(stood.position(), 0, int(was.size()));
        // An undo puts the caret where the step's cursor stood when it began
        // unless its first change stands there too; a redo where its last
        // change ends. So the part after the caret goes in first, after the
        // words it replaces, and the part before it last, ending at the caret.
        QTextCursor c(doc);
        c.setPosition(before);
        c.beginEditBlock();
        const auto removeOld = [&c, head, oldEnd](int from) {
            c.setPosition(from);
            c.setPosition(from + oldEnd - head, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        };
        if (at < newEnd) {
            c.setPosition(oldEnd);
            insertWithBreaks(c, s, at, newEnd, head, newEnd);
        }
        if (oldEnd > head && at == newEnd && before == head) {
            // (the caret at the end of what is put in and the step's begun at
            // its start: the old words are taken out after it, which ends
            // the step at the caret and begins it where it began)
            if (at > head) {
                c.setPosition(head);
                insertWithBreaks(c, s, head, at, head, newEnd);
                removeOld(at);
                c.endEditBlock();
                return;
            }
            // (nothing put in: taken out from its second letter first)
            if (oldEnd - head > 1) {
                c.setPosition(head + 1);
                c.setPosition(oldEnd, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            c.setPosition(head);
            c.setPosition(head + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.endEditBlock();
            return;
        }
        if (oldEnd > head) removeOld(head);
        c.setPosition(head);
        insertWithBreaks(c, s, head, at, head, newEnd);
        c.endEditBlock();
    }

    // A break is drawn as nothing: the caret beside it stands where it
    // stands on the other side, so a press that only crossed a break, or
    // deleted one, would seem to do nothing. Each press moves over or
    // deletes a letter. (Moves by words go over the breaks already.)
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
            if (e->matches(QKeySequence::Undo)) undoStep();
            else redoStep();
            e->accept();
            return;
        }
        if (!isReadOnly() && room && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
            const bool lineEnd = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
            // (a key held with Ctrl is a command: undo, paste...)
            const QString typed = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) ? QString() : e->text();
            const qsizetype adds = lineEnd ? 2 : !typed.isEmpty() && typed[0].isPrint() ? textChars(typed) : 0;
            if (adds > 0 && adds - textChars(textCursor().selectedText()) > room()) {
                e->accept();
                return;
            }
        }
        QTextCursor c = textCursor();
        const int from = c.position();
        if (!isReadOnly() && !c.hasSelection()) {
            const bool back = e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier);
            if (back || e->matches(QKeySequence::Delete)) {
                if (back ? breakAt(from - 1) : breakAt(from)) moveCaret(back ? from - 1 : from + 1);
                QPlainTextEdit::keyPressEvent(e);
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
        const int to = textCursor().position();
        if (to == from) return;
        if (e->matches(QKeySequence::MoveToNextChar) || e->matches(QKeySequence::MoveToPreviousChar) ||
            e->matches(QKeySequence::SelectNextChar) || e->matches(QKeySequence::SelectPreviousChar)) {
            bool onlyBreaks = true;
            for (int i = std::min(from, to); i < std::max(from, to) && onlyBreaks; ++i) onlyBreaks = breakAt(i);
            if (onlyBreaks) QPlainTextEdit::keyPressEvent(e);
        } else if (e->matches(QKeySequence::MoveToEndOfLine) || e->matches(QKeySequence::SelectEndOfLine)) {
            // A line broken at a break ends before it: past it the caret
            // would stand at the start of the next line.
            if (breakAt(to - 1) && lineStartsAt(to)) {
                QTextCursor end = textCursor();
                end.setPosition(to - 1, e->matches(QKeySequence::SelectEndOfLine) ? QTextCursor::KeepAnchor
                                                                                    : QTextCursor::MoveAnchor);
                setTextCursor(end);
            }
        }
    }

    // Undo and redo: the latest step of the box's history, or the next
    // one undone, whichever box it was made in (see History). A locked box
    // takes back nothing.
    void undoStep() {
        if (isReadOnly()) return;
        // (a step's box may be gone with its form: the step goes with it)
        // A step that left every box as it was (the document's own steps
        // can hold such) is no step the pupil sees: it goes, and the press
        // takes back the one before it.
        const std::shared_ptr<History> h = history_;
        while (h->done > 0) {
            const size_t at = --h->done;
            const std::vector<Part> parts = h->steps[at].parts;
            bool shown = false;
            for (auto p = parts.rbegin(); p != parts.rend(); ++p)
                if (WholeLinesEdit* b = p->box) {
                    const QString was = b->toPlainText();
                    b->replayTo(p->before);
                    shown = shown || b->toPlainText() != was;
                }
            if (shown) break;
            h->steps.erase(h->steps.begin() + std::ptrdiff_t(at));
        }
        sealAfterReplay(*h);
    }
    void redoStep() {
        if (isReadOnly()) return;
        const std::shared_ptr<History> h = history_;
        while (h->done < h->steps.size()) {
            const size_t at = h->done;
            const std::vector<Part> parts = h->steps[at].parts;
            bool shown = false;
            for (const Part& p : parts)
                if (WholeLinesEdit* b = p.box) {
                    const QString was = b->toPlainText();
                    b->replayTo(p.after);
                    shown = shown || b->toPlainText() != was;
                }
            if (shown) {
                ++h->done;
                break;
            }
            h->steps.erase(h->steps.begin() + std::ptrdiff_t(at));
        }
        sealAfterReplay(*h);
    }
    bool canUndo() const { return !isReadOnly() && history_->done > 0; }
    bool canRedo() const { return !isReadOnly() && history_->done < history_->steps.size(); }

    // Gives the field a text of its own: its steps are gone, and with them
    // the history it shares (see forgetSteps).
    void giveText(const QString& s, bool withBreaks) {
        const bool was = std::exchange(giving_, true);
        if (withBreaks) setTextWithBreaks(s);
        else setPlainText(s);
        giving_ = was;
        forgetSteps();
    }
    // The box starts a history of its own with no steps. A box that shared
    // its history loses its steps too, which it could take back only in
    // part: nothing comes back, and nothing shown is lost.
    void forgetSteps() {
        const std::shared_ptr<History> was = std::exchange(history_, ownHistory(this));
        document()->clearUndoRedoStacks();
        settled_ = undoCount();
        for (const QPointer<WholeLinesEdit>& b : std::exchange(was->boxes, {}))
            if (b && b != this) {
                b->document()->clearUndoRedoStacks();
                b->history_ = ownHistory(b);
                b->settled_ = b->undoCount();
            }
        was->steps.clear();
        was->done = 0;
    }
    // Takes out [from, to) in the step of the edit just made (what an input
    // method added past the limit).
    void takeOutInLastStep(int from, int to) {
        QTextCursor c(document());
        const bool was = std::exchange(joining_, true);
        c.joinPreviousEditBlock();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        joining_ = was;
    }

    // Backspace given as a typed character: the letter before the caret.
    void deleteLetterBefore() {
        const QTextCursor c = textCursor();
        if (!c.hasSelection() && breakAt(c.position() - 1)) moveCaret(c.position() - 1);
        // (the box's own caret follows the edit, which may show the text anew)
        textCursor().deletePreviousChar();
    }

protected:
    // A paste or drop gives what fits of its text. (A drag within the box
    // has taken the dragged text out of the field before it is put back,
    // in the same step: the room counts that, and the text is put back whole.)
    void insertFromMimeData(const QMimeData* source) override {
        took_ = Took::All;
        if (!source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        const QString s = source->text();
        if (!room) {
            putIn(s);
            return;
        }
        qsizetype left = room() + textChars(textCursor().selectedText());
        qsizetype fits = 0, used = 0;
        for (; fits < s.size(); fits += used) {
            const qsizetype n = textCharsAt(s, fits, &used);
            if (n > left) break;
            left -= n;
        }
        if (fits < s.size()) took_ = fits > 0 ? Took::Part : Took::Nothing;
        if (fits == 0 && !textCursor().hasSelection()) return;
        putIn(s.left(fits));
    }
    // Puts the text in at the caret, in place of what is chosen, as the
    // toolkit's own paste does. A drop puts it in inside an edit of its
    // own, which lays the block out anew only once it ends: the toolkit's
    // paste scrolls to the caret before that, asking the old layout for a
    // line at a place it does not reach yet (on a long text, past the old
    // end of the block). A drop scrolls to the caret itself once its edit
    // ends; a paste is scrolled here, its layout done.
    void putIn(const QString& s) {
        if (isReadOnly()) return;
        // (the box's own cursor follows the text put in before it)
        QTextCursor c = textCursor();
        c.insertFragment(QTextDocumentFragment::fromPlainText(s));
        if (!dropping_) ensureCursorVisible();
    }
    // A drop from elsewhere (a word dragged up from another box's list)
    // moves its text only when the box took all of it (see settleDrop).
    void dropEvent(QDropEvent* e) override {
        took_ = Took::All;
        const int before = undoCount();
        const bool was = std::exchange(dropping_, true);
        const QString shownBefore = e->source() == viewport() ? toPlainText() : QString();
        QPlainTextEdit::dropEvent(e);
        dropping_ = was;
        // A word dropped onto its own place leaves the box as it was: that
        // is no step to take back. (The document keeps its own steps; the
        // one before is taken back past them.)
        if (e->source() == viewport() && toPlainText() == shownBefore) {
            History& h = *history_;
            if (Part* own = ownLatest(h); own && own->after == undoCount() && own->before >= before) {
                h.steps.pop_back();
                h.done = h.steps.size();
            }
        }
        if (e->isAccepted() && took_ == Took::All && e->dropAction() == Qt::MoveAction && e->source() &&
            e->source() != viewport())
            lastDrop() = {this, e->source(), before, undoCount()};
        settleDrop(e, this, viewport(), took_);
    }
    // What is copied or dragged is the text, without the breaks.
    QMimeData* createMimeDataFromSelection() const override {
        QString s = textCursor().selectedText();
        s.replace(QChar::ParagraphSeparator, QChar(u'\n'));
        s.remove(QChar(BreakAnywhere));
        auto* m = new QMimeData;
        m->setText(s);
        return m;
    }
    // A drag of the chosen text begins in a move of the mouse (or a tick of
    // the auto-scroll, which moves it for the held button) and runs to its
    // drop; a word moved so into another box is one step of both.
    void mouseMoveEvent(QMouseEvent* e) override { watchingDrag([&] { QPlainTextEdit::mouseMoveEvent(e); }); }
    void timerEvent(QTimerEvent* e) override { watchingDrag([&] { QPlainTextEdit::timerEvent(e); }); }
    void contextMenuEvent(QContextMenuEvent* e) override {
        QMenu* menu = createStandardContextMenu(e->pos());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            const bool undo = a->objectName() == QLatin1String("edit-undo");
            if (!undo && a->objectName() != QLatin1String("edit-redo")) continue;
            // (the step may be another box's, which shares the history)
            a->setEnabled(undo ? canUndo() : canRedo());
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this, undo] { undo ? undoStep() : redoStep(); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
    void resizeEvent(QResizeEvent* e) override {
        QPlainTextEdit::resizeEvent(e);
        fitWholeLines();
    }
    void changeEvent(QEvent* e) override {
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::FontChange) fitWholeLines();
    }

private:
    Took took_ = Took::All;   // of the last paste or drop
    bool dropping_ = false;

    // A word dragged from one box into another is a step of both, so that
    // it stands always in one of them, once. Boxes a word was dragged
    // between therefore share one history: the steps of all of them in the
    // order they were made, an undo in any of them taking back the latest
    // step and a redo bringing back the next. A box's part of a step is
    // known by its document's undo count before and after it. A box no word
    // came to or went from has a history of its own, whose steps are its
    // document's.
    struct Part {
        QPointer<WholeLinesEdit> box;
        int before = 0, after = 0;
    };
    struct Step {
        std::vector<Part> parts;
        quint64 made = 0;   // the order steps were made in, across histories
    };
    struct History {
        std::vector<QPointer<WholeLinesEdit>> boxes;
        std::vector<Step> steps;
        size_t done = 0;   // steps standing; those after them are undone
    };
    std::shared_ptr<History> history_;
    int settled_ = 0;   // the undo count after the last change
    quint64 lastMade_ = 0;   // of the box's latest step
    bool giving_ = false, joining_ = false;
    static inline bool replaying_ = false;
    static inline quint64 made_ = 0;
    struct Drop {
        QPointer<WholeLinesEdit> into;
        QPointer<QObject> from;
        int before = 0, after = 0;
    };
    static Drop& lastDrop() {
        static Drop d;
        return d;
    }
    static std::shared_ptr<History> ownHistory(WholeLinesEdit* box) {
        auto h = std::make_shared<History>();
        h->boxes.emplace_back(box);
        return h;
    }

    int undoCount() const { return document()->availableUndoSteps(); }
    // Undoes or redoes the document's steps until its undo count is `to`.
    void replayTo(int to) {
        const bool was = std::exchange(replaying_, true);
        for (int last = -1; undoCount() != last;) {
            last = undoCount();
            if (last > to && document()->isUndoAvailable()) QPlainTextEdit::undo();
            else if (last < to && document()->isRedoAvailable()) QPlainTextEdit::redo();
        }
        replaying_ = was;
        settled_ = undoCount();
    }
    // The document joins what is typed to its last step while it counts as
    // modified. That step need not be the latest of the box's history, or of
    // one it comes to share: a box is marked unmodified when another box
    // makes a step, and when an undo or redo takes its history back or on,
    // so that what it takes next is a step of its own. (A box alone keeps
    // the document's joining, after an undo too.)
    static std::vector<WholeLinesEdit*>& living() {
        // (kept past the program's end, for a box that outlives the statics)
        static auto* boxes = new std::vector<WholeLinesEdit*>;
        return *boxes;
    }
    static void seal(WholeLinesEdit* box) { box->document()->setModified(false); }
    void sealOthers() {
        for (WholeLinesEdit* b : living())
            if (b != this) seal(b);
    }
    void sealAfterReplay(const History& h) {
        if (h.boxes.size() > 1) {
            for (const QPointer<WholeLinesEdit>& b : h.boxes)
                if (b) seal(b);
            return;
        }
        const quint64 latest = h.done > 0 ? h.steps[h.done - 1].made : 0;
        for (WholeLinesEdit* b : living())
            if (b != this && b->lastMade_ > latest) {
                seal(this);
                return;
            }
    }
    // The steps undone can no longer come back: each box's own were dropped
    // by its document; those of the others go here.
    void dropUndone(History& h) {
        for (size_t i = h.done; i < h.steps.size(); ++i)
            for (const Part& p : h.steps[i].parts)
                if (p.box && p.box != this) p.box->document()->clearUndoRedoStacks(QTextDocument::RedoStack);
        h.steps.resize(h.done);
    }
    // The latest step when it is this box's alone.
    Part* ownLatest(History& h) {
        if (h.done == 0 || h.done != h.steps.size()) return nullptr;
        Step& s = h.steps[h.done - 1];
        return s.parts.size() == 1 && s.parts[0].box == this ? &s.parts[0] : nullptr;
    }
    // An edit of the pupil's (not an undo or redo, nor a text given): a
    // step of its own, or more of the latest when the document joined it
    // there; an edit taken back to be made again as the text shows it (see
    // showAnew) leaves the steps before it. Either drops what was undone.
    void noteChange() {
        const int n = undoCount();
        if (replaying_ || giving_ || !document()->isUndoRedoEnabled()) {
            settled_ = n;
            return;
        }
        History& h = *history_;
        if (n < settled_) {
            while (Part* p = ownLatest(h)) {
                if (p->before < n) {
                    p->after = n;
                    break;
                }
                h.steps.pop_back();
                --h.done;
            }
        } else {
            dropUndone(h);
            Part* own = ownLatest(h);
            if (n > settled_ && own && joining_ && own->after == settled_) own->after = n;
            else if (n > settled_) {
                h.steps.push_back({{{this, settled_, n}}, ++made_});
                h.done = h.steps.size();
                lastMade_ = made_;
            }
        }
        settled_ = n;
        sealOthers();
    }
    // A word dragged from here into another box: the two histories become
    // one, and the drop there and the taking out here one step of both.
    void joinDrop(WholeLinesEdit* into, int intoBefore, int intoAfter, int before) {
        if (into->history_ != history_) {
            const std::shared_ptr<History> keep = into->history_, other = history_;
            into->dropUndone(*keep);
            dropUndone(*other);
            std::vector<Step> all;
            std::merge(std::make_move_iterator(keep->steps.begin()), std::make_move_iterator(keep->steps.end()),
                       std::make_move_iterator(other->steps.begin()), std::make_move_iterator(other->steps.end()),
                       std::back_inserter(all), [](const Step& x, const Step& y) { return x.made < y.made; });
            keep->steps = std::move(all);
            keep->done = keep->steps.size();
            for (const QPointer<WholeLinesEdit>& b : other->boxes)
                if (b) {
                    keep->boxes.push_back(b);
                    b->history_ = keep;
                }
            other->boxes.clear();
            other->steps.clear();
            other->done = 0;
        }
        History& h = *history_;
        const auto only = [](const Step& s, const WholeLinesEdit* box, int from, int to) {
            return s.parts.size() == 1 && s.parts[0].box == box && s.parts[0].before == from && s.parts[0].after == to;
        };
        const size_t n = h.steps.size();
        if (h.done == n && n >= 2 && only(h.steps[n - 2], into, intoBefore, intoAfter) &&
            only(h.steps[n - 1], this, before, undoCount())) {
            h.steps[n - 2].parts.push_back(h.steps[n - 1].parts[0]);
            h.steps.pop_back();
            h.done = h.steps.size();
        }
        for (const QPointer<WholeLinesEdit>& b : h.boxes)
            if (b) seal(b);
    }
    template <class F> void watchingDrag(F base) {
        const int before = undoCount();
        lastDrop() = {};
        base();
        const Drop d = std::exchange(lastDrop(), {});
        if (!d.into || d.into == this || d.from != viewport() || undoCount() == before) return;
        joinDrop(d.into, d.before, d.after, before);
    }

    // Puts in the text at the cursor, the words that hold breaks in the
    // break format.
    static void insertWithBreaks(QTextCursor& c, const QString& s) { insertWithBreaks(c, s, 0, s.size(), 0, s.size()); }
    // Puts in s[from, to) of the words s[wordsFrom, wordsTo), each letter
    // in the format of its word there.
    static void insertWithBreaks(QTextCursor& c, const QString& s, qsizetype from, qsizetype to, qsizetype wordsFrom,
                                 qsizetype wordsTo) {
        const QTextCharFormat letters, broken = breakFormat();
        const auto put = [&c, &s, from, to](qsizetype a, qsizetype b, const QTextCharFormat& f) {
            a = std::max(a, from);
            b = std::min(b, to);
            if (a < b) c.insertText(s.mid(a, b - a), f);
        };
        qsizetype done = wordsFrom;
        for (qsizetype at = s.indexOf(QChar(BreakAnywhere), wordsFrom); at >= 0 && at < wordsTo;
             at = s.indexOf(QChar(BreakAnywhere), done)) {
            qsizetype start = at, end = at;
            while (start > done && inShownWord(s, start - 1)) --start;
            while (end < wordsTo && inShownWord(s, end)) ++end;
            put(done, start, letters);
            put(start, end, broken);
            done = end;
        }
        put(done, wordsTo, letters);
    }
    bool breakAt(int pos) const {
        return pos >= 0 && pos < document()->characterCount() - 1 && document()->characterAt(pos) == QChar(BreakAnywhere);
    }
    void moveCaret(int pos) {
        QTextCursor c = textCursor();
        c.setPosition(pos);
        setTextCursor(c);
    }
    bool lineStartsAt(int pos) const {
        const QTextBlock b = document()->findBlock(pos);
        const QTextLayout* l = b.layout();
        if (!l) return false;
        const QTextLine line = l->lineForTextPosition(pos - b.position());
        return line.isValid() && line.textStart() == pos - b.position();
    }

    // The pitch the box puts its lines at: a laid-out line's height, which
    // is whole pixels (a font's line spacing is not). Right after a change
    // of font or text the block is not laid out yet: lay it out first.
    qreal lineHeight() const {
        const QTextBlock b = document()->firstBlock();
        if (b.isValid() && b.layout()) {
            if (b.layout()->lineCount() == 0) document()->documentLayout()->blockBoundingRect(b);
            if (b.layout()->lineCount() > 0) return std::ceil(b.layout()->lineAt(0).height());
        }
        const QFontMetricsF fm(document()->defaultFont());
        return std::ceil(fm.height() + std::max<qreal>(0, fm.leading()));
    }
};
} // namespace

TextBox::TextBox(Form* form, const QString& name, int index)
    : Control(form, ControlKind::TextBox, name, index) {
    width_ = 1215;
    height_ = 495;
    buildWidget();
}

TextBox::TextBox(Form* form, const QString& name, bool multiLine)
    : Control(form, ControlKind::TextBox, name, -1) {
    width_ = 1215;
    height_ = 495;
    multiLine_ = multiLine;
    buildWidget();
}

void TextBox::buildWidget() {
    QWidget* w = nullptr;
    line_ = nullptr;
    plain_ = nullptr;
    if (multiLine_) {
        plain_ = new WholeLinesEdit(parentWidget());
        plain_->setTabChangesFocus(true);
        plain_->setLineWrapMode((scrollBars_ & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        plain_->setHorizontalScrollBarPolicy((scrollBars_ & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        plain_->setVerticalScrollBarPolicy((scrollBars_ & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        plain_->setReadOnly(locked_);
        showLockedCaret();
        plain_->setFrameShape(borderStyle_ ? QFrame::StyledPanel : QFrame::NoFrame);
        plain_->document()->setDocumentMargin(2);
        // (which the document keeps as a step to undo: an undo too many
        // would take it back, and a redo then bring back no text)
        static_cast<WholeLinesEdit*>(plain_)->forgetSteps();
        static_cast<WholeLinesEdit*>(plain_)->room = [this] { return roomLeft(); };
        connect(plain_->document(), &QTextDocument::contentsChange, this,
                [this](int at, int, int added) { lastChange_ = {at, added}; });
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] { onEdited(); });
        w = plain_;
    } else {
        line_ = new DropFocusLineEdit(parentWidget());
        line_->setFrame(borderStyle_ != 0);
        line_->setReadOnly(locked_);
        if (maxLength_ > 0) line_->setMaxLength(maxLength_);
        line_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        line_->setTextMargins(0, 0, 0, 0);
        connect(line_, &QLineEdit::textChanged, this, [this] { onEdited(); });
        w = line_;
    }
    attachWidget(w);
    if (plain_) watchWidget(plain_->viewport());
    setAlignment(alignment_);
    showText();
}

namespace {
// Control characters have no glyph in the text fonts; like the desktop's
// edit fields a locked box shows a box for each (the word games mark their
// hidden letters so). Boxes that take typing show the text as it is.
constexpr char16_t ControlCharBox = u'\u25A1';
bool shownAsBox(QChar c) { return c.unicode() < 32 && c != u'\r' && c != u'\n' && c != u'\t'; }

// No line of a box holds this many characters (see BreakAnywhere).
constexpr qsizetype LongestWrappedWord = 1024;
constexpr int LettersABreak = 8;
bool blank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
}

std::vector<std::pair<int, int>> TextBox::overlongWords() const {
    std::vector<std::pair<int, int>> out;
    if (!plain_) return out;
    const QByteArray t = codepage::shownPart(text_);
    for (int i = 0; i < int(t.size());) {
        if (blank(t[i])) {
            ++i;
            continue;
        }
        int e = i;
        while (e < int(t.size()) && !blank(t[e])) ++e;
        if (e - i > LongestWrappedWord) out.emplace_back(i, e - i);
        i = e;
    }
    return out;
}

QString TextBox::displayText() const {
    QString s = codepage::toShownUnicode(text_, FontCharset());
    if (locked_)
        for (QChar& c : s)
            if (shownAsBox(c)) c = QChar(ControlCharBox);
    const std::vector<std::pair<int, int>> words = overlongWords();
    if (!words.empty()) {
        // (the words hold no line ends: their places are those of the text)
        QString broken;
        broken.reserve(s.size() + s.size() / LettersABreak);
        int from = 0;
        for (const auto& [start, length] : words) {
            broken += QStringView(s).mid(from, start - from);
            for (int k = 0; k < length; ++k) {
                broken += s[start + k];
                if ((k + 1) % LettersABreak == 0 && k + 1 < length) broken += QChar(BreakAnywhere);
            }
            from = start + length;
        }
        broken += QStringView(s).mid(from);
        s = broken;
    }
    if (multiLine_) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(QChar(u'\r'), QChar(u'\n'));
    }
    return s;
}

void TextBox::showText() {
    settingText_ = true;
    const QString s = displayText();
    // (a one-line field holds no more than its own limit)
    shownBytes_ = codepage::shownPart(text_).size();
    if (line_) shownBytes_ = std::min<qsizetype>(shownBytes_, line_->maxLength());
    if (line_ && line_->text() != s) line_->setText(s);
    if (plain_ && plain_->toPlainText() != s) {
        // Words break at blanks; only an overlong word breaks anywhere.
        if (plain_->wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
            plain_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        static_cast<WholeLinesEdit*>(plain_)->giveText(s, s.contains(QChar(BreakAnywhere)));
    }
    settingText_ = false;
}

void TextBox::onEdited() {
    if (settingText_) return;
    const QString shown = line_ ? line_->text() : plain_->toPlainText();
    QString kept = QString(shown).remove(QChar(BreakAnywhere));
    pairsAsOne(kept);
    QByteArray bytes = codepage::fromUnicode(kept, FontCharset());
    if (multiLine_) bytes.replace("\n", "\r\n");
    // A text longer than what shows keeps its rest after the edited part.
    const qsizetype edited = bytes.size();
    bytes += text_.mid(shownBytes_);
    if (line_ && maxLength_ > 0 && bytes.size() > maxLength_) bytes.truncate(maxLength_);
    bool cutAtLimit = false;
    if (plain_) {
        // Typing, pasting and dropping take no more than fits (see
        // WholeLinesEdit). What else takes the text past the limit (an
        // input method's text) is taken out again from the end of what it
        // added, in the same undo step, so that no undo or redo brings it
        // back (a text given longer than its MaxLength grows no further).
        const qsizetype most = std::max<qsizetype>(mostTyped(), text_.size());
        if (bytes.size() > most) {
            // (what was typed or given ends at the caret; a change reported
            // from its block's start holds more than was added)
            const int start = std::clamp(lastChange_.first, 0, int(shown.size()));
            const int changed = std::clamp(lastChange_.first + lastChange_.second, start, int(shown.size()));
            const int caret = plain_->textCursor().position();
            const int end = caret >= start && caret <= changed ? caret : changed;
            qsizetype over = bytes.size() - most;
            int from = end;
            qsizetype used = 0;
            for (; over > 0 && from > start; from -= int(used)) {
                // (a surrogate pair is taken out whole)
                const bool pair = from - 2 >= start && shown[from - 1].isLowSurrogate() && shown[from - 2].isHighSurrogate();
                over -= textCharsAt(shown, from - (pair ? 2 : 1), &used);
            }
            if (over <= 0 && !trimming_) {
                trimming_ = true;
                // (which comes back here with the text that fits)
                static_cast<WholeLinesEdit*>(plain_)->takeOutInLastStep(from, end);
                trimming_ = false;
                return;
            }
            // Nothing the edit added to take out (an undo to a text given
            // before a lower MaxLength): the text is cut at the limit and
            // shown anew.
            qsizetype keep = most;
            if (keep > 0 && bytes[keep - 1] == '\r' && keep < bytes.size() && bytes[keep] == '\n') --keep;
            bytes.truncate(keep);
            cutAtLimit = true;
        }
    }
    shownBytes_ = std::min(edited, bytes.size());
    // what cannot be kept in the code page shows as it is kept ('?')
    const QByteArray oldText = text_;
    text_ = bytes;
    if (displayText() != shown) {
        // (the edit field still shows the edited text, with the breaks where
        // they were before the edit: the caret's place is counted there)
        int cur = line_ ? line_->cursorPosition() : placeInShown(shown, plain_->textCursor().position());
        if (line_) {
            // (a surrogate pair is one character of the text)
            const int at = cur;
            for (int i = 0; i + 1 < at && i + 1 < shown.size(); ++i)
                if (shown[i].isHighSurrogate() && shown[i + 1].isLowSurrogate()) --cur;
        }
        // (a one-line field holds no more than its own limit: a longer text
        // is shown anew as given)
        if (!cutAtLimit && (plain_ || displayText().size() <= line_->maxLength())) {
            settingText_ = true;
            if (line_) showAnewInLine(line_, displayText());
            else static_cast<WholeLinesEdit*>(plain_)->showAnew(displayText(), toWidgetPos(std::min<int>(cur, int(text_.size()))));
            shownBytes_ = codepage::shownPart(text_).size();
            if (line_) shownBytes_ = std::min<qsizetype>(shownBytes_, line_->maxLength());
            settingText_ = false;
        } else {
            showText();
        }
        setSelStart(std::min<int>(cur, int(text_.size())));
    }
    if (text_ != oldText && Change) Change();
}

void TextBox::setText(const QByteArray& t) {
    QByteArray v = t;
    if (maxLength_ > 0 && v.size() > maxLength_) v.truncate(maxLength_);
    if (v == text_) return;
    text_ = v;
    showText();
    if (line_) line_->setCursorPosition(0);
    if (Change) Change();
}

int TextBox::mostTyped() const {
    // The field shows no more than a text's first MostShownChars: typing
    // stops there, as at a smaller MaxLength. A text given longer than that
    // (only a broken file has one) still takes typing, its unshown rest
    // kept after the field.
    if (text_.size() > codepage::MostShownChars) return maxLength_ > 0 ? maxLength_ : INT_MAX;
    const qsizetype most = maxLength_ > 0 ? std::min<qsizetype>(maxLength_, codepage::MostShownChars)
                                          : codepage::MostShownChars;
    return int(most);
}

qsizetype TextBox::roomLeft() const {
    // Counted on what the multi-line field holds now, which is ahead of the
    // text inside an edit (a drop takes the dragged text out first).
    const qsizetype now =
        plain_ ? textChars(plain_->toPlainText()) + text_.size() - shownBytes_ : text_.size();
    return std::max<qsizetype>(0, std::max<qsizetype>(mostTyped(), text_.size()) - now);
}

int TextBox::placeInShown(const QString& shown, int widgetPos) {
    qsizetype place = 0, used = 0;
    for (qsizetype i = 0; i < widgetPos && i < shown.size(); i += used) place += textCharsAt(shown, i, &used);
    return int(place);
}

int TextBox::toWidgetPos(int bytePos) const {
    if (!multiLine_) return bytePos;
    int w = 0;
    for (int i = 0; i < bytePos && i < text_.size(); ++i) {
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
        ++w;
    }
    // the breaks shown inside overlong words before the place
    for (const auto& [start, length] : overlongWords())
        w += std::clamp(bytePos - start, 0, length - 1) / LettersABreak;
    return w;
}

int TextBox::fromWidgetPos(int widgetPos) const {
    if (!multiLine_) return widgetPos;
    // The first place of the text at or after the widget's (which shows no
    // more than the text's shown part): the letters before it. A widget
    // place just before a break is the place after the letter before it;
    // one after a line end is after the LF, never between CR and LF.
    int lo = 0, hi = int(codepage::shownPart(text_).size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (toWidgetPos(mid) >= widgetPos) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

int TextBox::SelStart() const {
    if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return fromWidgetPos(plain_->textCursor().selectionStart());
}

int TextBox::CaretAt(double x, double y) const {
    const QPoint px(int(std::lround(x / TwipsPerPixel)), int(std::lround(y / TwipsPerPixel)));
    if (line_) return std::clamp(line_->cursorPositionAt(px), 0, int(text_.size()));
    const QPoint inView = plain_->viewport()->mapFrom(plain_, px);
    return std::clamp(fromWidgetPos(plain_->cursorForPosition(inView).position()), 0, int(text_.size()));
}

int TextBox::SelLength() const {
    if (line_) return int(line_->selectedText().size());
    const QTextCursor c = plain_->textCursor();
    return fromWidgetPos(c.selectionEnd()) - fromWidgetPos(c.selectionStart());
}

void TextBox::setSelStart(int s) {
    s = std::clamp(s, 0, int(text_.size()));
    if (line_) { line_->deselect(); line_->setCursorPosition(s); return; }
    // (the caret stays in the part of the text that shows)
    s = std::min(s, int(codepage::shownPart(text_).size()));
    QTextCursor c = plain_->textCursor();
    c.setPosition(toWidgetPos(s));
    plain_->setTextCursor(c);
}

void TextBox::setSelLength(int n) {
    const int s = SelStart();
    n = std::clamp(n, 0, int(text_.size()) - s);
    if (line_) { line_->setSelection(s, n); return; }
    n = std::min(n, int(codepage::shownPart(text_).size()) - s);
    QTextCursor c = plain_->textCursor();
    c.setPosition(toWidgetPos(s));
    c.setPosition(toWidgetPos(s + n), QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
}

QByteArray TextBox::SelText() const { return text_.mid(SelStart(), SelLength()); }

void TextBox::setSelText(const QByteArray& t) {
    const int s = SelStart();
    const int n = SelLength();
    QByteArray v = text_;
    v.replace(s, n, t);
    setText(v);
    setSelStart(s + int(t.size()));
}

void TextBox::setMaxLength(int n) {
    maxLength_ = std::max(0, n);
    if (line_) line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TextBox::setLocked(bool l) {
    locked_ = l;
    if (line_) line_->setReadOnly(l);
    if (plain_) plain_->setReadOnly(l);
    showLockedCaret();
    showText();
}

void TextBox::showLockedCaret() {
    // A locked box still shows its caret: clicks place it and the arrow
    // keys move it; typing stays refused.
    if (!plain_ || !locked_) return;
    plain_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBox::setMultiLine(bool m) {
    if (m == multiLine_) return;
    multiLine_ = m;
    buildWidget();
}

void TextBox::setScrollBars(int s) {
    scrollBars_ = s;
    if (plain_) {
        plain_->setLineWrapMode((s & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        plain_->setHorizontalScrollBarPolicy((s & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        plain_->setVerticalScrollBarPolicy((s & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

void TextBox::setAlignment(int a) {
    alignment_ = a;
    const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (line_) line_->setAlignment(h | Qt::AlignTop);  // text sits at the top of a tall box
    if (plain_) {
        QTextOption opt = plain_->document()->defaultTextOption();
        opt.setAlignment(h);
        plain_->document()->setDefaultTextOption(opt);
    }
}

void TextBox::setBorderStyle(int s) {
    borderStyle_ = s;
    if (line_) line_->setFrame(s != 0);
    if (plain_) plain_->setFrameShape(s ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextBox::setPasswordChar(const QByteArray& c) {
    passwordChar_ = c.left(1);
    if (line_) {
        line_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        if (!passwordChar_.isEmpty())
            line_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                     .arg(int(codepage::toUnicodeChar(uchar(passwordChar_[0]), FontCharset()))));
    }
}

void TextBox::applyColors() {
    Control::applyColors();
}

void TextBox::insertTypedChar(int keyAscii) {
    if (locked_) return;
    if (keyAscii == 8) {
        if (line_) line_->backspace();
        else static_cast<WholeLinesEdit*>(plain_)->deleteLetterBefore();
        return;
    }
    if (keyAscii != 13 && (keyAscii < 32 || keyAscii > 255)) return;
    // (a line end is two characters of the text)
    if (plain_ && (keyAscii == 13 ? 2 : 1) - SelLength() > roomLeft()) return;
    if (keyAscii == 13) {
        if (plain_) plain_->insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (line_ && maxLength_ > 0 && text_.size() - SelLength() >= maxLength_) return;
    const QString s(QChar(codepage::toUnicodeChar(uchar(keyAscii), FontCharset())));
    if (line_) line_->insert(s);
    else plain_->insertPlainText(s);
}

bool TextBox::handleKeyPress(QKeyEvent* e) {
    if (Control::handleKeyPress(e)) return true;
    // Ctrl+Y redoes in every box, as on the desktop the files come from;
    // some desktops' own keys leave it out (Ctrl+Shift+Z redoes there).
    const bool ctrlY = e->key() == Qt::Key_Y && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (ctrlY && !locked_ && plain_) {
        static_cast<WholeLinesEdit*>(plain_)->redoStep();
        return true;
    }
    if (line_ && !locked_ && (ctrlY || e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))) {
        if (e->matches(QKeySequence::Undo)) line_->undo();
        else line_->redo();
        // (a redo past a paste's start may leave the caret beyond the end,
        // where the next letter would come after a blank)
        const int end = int(line_->text().size());
        if (line_->cursorPosition() > end) line_->setCursorPosition(end);
        return true;
    }
    return false;
}

void TextBox::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const TextBox*>(&other)) {
        maxLength_ = o->maxLength_;
        locked_ = o->locked_;
        scrollBars_ = o->scrollBars_;
        alignment_ = o->alignment_;
        borderStyle_ = o->borderStyle_;
        passwordChar_ = o->passwordChar_;
        HideSelection = o->HideSelection;
        text_ = o->text_;
        if (multiLine_ != o->multiLine_) {
            multiLine_ = o->multiLine_;
            buildWidget();
        } else {
            setMaxLength(maxLength_);
            setLocked(locked_);
            setScrollBars(scrollBars_);
            setAlignment(alignment_);
            setBorderStyle(borderStyle_);
            setPasswordChar(passwordChar_);
            showText();
        }
    }
    Control::copyFrom(other);
}
