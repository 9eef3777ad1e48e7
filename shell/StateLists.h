#pragma once
// Building blocks of the per-kind module state (MatchState.h, DialogueState.h,
// MixGapState.h, MultiChoiceState.h). Each kind lists its variables once, as
// an X-list of (type, name, initial value); the declarations, definitions,
// reset, snapshot and dump are all made from that one list, so a variable
// can never be missed by one of them.
#include "shell/PackedTexts.h"
#include <QByteArray>
#include <vector>

using TextList = std::vector<QByteArray>;
using NumberList = std::vector<int>;
using TextTable = std::vector<TextList>;     // [first index][second index]
using NumberTable = std::vector<NumberList>;

inline TextList TextListOf(size_t n) { return TextList(n); }
inline NumberList NumberListOf(size_t n, int value = 0) { return NumberList(n, value); }
inline TextTable TextTableOf(size_t n, size_t m) { return TextTable(n, TextList(m)); }
inline NumberTable NumberTableOf(size_t n, size_t m) { return NumberTable(n, NumberList(m, 0)); }

// Grows a list so that index n - 1 exists; never shrinks it.
template <class T> void EnsureEntries(std::vector<T>& list, size_t n) {
    if (list.size() < n) list.resize(n);
}

#define QL_STATE_DECLARE(type, name, init) extern type name;
#define QL_STATE_DEFINE(type, name, init) type name = init;
#define QL_STATE_RESET(type, name, init) name = init;
#define QL_STATE_MEMBER(type, name, init) type name;
#define QL_STATE_SAVE(type, name, init) s.name = ::name;
#define QL_STATE_RESTORE(type, name, init) ::name = s.name;
#define QL_STATE_DUMP(type, name, init) DumpStateVariable(out, #name, ::name);
