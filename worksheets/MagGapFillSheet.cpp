/*
 * Builds and prints the Gap Fill worksheet. PrepareGapFillSheet runs the shared gap preparation,
 * writes the count of valid gaps back to GapCount, turns the prepared words into print tokens with
 * numbered gap lines, and deals the answers into a random word list. PrintGapFillSheet fits the
 * tokens to a font size and page count with FitRunningText, leaving room at each page's foot for
 * the list, then spreads both over spare height. Font size and boldness live on the shared
 * printer, so each measuring helper sets both before it measures.
 */
#include "worksheets/MagGapFillSheet.h"
#include "shell/WordRule.h"
#include "platform/Basic.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "worksheets/PrintServices.h"

namespace magsheets {

GapFillText GapFillSheetText(const gapprep::PreparedText& prepared) {
    GapFillText out;
    const int m = prepared.wordCount();
    // Maps a 1-based word index to its 1-based gap number, 0 for a plain word; a gap whose word
    // lies outside 1..m still adds its answer but marks no word.
    QList<int> gapAt(m + 1, 0);
    for (int g = 0; g < prepared.gaps.size(); ++g) {
        const gapprep::PreparedGap& gap = prepared.gaps[g];
        if (gap.word >= 1 && gap.word <= m) gapAt[gap.word] = g + 1;
        out.answers << wordrule::BreaksAsBlanks(gap.answer);
    }
    for (int w = 1; w <= m; ++w) {
        const QByteArray& word = prepared.words[w - 1];
        out.breaks << BreaksAfter(word);
        const int n = gapAt[w];
        if (n == 0) {
            const QByteArray plain = gapprep::PlainWord(word);
            out.tokens << WordParts(plain, plain);
            continue;
        }
        // The text before ends with the answer's opening punctuation; the
        // number goes in front of it, next to the word's own part.
        const gapprep::PreparedGap& gap = prepared.gaps[n - 1];
        const QByteArray before = prepared.textBefore.value(w);
        // lead is where the answer starts inside the gap's text, 0 when it is not found. For gap
        // text "(cat", answer "cat" and before "a (", lead is 1 and keep is 2, so the token reads
        // "a (1)(" and then the line.
        const int lead = qMax(0, static_cast<int>(gap.text.indexOf(gap.answer)));
        const int keep = qMax(0, static_cast<int>(before.size()) - lead);
        const QByteArray token = before.left(keep) + "(" + QByteArray::number(n) + ")" + before.mid(keep) +
                                 GapFillLine + prepared.textAfter.value(w);
        out.tokens << WordParts(token, token);
    }
    return out;
}

QList<QByteArray> DealWordList(const QList<QByteArray>& answers, const std::function<int(int)>& draw) {
    const int n = static_cast<int>(answers.size());
    QList<QByteArray> places(n);
    QList<bool> taken(n, false);
    for (const QByteArray& a : answers) {
        int k = draw(n);
        while (k < 0 || k >= n || taken[k]) k = draw(n);
        taken[k] = true;
        places[k] = a;
    }
    return places;
}

QList<QByteArray> WordListLines(const QList<QByteArray>& entries, double limit, const Width& width) {
    static const QByteArray gapFillListGap(10, ' ');
    QList<QByteArray> lines = {QByteArray()};
    for (const QByteArray& e : entries) {
        // Each entry carries its ten-blank gap, which the trim below drops from the line's end.
        if (width(lines.last() + e) < limit) lines.last() += e + gapFillListGap;
        else lines << e + gapFillListGap;
    }
    for (QByteArray& l : lines) l = basic::Trim(l);
    return lines;
}

GapFillSheet PrepareGapFillSheet() {
    GapFillSheet sheet;
    const gapprep::PreparedText prepared =
        gapprep::PrepareGapText(MixGapWords, MixGapWordCount, GapTexts, GapPositions, FileCharset());
    // The valid gaps now stand first in the shared list; a later load greys
    // the kind when none is left.
    int valid = 0;
    // Index 0 is not counted; only positions 1 up to MaxGaps that hold a value above 0 are valid.
    for (size_t i = 1; i < GapPositions.size() && i <= size_t(MaxGaps); ++i)
        if (GapPositions[i] > 0) ++valid;
    GapCount = valid;
    sheet.text = GapFillSheetText(prepared);
    basic::Random::randomize();
    sheet.wordList = DealWordList(sheet.text.answers, [](int n) { return basic::Random::below(n); });
    sheet.listShown = GapWordListShown == 1;
    return sheet;
}

namespace {

double gapFillTextHeight(double size, bool bold) {
    PrintSurface& p = printing::Printer();
    p.setFontBold(bold);
    p.setFontSize(size);
    const double th = p.TextHeight("X");
    // Leaves the printer plain whatever was measured.
    p.setFontBold(false);
    return th;
}

Width gapFillWidthAt(double size, bool bold) {
    // Each call sets the font afresh, since other measuring between calls changes the shared
    // printer's font.
    return [size, bold](const QByteArray& t) {
        PrintSurface& p = printing::Printer();
        p.setFontBold(bold);
        p.setFontSize(size);
        const double w = p.TextWidth(t);
        p.setFontBold(false);
        return w;
    };
}

} // namespace

void PrintGapFillSheet(const GapFillSheet& sheet) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    const double PS = PrintScale;
    const double limit = PageContentWidth - 500 * PS;
    auto listAt = [&](double size) { return WordListLines(sheet.wordList, limit, gapFillWidthAt(size, true)); };
    auto listBlock = [&](double size) {
        if (!sheet.listShown) return 0.0;
        // 1.5 bold text heights per list line, 0 when the list is hidden.
        return listAt(size).size() * 1.5 * gapFillTextHeight(size, true);
    };
    RunningFit fit = FitRunningText(
        PS, PageContentHeight, 1.25, listBlock,
        [&](double size) {
            return BuildLines(sheet.text.tokens, sheet.text.breaks, " ", limit, gapFillWidthAt(size, false));
        },
        [](double size) { return gapFillTextHeight(size, false); });
    const double th = gapFillTextHeight(fit.size, false);
    const QList<QByteArray> list = listAt(fit.size);
    const int wl = static_cast<int>(list.size());
    double lb = listBlock(fit.size);
    // Spreading: the list block grows with the text block.
    double listPitch = sheet.listShown && wl > 0 ? lb / wl : 0;
    if (fit.linesPerPage > 0) {
        fit.pitch = fit.blockHeight / fit.linesPerPage;
        // Grows the text block by 80 and the list by 20 scaled twips until together they come
        // within 1000 scaled twips of the content height. The pitches follow only while the text
        // pitch is at most two text heights; growth past that still enlarges lb, which raises the
        // list's rule and centres its rows in a taller block.
        while (fit.blockHeight + lb < PageContentHeight - 1000 * PS) {
            fit.blockHeight += 80 * PS;
            if (sheet.listShown) lb += 20 * PS;
            if (fit.pitch <= 2 * th) {
                fit.pitch = fit.blockHeight / fit.linesPerPage;
                listPitch = sheet.listShown && wl > 0 ? lb / wl : 0;
            }
        }
    }
    PrintSurface& p = printing::Printer();
    const double listTh = gapFillTextHeight(fit.size, true);
    int next = 0;
    const int total = static_cast<int>(fit.lines.size());
    for (int q = 1; q <= fit.pages; ++q) {
        StartSheetPage(q, fit.pages);
        p.setFontBold(false);
        p.setFontSize(fit.size);
        for (int j = 1; j <= fit.linesPerPage && next < total; ++j, ++next)
            PrintRowAt(700 * PS, PageContentTop + 200 * PS + (j - 1) * fit.pitch, fit.pitch, fit.lines[next]);
        if (!sheet.listShown) continue;
        // The list block ends 200 scaled twips above the page's bottom edge, under a rule across
        // the page.
        const double y0 = PageBottomEdge - 200 * PS - lb;
        p.Line(PageLeftMargin, y0, PageRightEdge, y0);
        p.setFontBold(true);
        p.setFontSize(fit.size);
        for (int r = 0; r < wl; ++r) {
            const double x = CentredStart(PageLeftMargin, PageContentWidth, p.TextWidth(list[r]));
            // 100 scaled twips below the rule, the rows are centred in the block, its spare height
            // split above and below them.
            const double top = y0 + 100 * PS + (lb - wl * listPitch) / 2 + r * listPitch;
            // Each word of the list in its own row of the list's box.
            const PrintBox row(PageLeftMargin, top, PageContentWidth, std::min(listPitch, PageBottomEdge - top));
            PrintTextAt(x, top + (listPitch - listTh) / 2, list[r]);
        }
        p.setFontBold(false);
    }
}

} // namespace magsheets
