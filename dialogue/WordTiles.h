#pragma once
// Rows of word tiles that the pupil drags into order (Word Jumble on a
// dialogue, Jumbled Words on a word list): every row an array of bold,
// auto-sized, transparent labels whose element 0 never shows, and the hidden
// label that measures a word before it is placed.
#include "platform/ControlArray.h"
#include "platform/ControlsFwd.h"
#include <QByteArray>
#include <QColor>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

class Form;

namespace wordtiles {

// What every tile-row form holds: the rows, the marker (number) beside each
// row, the hidden label that measures words and the instruction above.
template <std::size_t Rows>
struct TileBoard {
    std::array<ControlArray<Label>, Rows> rows;   // Label1 .. Label<Rows>
    ControlArray<Label> markers;
    Label* heightChecker = nullptr;
    Label* instruction = nullptr;
};

struct RowLook {
    double left, firstTop, pitch;   // design place of every row's tiles
    std::optional<QColor> foreColour;
};

// Rows 0..rows-1, each named "Label<row + 1>" with elements 0..maxWords;
// `made` sees each tile as it is made (row, element, tile).
void BuildRows(Form* form, ControlArray<Label>* rowArrays, int rows, int maxWords, const RowLook& look,
               const std::function<void(int, int, Label*)>& made);

// The width a bold word takes at `size`, measured on the hidden label.
double WordWidthAt(Label* measure, double size, const QByteArray& caption);

} // namespace wordtiles
