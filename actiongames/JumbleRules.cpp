#include "actiongames/JumbleRules.h"
#include "boardgames/BoardDeal.h"
#include "dialogue/WordJumbleRules.h"
#include "match/JumbledWords.h"
#include "shell/ModuleState.h"

namespace jumblewords {

QByteArray LineText(int kindCode, const QByteArray& prompt, const QByteArray& answer) {
    if (kindCode == 1003) return answer;
    return prompt + " " + answer;
}

QList<QByteArray> LineWords(const QByteArray& line) { return jumbled::TileWords({line}, "  "); }

namespace {
// The words of LineText without making it: the blank between prompt and
// answer only separates, so the two split apart give the same words, and a
// huge answer is not copied into a line first. One word past the most a
// line takes is enough to decline it.
QList<QByteArray> PairWords(int kindCode, const QByteArray& prompt, const QByteArray& answer) {
    constexpr qsizetype most = jumbled::MaxWords + 1;
    if (kindCode == 1003) return jumbled::TileWords({answer}, "  ", most);
    return jumbled::TileWords({prompt, answer}, "  ", most);
}
} // namespace

Deal DealLines(int kindCode, int itemCount, int n, TextsRef prompts, TextsRef answers) {
    Deal d;
    if (n < 1 || n > MaxLines) {
        d.reason = "no lines to play";
        return d;
    }
    const boardgames::PairDeal pd = boardgames::DealPairs(itemCount, n);
    if (!pd.ok) {
        d.reason = "fewer pairs than lines";
        return d;
    }
    d.pairs = pd.pairs;
    for (int i = 0; i < n; ++i) {
        const int r = pd.pairs[size_t(i)];
        d.prompts.push_back(boardgames::EntryAt(prompts, r));
        d.answers.push_back(boardgames::EntryAt(answers, r));
        d.words.push_back(PairWords(kindCode, d.prompts.back(), d.answers.back()));
        if (d.words.back().size() > jumbled::MaxWords) {
            d.reason = "a line has more than twenty words";
            return d;
        }
    }
    for (const QList<QByteArray>& line : d.words) {
        const QList<int> place = jumbled::JumblePlaces(int(line.size()));
        QList<QByteArray> shown(line.size());
        for (int k = 0; k < line.size(); ++k) shown[place[k]] = line[k];
        d.shown.push_back(shown);
    }
    d.ok = true;
    return d;
}

Band NumberBand(int n, double h) {
    Band b;
    if (n < 1) return b;
    b.fontSize = 30 - n;
    const wordjumble::RowSpacing s = wordjumble::SpaceRows(n, h, BandBottom, BandStep, BandTop);
    b.pitch = s.pitch;
    b.firstTop = s.firstTop;
    return b;
}

Report CheckReport(int correct, int lines) {
    Report r;
    if (correct == lines) {
        r.prompt = LabelText(140) + " " + LabelText(149);
        r.title = LabelText(144);
        return r;
    }
    r.prompt = QByteArray::number(correct) + " " + LabelText(117) + " " + QByteArray::number(lines) + ".";
    r.title = LabelText(correct > 0 ? 141 : 150);
    return r;
}

} // namespace jumblewords
