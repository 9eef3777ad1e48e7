/*
 * Defines the jump state variables and their reset from the QL_JUMP_STATE list, implements the
 * lookup and update of the dealt choices, and writes the state as tab-separated lines of name, key
 * and value. DealtChoices keeps at most one entry per question through set, and find and findEntry
 * both search from the newest entry back.
 */
#include "shell/JumpState.h"
#include "shell/StateDump.h"
#include <algorithm>

QL_JUMP_STATE(QL_STATE_DEFINE)

void ResetJumpState() {
    QL_JUMP_STATE(QL_STATE_RESET)
}

const DealtChoices::Entry* DealtChoices::find(int q) const {
    // The question asked now was dealt last.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->question == q) return &*e;
    return nullptr;
}

DealtChoices::Entry* DealtChoices::findEntry(int q) {
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->question == q) return &*e;
    return nullptr;
}

int DealtChoices::pair(int c, int q) const {
    // A choice outside 0..3 gives None without searching.
    const Entry* e = c >= 0 && c < 4 ? find(q) : nullptr;
    return e ? e->pairs[size_t(c)] : None;
}

void DealtChoices::set(int q, const std::array<int, 4>& pairs) {
    if (Entry* e = findEntry(q)) {
        e->pairs = pairs;
        return;
    }
    // A question dealt again keeps its old place; only a new question goes to the end.
    entries_.push_back(Entry{q, pairs});
}

void DumpStateVariable(QByteArray& out, const char* name, const DealtChoices& value) {
    // By question, whatever order they were dealt in, so that two decks
    // holding the same choices dump alike.
    std::vector<DealtChoices::Entry> byQuestion = value.entries();
    std::sort(byQuestion.begin(), byQuestion.end(),
              [](const DealtChoices::Entry& a, const DealtChoices::Entry& b) { return a.question < b.question; });
    for (const DealtChoices::Entry& e : byQuestion)
        for (int c = 0; c < 4; ++c) {
            out += name;
            out += '\t';
            // For choice 2 of question 7 offering pair 13 the line reads the name, a tab, 2,7, a
            // tab and 13.
            out += QByteArray::number(c) + ',' + QByteArray::number(e.question);
            out += '\t';
            out += QByteArray::number(e.pairs[size_t(c)]);
            out += '\n';
        }
}

void DumpStateVariable(QByteArray& out, const char* name, const OrderList& value) {
    // As a list of numbers: the entries that are not 0.
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] != 0) {
            out += name;
            out += '\t';
            out += QByteArray::number(i);
            out += '\t';
            out += QByteArray::number(value[i]);
            out += '\n';
        }
}

QByteArray DumpJumpState() {
    QByteArray out;
    QL_JUMP_STATE(QL_STATE_DUMP)
    return out;
}
