#pragma once
// A word table as a dialogue's lines make it, without the cut of a word
// longer than a text box shows: what the games do with a huge word in
// their table (their texts are built in place, not copied).
#include "wordgames/WordGuessRules.h"
#include <vector>

inline wordgames::WordTable UncutDialogueTable(const std::vector<std::vector<QByteArray>>& lines) {
    wordgames::WordTable t;
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t k = 0; k < lines[l].size(); ++k) {
            t.words.push_back(lines[l][k]);
            t.prefix.push_back(k == 0 ? QByteArray("- ") : QByteArray());
            if (k + 1 < lines[l].size()) t.suffix.push_back("  ");
            else t.suffix.push_back(l + 1 < lines.size() ? QByteArray("\r\n") : QByteArray());
        }
    return t;
}
