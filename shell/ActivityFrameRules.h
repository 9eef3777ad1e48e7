#pragma once
// The rules every activity form shares without a window: how the "-" and
// "+" buttons change the number of items in play, and which front page an
// activity goes back to.
#include <QByteArray>

namespace frame {

// Forms that change the number of items one at a time (the basic match
// exercises, against the clock, pelmanism, invaders, typing, hangman ...).
bool ByOneButtonsShown(int itemCount);                     // from 9 items on
int ByOneMinus(int itemsInPlay);                           // not below 8
int ByOnePlus(int itemsInPlay, int itemCount, int cap = 16);  // tower block caps at 15

// Forms that play all pairs and step by eight (multi-match, snake, true or
// false, pool, and the picture reveal's count).
bool ByEightButtonsShown(int itemCount);                   // more than 16 items
int ByEightMinus(int count);
int ByEightPlus(int count, int itemCount);

// Three in a row: the board has 9, 12 or 16 cells.
bool BoardButtonsShown(int itemCount);                     // from 12 items on
int BoardCells(int itemsInPlay);
int BoardMinus(int itemsInPlay);
int BoardPlus(int itemsInPlay, int itemCount);

// The counter of the four basic match exercises: "12 / 20".
QByteArray ItemCounterText(int itemsInPlay, int itemCount);

// The match front that games launched by several fronts go back to:
// 99 grid, 1001 text, 1002 picture, 1003 sound, 1004 picture and sound.
// Empty for any other code.
QByteArray FrontForKindCode(int kindCode);
// Text activities that text and grid files share.
QByteArray TextOrGridFront(int kindCode);
// Football also knows 10, 20 and 30 (started from the text, picture and
// sound fronts). resetKindCode tells whether KindCode goes back to 0 after
// the front is shown.
QByteArray FootballFront(int kindCode, bool* resetKindCode = nullptr);

} // namespace frame
