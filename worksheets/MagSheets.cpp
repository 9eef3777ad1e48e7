/*
 * Prints the mix-and-gap sheets from the shared model on the process printer. The running-text
 * sheets turn each word into tokens and fit the lines onto pages. The tile sheet draws one boxed
 * card per grid cell, and Find It! hands its measures to the page plan both Find It! sheets share.
 * The section sheets are prepared once, then fitted either on a measuring printer (the check) or
 * on the real one (the print). Widths and heights are measured by setting the printer's font size
 * first, so a fitting call leaves whatever size it last tried on the printer.
 */
#include "worksheets/MagSheets.h"
#include "shell/WordRule.h"
#include "platform/Basic.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "worksheets/FindItSheet.h"
#include "worksheets/MagOneInThreeSheet.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SheetFields.h"
#include <algorithm>
#include <limits>

namespace magsheets {

namespace {

// Every measurement and drawing in this file goes through this one accessor, so the surface
// printing::Printer returns at that moment is the one measured and drawn on.
PrintSurface& magPrinter() { return printing::Printer(); }

// The width function at a size: each call sets the printer's font size before measuring, so one
// shared surface serves every size the fitting tries; the last size measured stays set on the
// printer.
Width magWidthAt(double size) {
    return [size](const QByteArray& t) {
        PrintSurface& p = magPrinter();
        p.setFontSize(size);
        return p.TextWidth(t);
    };
}

// TH at a size is the height of "X" with the printer set to that size; like the width, it leaves
// the size set.
double magTextHeight(double size) {
    PrintSurface& p = magPrinter();
    p.setFontSize(size);
    return p.TextHeight("X");
}

// Shuffles by drawing indices until an untaken one turns up, then letters the texts in the new
// order from (A); e.g. texts a, b, c with draws 2, 2, 0, 1 give (A) c, (B) a, (C) b. An empty list
// gives no entries.
QList<QByteArray> magSectionEntries(const QList<QByteArray>& texts) {
    QList<int> order;
    const int n = static_cast<int>(texts.size());
    QList<bool> taken(n, false);
    for (int k = 0; k < n; ++k) {
        int r = basic::Random::below(n);
        while (taken[r]) r = basic::Random::below(n);
        taken[r] = true;
        order << r;
    }
    QList<QByteArray> out;
    for (int k = 0; k < n; ++k) out << Entry(k + 1, texts[order[k]]);
    return out;
}

} // namespace

// Space or Anagrams: every word from index 1 becomes its tokens (single letters for Space, a
// shuffled copy of each part for Anagrams), and the breaks are read from the file's raw word so
// line ends survive the stripped words.
void PrintRunningTextSheet(bool anagrams) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    const double PS = PrintScale;
    const std::vector<QByteArray> words = SheetWordsOf(MixGapWords, MixGapWordCount, false);
    const QByteArray letters = SheetLetterSet(FileCharset());
    QList<QList<QByteArray>> tokens;
    QList<int> breaks;
    for (int i = 1; i < static_cast<int>(words.size()); ++i) {
        QList<QByteArray> wordTokens;
        // WordParts gets both the stripped and the raw word, so a line break inside the file's
        // word splits it into parts tokenised one by one.
        for (const QByteArray& part : WordParts(words[size_t(i)], MixGapWords[size_t(i)])) {
            if (anagrams) wordTokens << Anagram(part, [](int n) { return basic::Random::below(n); });
            else wordTokens << SpaceTokens(part, letters);
        }
        tokens << wordTokens;
        breaks << BreaksAfter(MixGapWords[size_t(i)]);
    }
    // Anagram tokens already end in a blank, so four more keep the scrambled words apart; Space
    // letters stand one blank apart.
    const QByteArray separator = anagrams ? "    " : " ";
    // The lines are 400·PS narrower than the content.
    const double limit = PageContentWidth - 400 * PS;
    // The fitting tries sizes from 16·PS downward and adds a page only when even the smallest size
    // does not fit; the lines are rebuilt at each size it tries, since the widths change with it.
    RunningFit fit = FitRunningText(
        PS, PageContentHeight, 2.5, 0,
        [&](double size) { return BuildLines(tokens, breaks, separator, limit, magWidthAt(size)); }, magTextHeight);
    // TH is measured again at the chosen size, because the fitting may have measured last at
    // another size.
    const double th = magTextHeight(fit.size);
    // Rows spread in 100·PS steps while the block stays 1000·PS short of the page, the pitch
    // capped near 4 × TH, so a short text gets roomier writing lines.
    SpreadRows(fit, PS, PageContentHeight, 0, 100 * PS, 4, th);
    PrintSurface& p = magPrinter();
    // next runs across all pages, so each page continues where the last stopped and the last page
    // may hold fewer than linesPerPage lines.
    int next = 0;
    const int total = static_cast<int>(fit.lines.size());
    for (int q = 1; q <= fit.pages; ++q) {
        StartSheetPage(q, fit.pages);
        p.setFontSize(fit.size);
        for (int j = 1; j <= fit.linesPerPage && next < total; ++j, ++next) {
            const double y = PageContentTop + 200 * PS + (j - 1) * fit.pitch;
            PrintRowAt(700 * PS, y, fit.pitch, fit.lines[next]);
            // Each writing line runs 0.9 of a pitch below its row's top, 200·PS in from both page
            // edges.
            const double ly = PageContentTop + 200 * PS + (j - 0.1) * fit.pitch;
            p.Line(PageLeftMargin + 200 * PS, ly, PageRightEdge - 200 * PS, ly, true);
        }
    }
}

// Tile sheets: each card gets a box in a grid of shape.rows by shape.columns cells, filled row by
// row; the margin is widened by 100·PS on each side first, so the grid takes more of the page.
void PrintTileSheet(int kind, const QList<QByteArray>& cards) {
    const TileShape shape = TileShapeOf(kind);
    PrinterSetUp();
    PrintPageFrame(0, "dom");
    const double PS = PrintScale;
    PageLeftMargin = static_cast<long>(basic::CLng(PageLeftMargin - 100 * PS));
    PageContentWidth = static_cast<long>(basic::CLng(PageContentWidth + 200 * PS));
    PrintSurface& p = magPrinter();
    // The box is 200·PS smaller than its cell both ways, which leaves 100·PS on every side.
    const double rh = double(PageContentHeight) / shape.rows, ih = rh - 200 * PS;
    const double cw = double(PageContentWidth) / shape.columns, iw = cw - 200 * PS;
    // The parts are rebuilt from the words only to get the set PartsOfLines picks out; a card in
    // that set gets the cutting fit below instead of the shrinking one.
    const std::vector<QByteArray> words = SheetWordsOf(MixGapWords, MixGapWordCount, true);
    const QSet<QByteArray> ofLines =
        PartsOfLines(TileParts(words, MixGapWordCount, shape.parts), words, MixGapWords, MixGapWordCount);
    for (int k = 0; k < cards.size(); ++k) {
        // Card k goes to row k / columns and column k mod columns; with 3 columns, card 4 sits in
        // row 1, column 1 (both counted from 0).
        const int i = k / shape.columns, j = k % shape.columns;
        const double x1 = PageLeftMargin + cw * j + 100 * PS, y1 = PageContentTop + rh * i + 100 * PS;
        const double x2 = x1 + iw, y2 = y1 + ih;
        p.Line(x1, y1, x2, y1);
        p.Line(x1, y2, x2, y2);
        p.Line(x1, y1, x1, y2);
        p.Line(x2, y1, x2, y2);
        const double f = shape.startSize * PS;
        p.setFontSize(f);
        QList<QByteArray> lines = {cards[k]};
        // A card is refitted only when it holds a line break or is wider than 85% of the box;
        // otherwise it prints on one line at the start size.
        const bool fitted = HoldsLineBreak(cards[k]) || PrintWiderThan(cards[k], 0.85 * iw);
        if (fitted && ofLines.contains(cards[k])) {
            // Never below the lines' floor; cut after a whole line where the box ends.
            lines = FitPrintLinesCut(cards[k], double(basic::CLng(0.85 * iw)), double(basic::CLng(0.85 * ih)),
                                     double(basic::CLng(f)), ih, true)
                        .lines;
        } else if (fitted) {
            // Other long cards shrink their font to 85% of the box; the wrapped lines are taken
            // only when the fitting produced some, otherwise the card stays one line.
            FitPrintFontToBox(cards[k], double(basic::CLng(0.85 * iw)), double(basic::CLng(0.85 * ih)),
                              double(basic::CLng(f)), 0);
            if (WrappedLineCount > 0) lines = FittedLines();
        }
        // TH is read after any fitting, at the size then set on the printer.
        const double th = p.TextHeight("X");
        // The block of lines is centred in the cell's height and each line in the cell's width; a
        // line whose top falls below the box's bottom edge is left out.
        const double top = CentredStart(PageContentTop + rh * i, rh, th * lines.size());
        const PrintBox tile(x1, y1, iw, ih);
        for (int l = 0; l < lines.size() && top + th * l < y2; ++l)
            PrintTextAt(CentredStart(PageLeftMargin + cw * j, cw, p.TextWidth(lines[l])), top + th * l, lines[l]);
    }
}

void PrintFindItSheet(const QList<QByteArray>& questions) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    const double PS = PrintScale;
    const std::vector<QByteArray> words = SheetWordsOf(MixGapWords, MixGapWordCount, false);
    const double textLimit = PageContentWidth - 400 * PS, questionLimit = PageContentWidth - 1000 * PS;
    // What each word prints as (each part followed by a blank) and the line
    // ends after it, read once for all the sizes the plan tries.
    QList<QList<QByteArray>> wordParts;
    QList<int> wordBreaks;
    for (int i = 1; i < static_cast<int>(words.size()); ++i) {
        QList<QByteArray> parts;
        for (const QByteArray& part : WordParts(words[size_t(i)], MixGapWords[size_t(i)])) parts << part + " ";
        wordParts << parts;
        wordBreaks << BreaksAfter(MixGapWords[size_t(i)]);
    }
    // The text's rows at a size, no more than `most` of them laid out; the
    // last layout is kept when it is the whole text, which the plan of a
    // text longer than page 1 ends with and the sheet then prints.
    double laidOutSize = -1;
    bool laidOutWhole = false;
    QList<QByteArray> laidOut;
    // Lays the text out again only when the size differs or the kept layout was cut; a whole
    // layout at the same size is reused whatever most is. The reference returned is to laidOut,
    // which the next call may replace.
    auto textRowsAt = [&](double size, int most) -> const QList<QByteArray>& {
        if (size != laidOutSize || !laidOutWhole) {
            bool over = false;
            laidOut = FindItTextRows(wordParts, wordBreaks, textLimit, magWidthAt(size), most + 1, &over);
            laidOutSize = size;
            laidOutWhole = !over;
        }
        return laidOut;
    };
    // Font size, pages and rows per page come from the plan both Find It!
    // sheets share.
    double measuredSize = 16 * PS;
    // The most lines a question may wrap to comes from the page height and TH at the smallest size
    // the plan can reach, so it is the same at every size tried.
    const int mostLines =
        findit::FindItMostLines(PageContentHeight, PS, magTextHeight(findit::FindItSmallestSize(PS)));
    QList<QList<QByteArray>> wrapped;
    findit::FindItMeasures m;
    m.setSize = [&](double sz) {
        measuredSize = sz;
        wrapped.clear();
        for (const QByteArray& q : questions)
            wrapped << findit::WrapFindItQuestion(q, questionLimit, magWidthAt(sz), mostLines);
    };
    m.textHeight = [&] { return magTextHeight(measuredSize); };
    m.textRows = [&](int most) {
        std::vector<bool> holds;
        for (const QByteArray& row : textRowsAt(measuredSize, most)) holds.push_back(!row.trimmed().isEmpty());
        // Cut after its last row of words: it takes more than `most`.
        if (!laidOutWhole) holds.resize(size_t(most) + 1, true);
        return holds;
    };
    // value gives an empty list for a question that was not wrapped, so such a question counts as
    // zero lines.
    m.questionLines = [&](int q) { return static_cast<int>(wrapped.value(q).size()); };
    const findit::FindItPagePlan plan =
        findit::PlanFindItPages(m, static_cast<int>(questions.size()), PageContentHeight, PS);
    const double size = plan.fontSize;
    // The questions are wrapped again at the chosen size, since the plan's last setSize may have
    // used another size.
    m.setSize(size);
    // Asking for the largest most the call allows lays out the whole text, and the most + 1 inside
    // textRowsAt still fits in an int.
    const QList<QByteArray> textLines = textRowsAt(size, std::numeric_limits<int>::max() - 1);
    findit::PrintFindItPages(
        plan,
        [&](int row, double top, double rh) {
            // A word wider than the row is cut at the frame: only what the
            // frame can show of it is handed to the printer.
            PrintRowAt(700 * PS, top, rh, ShownOnOneLine(textLines.value(row), PageRightEdge - 700 * PS, magWidthAt(size)));
        },
        [&](int q) { return wrapped.value(q); });
}

// Resets the sheet, gathers up to MaxSectionItems of the kind's items (numbered from 1), places
// them and shuffles the entries; false for a kind without a section, when no item is usable, or
// when none is left after placing.
bool PrepareSectionSheet(int kind, SectionSheet& sheet) {
    sheet = SectionSheet();
    sheet.kind = kind;
    QList<SheetItem> items;
    // Options, answers and prompts run on in their rows: a line break in
    // one reads as a blank. A comprehension question keeps its lines.
    auto addChoices = [&](const TextTable& options, int count, const NumberList* positions, const TextList* questions) {
        for (int i = 1; i <= qMin(count, MaxSectionItems); ++i) {
            SheetItem it;
            for (int j = 1; j <= SectionOptions; ++j) {
                const QByteArray t = wordrule::BreaksAsBlanks(SheetField(options[size_t(j)][size_t(i)]));
                if (!basic::Trim(t).isEmpty()) it.texts << t;
            }
            // A choice item needs at least two non-blank options; one with fewer is dropped, so
            // the sheet's item numbers need not match the model's.
            if (it.texts.size() < 2) continue;
            if (positions) it.position = int((*positions)[size_t(i)]);
            if (questions) it.prompt = SheetField((*questions)[size_t(i)]);
            items << it;
        }
    };
    auto addAnswers = [&](const TextTable& answers, int count, const NumberList& positions, const TextList* prompts) {
        for (int i = 1; i <= qMin(count, MaxSectionItems); ++i) {
            SheetItem it;
            for (int j = 1; j <= SectionOptions; ++j) {
                const QByteArray t = wordrule::BreaksAsBlanks(SheetField(answers[size_t(j)][size_t(i)]));
                if (!basic::Trim(t).isEmpty()) it.texts << t;
            }
            // An answer item needs at least one non-blank answer.
            if (it.texts.isEmpty()) continue;
            it.position = int(positions[size_t(i)]);
            if (prompts) it.prompt = wordrule::BreaksAsBlanks(SheetField((*prompts)[size_t(i)]));
            items << it;
        }
    };
    switch (kind) {
    case MultiGaps: addChoices(MultiGapOptions, MultiGapCount, &MultiGapPositions, nullptr); break;
    case WriteGaps: addAnswers(AltGapAnswers, AltGapCount, AltGapPositions, nullptr); break;
    case PromptGaps: addAnswers(PromptGapAnswers, PromptGapCount, PromptGapPositions, &PromptGapPrompts); break;
    case LongGaps:
        for (int i = 1; i <= qMin(LongGapCount, MaxSectionItems); ++i) {
            const QByteArray answer = SheetField(LongGapAnswers[size_t(i)]);
            if (basic::Trim(answer).isEmpty()) continue;
            SheetItem it;
            it.texts << wordrule::BreaksAsBlanks(answer);
            it.position = int(LongGapPositions[size_t(i)]);
            items << it;
        }
        break;
    case Comprehension: addChoices(RCompOptions, RCompCount, nullptr, &RCompQuestions); break;
    default: return false;
    }
    if (items.isEmpty()) return false;
    // Comprehension leaves the text as it is: no gaps are placed in it.
    sheet.text = PrepareSectionText(MixGapWords, MixGapWordCount, items, kind != Comprehension, FileCharset());
    if (sheet.text.items.isEmpty()) return false;
    // One order per run, kept while the fitting tries its sizes.
    basic::Random::randomize();
    // Long Gaps shuffles the first answer of every item into one lettered list; Multi Gaps and
    // Comprehension shuffle each item's options into its own list, so those entries follow
    // sheet.text.items one for one. The writing kinds get no entries.
    if (kind == LongGaps) {
        QList<QByteArray> answers;
        for (const SheetItem& it : sheet.text.items) answers << it.texts[0];
        sheet.entries << magSectionEntries(answers);
    } else if (kind == MultiGaps || kind == Comprehension) {
        for (const SheetItem& it : sheet.text.items) sheet.entries << magSectionEntries(it.texts);
    }
    return true;
}

namespace {

// Builds the answer blocks at one size; the fitting calls it for each size it tries, because the
// wrapping depends on the widths there. Entries are laid 1000·PS narrower than the content.
QList<QList<QByteArray>> magSectionBlocks(const SectionSheet& sheet, double size) {
    const Width width = magWidthAt(size);
    const double pcw = PageContentWidth;
    const double limit = pcw - 1000 * PrintScale;
    QList<QList<QByteArray>> blocks;
    switch (sheet.kind) {
    case MultiGaps:
        for (int i = 0; i < sheet.entries.size(); ++i)
            blocks << NumberBlock(i + 1, LayEntries(sheet.entries[i], limit, width));
        break;
    case LongGaps:
        // Each lettered answer is a block of its own, so a page can break between any two of them.
        for (const QByteArray& e : sheet.entries.value(0)) blocks << LayEntries({e}, limit, width);
        break;
    case Comprehension:
        for (int i = 0; i < sheet.entries.size(); ++i) {
            QList<QByteArray> lines;
            // Each line of the question, with the blank lines at its ends removed, stays whole
            // when narrower than the limit and is otherwise broken by characters; the item's
            // entries follow and the block is numbered. entries and text.items run in step, so i
            // indexes both.
            for (const QByteArray& q : OwnLines(WithoutOuterBlankLines(sheet.text.items[i].prompt)))
                lines << (width(q) < limit ? QList<QByteArray>{q} : BreakByCharacters(q, limit, width));
            lines << LayEntries(sheet.entries[i], limit, width);
            blocks << NumberBlock(i + 1, lines);
        }
        break;
    // The Write Gaps rows depend only on the gap count, not on the size.
    case WriteGaps: blocks = WriteGapRows(static_cast<int>(sheet.text.items.size())); break;
    case PromptGaps: blocks = PromptGapBlocks(sheet.text.items, pcw, PrintScale, width); break;
    default: break;
    }
    return blocks;
}

// A row or line of the writing sections.
void magPrintWritingLine(const SectionSheet& sheet, const QByteArray& line, double x0, double y, double pitch) {
    PrintSurface& p = magPrinter();
    // Every text of the line in the line's row.
    const PrintBox row(PageLeftMargin, y, PageContentWidth, std::min(pitch, PageBottomEdge - y));
    const double PS = PrintScale;
    const double mid = PageLeftMargin + PageContentWidth / 2.0;
    // The writing line lies one TH below the row's top, at the current size.
    const double yl = y + p.TextHeight("X");
    auto prompt = [&](int m) { return sheet.text.items.value(m - 1).prompt; };
    // A marker row "###2lines###m" prints gaps m and m + 1 side by side, while "###1line###m"
    // prints only m; the number starts after the 12- or 11-character marker, so "###2lines###3"
    // gives gaps 3 and 4.
    if (line.startsWith("###2lines###") || line.startsWith("###1line###")) {
        const bool two = line.startsWith("###2lines###");
        const int m = line.mid(two ? 12 : 11).toInt();
        // Write Gaps prints only the numbers with lines at fixed places; Prompt Gaps puts the
        // bracketed prompt after the number and starts the line where that text ends. prompt(m)
        // reads item m − 1 and is empty when there is none.
        if (sheet.kind == WriteGaps) {
            PrintTextAt(x0, y, QByteArray::number(m) + ".");
            p.Line(PageLeftMargin + 600 * PS, yl, mid - 300 * PS, yl);
            if (two) {
                PrintTextAt(mid, y, QByteArray::number(m + 1) + ".");
                p.Line(mid + 400 * PS, yl, PageRightEdge - 300 * PS, yl);
            }
        } else {
            const QByteArray t = QByteArray::number(m) + ".  (" + prompt(m) + ")  ";
            PrintTextAt(x0, y, t);
            p.Line(x0 + p.TextWidth(t), yl, mid - 300 * PS, yl);
            if (two) {
                const QByteArray u = QByteArray::number(m + 1) + ".  (" + prompt(m + 1) + ")  ";
                PrintTextAt(mid, y, u);
                p.Line(mid + p.TextWidth(u), yl, PageRightEdge - 300 * PS, yl);
            }
        }
        return;
    }
    // A line carrying "###line###" prints without the marker and draws a writing line from the end
    // of its text to 300·PS before the right edge.
    if (line.contains("###line###")) {
        QByteArray r = line;
        r.replace("###line###", "");
        PrintTextAt(x0, y, r);
        p.Line(x0 + p.TextWidth(r), yl, PageRightEdge - 300 * PS, yl);
        return;
    }
    PrintTextAt(x0, y, line);
}

} // namespace

// Fits on a measuring printer set up with the real page template, so the reason is known before a
// job starts; the override in place before is set back once the probe's scope has ended. Empty
// when the fit succeeds.
QByteArray SectionSheetTooLong(const SectionSheet& sheet) {
    PrintSurface* previous = printing::PrinterOverride();
    QByteArray failure;
    {
        // Measured like the page file; the content box comes from the same template.
        FakePrinter probe(true);
        PrinterSetUp();
        PrintPageFrame(1, QByteArray());
        const SectionFit fit = FitSectionSheet(
            sheet.text, PrintScale, PageContentWidth, PageContentHeight,
            [&sheet](double size) { return magSectionBlocks(sheet, size); }, magWidthAt, magTextHeight);
        if (!fit.ok) failure = fit.failure;
    }
    printing::SetPrinterOverride(previous);
    return failure;
}

// Fits again on the real printer and throws SheetRefusal carrying the reason when this fit fails.
void PrintSectionSheet(const SectionSheet& sheet) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    const double PS = PrintScale;
    const SectionFit fit = FitSectionSheet(
        sheet.text, PS, PageContentWidth, PageContentHeight,
        [&sheet](double size) { return magSectionBlocks(sheet, size); }, magWidthAt, magTextHeight);
    if (!fit.ok) throw SheetRefusal{fit.failure};
    PrintSurface& p = magPrinter();
    const int pages = static_cast<int>(fit.pages.size());
    const double th = magTextHeight(fit.size);
    for (int q = 0; q < pages; ++q) {
        const SectionPage& page = fit.pages[q];
        // Spacing is worked out per page: (PCH − 300·PS) over the page's lines, at most 2 × TH;
        // e.g. PCH 10000, PS 1, 20 lines and TH 200 give 485, capped to 400.
        const double d = SectionLineSpacing(PageContentHeight, PS, static_cast<int>(page.lines.size()), th);
        StartSheetPage(q + 1, pages);
        p.setFontSize(fit.size);
        for (int j = 0; j < page.lines.size(); ++j) {
            // An empty line prints nothing but keeps its place, since j still counts it.
            if (page.lines[j].isEmpty()) continue;
            const double x0 = PageLeftMargin + 200 * PS;
            const double y = PageContentTop + 260 * PS + j * d;
            // Lines of the writing sections go through the marker handling; those of the other
            // sections print as plain rows.
            if (sheet.kind == WriteGaps || sheet.kind == PromptGaps) magPrintWritingLine(sheet, page.lines[j], x0, y, d);
            else PrintRowAt(x0, y, d, page.lines[j]);
        }
    }
}

} // namespace magsheets
