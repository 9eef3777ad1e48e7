/*
 * Gives the snake games' letter table: for charset 238 the guessable letters, otherwise a fixed
 * letter-and-digit string converted with code page 0.
 */
#include "wordgames/LetterTable.h"
#include "platform/CodePage.h"
#include "wordgames/RunningText.h"

namespace wordgames {

QByteArray LetterTable(int fontCharset) {
    if (fontCharset == 238) return GuessableLetters(238);
    return codepage::fromUnicode(
        QStringLiteral(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                       u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝŸÞßæœàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ0123456789"),
        0);
}

} // namespace wordgames
