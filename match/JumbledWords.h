#pragma once
// The words of a Jumbled Words line and their shuffle, shared by the game
// and its printed sheet so that both cut and mix a line the same way.
#include <QByteArray>
#include <QList>
#include <initializer_list>

namespace jumbled {

// A line takes at most this many words.
constexpr int MaxWords = 20;
// The words of a text: blanks and carriage returns separate them (the
// character after a carriage return is skipped, the line feed); runs of
// separators make no empty words. Each word is made once, at its size,
// with `before` put before it.
QList<QByteArray> SplitWords(const QByteArray& text, const QByteArray& before = {});
// The words of texts that follow each other (a line's prompt and answer),
// split as above, as tiles show them: `before` and the word, no more of it
// than shows (codepage::shownReach), so a huge word is not copied whole.
// Two different words that would read the same so cut are kept whole, so
// that tiles compared by their captions still tell them apart. No more
// than `most` words are made (-1: all), so that a line too long to play is
// known without splitting all of it.
QList<QByteArray> TileWords(std::initializer_list<QByteArray> texts, const QByteArray& before, qsizetype most = -1);
// The places of m words, drawn through basic::Random: place[k] is where word
// k goes (0-based); the first word never keeps the first place (unless it is
// the only one).
QList<int> JumblePlaces(int m);

} // namespace jumbled
