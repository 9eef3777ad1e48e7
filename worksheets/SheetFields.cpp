/*
 * Each stored field is stripped of its outer blank lines, either one at a time, as a list padded
 * with empty fields to n entries, or as a whole vector. Blankness is judged on the stripped text
 * after trimming.
 */
#include "worksheets/SheetFields.h"
#include "platform/Basic.h"

QByteArray SheetField(const QByteArray& stored) { return WithoutOuterBlankLines(stored); }

QList<QByteArray> SheetFields(TextsRef list, int n) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) out << (size_t(i) < list.size() ? SheetField(list[size_t(i)]) : QByteArray());
    return out;
}

std::vector<QByteArray> SheetFieldList(const std::vector<QByteArray>& list) {
    std::vector<QByteArray> out;
    out.reserve(list.size());
    for (const QByteArray& t : list) out.push_back(SheetField(t));
    return out;
}

bool SheetFieldIsBlank(const QByteArray& stored) { return basic::Trim(SheetField(stored)).isEmpty(); }
