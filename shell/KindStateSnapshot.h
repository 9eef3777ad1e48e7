#pragma once
// The module state a read of one kind may change, kept so that a failed
// read changes nothing. Only the state of the kind read is kept (the five
// match kinds share one): a reader writes no other kind's variables, and
// the dialogue and mix-and-gap states hold lists of ten thousand texts,
// too many to copy for every read. The kept values go back by moving.
#include "shell/DialogueState.h"
#include "shell/Dispatch.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include <optional>
#include <utility>

#define QL_STATE_MOVE_BACK(type, name, init) ::name = std::move(s.name);

class KindStateSnapshot {
public:
    // The Find it! pair lists are left out of the snapshot of a reader that
    // changes them only once its read has succeeded.
    enum class FindPairs { Kept, LeftOut };

    KindStateSnapshot(ActivityKind kind, FindPairs pairs) : pairs_(pairs), labelBase_(FileLabelBase) {
        switch (kind) {
        case ActivityKind::Dialogue: {
            Aside aside(pairs_, DialogueFindQuestions, DialogueFindAnswers);
            dialogue_ = SaveDialogueState();
            break;
        }
        case ActivityKind::MixAndGap: {
            Aside aside(pairs_, MixGapFindQuestions, MixGapFindAnswers);
            mixGap_ = SaveMixGapState();
            break;
        }
        case ActivityKind::MultiChoice: multiChoice_ = SaveMultiChoiceState(); break;
        default: match_ = SaveMatchState(); break;
        }
    }

    // Puts the kept state back; once only, the kept values are moved.
    void restore() {
        FileLabelBase = labelBase_;
        if (dialogue_) {
            Aside aside(pairs_, DialogueFindQuestions, DialogueFindAnswers);
            auto& s = *dialogue_;
            QL_DIALOGUE_STATE(QL_STATE_MOVE_BACK)
        }
        if (mixGap_) {
            Aside aside(pairs_, MixGapFindQuestions, MixGapFindAnswers);
            auto& s = *mixGap_;
            QL_MIXGAP_STATE(QL_STATE_MOVE_BACK)
        }
        if (multiChoice_) {
            auto& s = *multiChoice_;
            QL_MULTICHOICE_STATE(QL_STATE_MOVE_BACK)
        }
        if (match_) {
            auto& s = *match_;
            QL_MATCH_STATE(QL_STATE_MOVE_BACK)
        }
        dialogue_.reset();
        mixGap_.reset();
        multiChoice_.reset();
        match_.reset();
    }

private:
    // Moves two live lists out of the way for its lifetime (when the pair
    // lists are left out), so that they are neither copied nor overwritten.
    struct Aside {
        Aside(FindPairs pairs, TextList& a, TextList& b) : active(pairs == FindPairs::LeftOut), a_(a), b_(b) {
            if (!active) return;
            keptA = std::exchange(a_, {});
            keptB = std::exchange(b_, {});
        }
        ~Aside() {
            if (!active) return;
            a_ = std::move(keptA);
            b_ = std::move(keptB);
        }
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;
        bool active;
        TextList &a_, &b_;
        TextList keptA, keptB;
    };

    FindPairs pairs_;
    long labelBase_;
    std::optional<MatchStateSnapshot> match_;
    std::optional<DialogueStateSnapshot> dialogue_;
    std::optional<MixGapStateSnapshot> mixGap_;
    std::optional<MultiChoiceStateSnapshot> multiChoice_;
};
