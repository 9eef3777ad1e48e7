/*
 * Builds the hidden tile labels of every row and measures word widths. BuildRows makes maxWords +
 * 1 labels per row at the row's design place, names them by row with the element number as index,
 * and hands each to the callback. WordWidthAt leaves the measuring label bold, unwrapped and
 * auto-sized at the last size given.
 */
#include "dialogue/WordTiles.h"
#include "platform/Label.h"

namespace wordtiles {

void BuildRows(Form* form, ControlArray<Label>* rowArrays, int rows, int maxWords, const RowLook& look,
               const std::function<void(int, int, Label*)>& made) {
    for (int r = 0; r < rows; ++r) {
        const QString name = QStringLiteral("Label%1").arg(r + 1);
        for (int k = 0; k <= maxWords; ++k) {
            auto* t = new Label(form, name, k);
            // Every tile starts at the row's left; the caller's layout moves them apart later.
            t->Move(look.left, look.firstTop + look.pitch * r, 600, 375);
            t->setAutoSize(true);
            t->setBackStyle(0);
            t->setFontBold(true);
            if (look.foreColour) t->setForeColor(*look.foreColour);
            t->setVisible(false);
            rowArrays[r].add(t);
            made(r, k, t);
        }
    }
}

double WordWidthAt(Label* measure, double size, const QByteArray& caption) {
    measure->setWordWrap(false);
    measure->setAutoSize(true);
    measure->setFontBold(true);
    measure->setFontSize(size);
    measure->setCaption(caption);
    return measure->Width();
}

} // namespace wordtiles
