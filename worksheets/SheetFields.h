#pragma once
// Where a field of the opened file (a text the reader put in the module
// state) enters a sheet. Every worksheet form reads its fields through
// these, so that the blank lines a teacher's Enter left before or after a
// field's text are gone before anything (a number, a dash, a label) is
// joined to it or it is measured: such a field prints as the same field
// without them, on every sheet and whatever way it is printed. A field
// without them is taken as it is.
#include "shell/PackedTexts.h"
#include <QByteArray>
#include <QList>
#include <vector>

QByteArray SheetField(const QByteArray& stored);
// The first n fields of a module list (empty ones past its end).
QList<QByteArray> SheetFields(TextsRef list, int n);
// Every field of a module list, at its own index.
std::vector<QByteArray> SheetFieldList(const std::vector<QByteArray>& list);
// A field that holds no text on the sheets (blanks and blank lines only):
// the forms print it as three blanks.
bool SheetFieldIsBlank(const QByteArray& stored);
