#pragma once
// The platform game's carried state: the deck, the question order and
// position, the count of right answers, the lives and the score, handed from
// one level form to the next. Tables are sized by the loaded file, so a file
// of any number of pairs fits.
//
// A file of many pairs costs the deck little: the questions and answers are
// packed lists that share the items' block, and a question's four choices
// are dealt only when it is first asked, so only the questions asked hold
// any.
#include "shell/PackedIndices.h"
#include "shell/StateLists.h"
#include <QList>
#include <array>

// The question asked at each position, in as few bits as the pair count
// needs. Copies share one table until one of them changes, so the order
// handed from level to level is held once.
using OrderList = PackedIndices;

// The four choices of each question dealt so far: for choice c = 0..3 (A..D)
// the pair whose answer it offers. Kept in the order the questions were
// dealt; the question asked now is the last one.
class DealtChoices {
public:
    static constexpr int None = -1;
    struct Entry {
        int question = 0;
        std::array<int, 4> pairs{None, None, None, None};
        bool operator==(const Entry&) const = default;
    };

    // The pair of choice c of question q; None when q has not been dealt.
    int pair(int c, int q) const;
    bool dealt(int q) const { return find(q) != nullptr; }
    const Entry* find(int q) const;
    // Sets the choices of q, replacing any it had.
    void set(int q, const std::array<int, 4>& pairs);
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    bool operator==(const DealtChoices&) const = default;

private:
    Entry* findEntry(int q);
    std::vector<Entry> entries_;
};

#define QL_JUMP_STATE(X) \
    X(PackedTexts, JumpQuestions, PackedTexts())  /* by pair: prompt text, picture or sound path */ \
    X(PackedTexts, JumpAnswers, PackedTexts())    /* by pair: the right answer, " " for an empty one */ \
    X(DealtChoices, JumpChoices, DealtChoices())  /* the choices of the questions dealt, handed on */ \
    X(OrderList, JumpOrder, OrderList())          /* question asked at each position */ \
    X(int, JumpPosition, 0)                       /* position of the question answered last */ \
    X(int, JumpRightAnswers, 0) \
    X(int, JumpLives, 3) \
    X(long, JumpScore, 0)

QL_JUMP_STATE(QL_STATE_DECLARE)

void ResetJumpState();
// The choices dealt, one line a choice: "column,question" and the pair's number.
void DumpStateVariable(QByteArray& out, const char* name, const DealtChoices& value);
void DumpStateVariable(QByteArray& out, const char* name, const OrderList& value);
// One line a variable, as the other kinds' state dumps.
QByteArray DumpJumpState();
