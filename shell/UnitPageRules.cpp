/*
 * Works out, with no window, what the unit index and unit page show: a path's activity kind and
 * colours, completed descriptions, display numbers and captions, the file an index path opens, and
 * the row boxes of a short index. One nine-entry table drives the kinds: KindOfUnitPath matches
 * its endings, KindNameText reads its text numbers, and ThemeForTitle copies its colours before
 * title words override them. Every result depends only on the arguments and that table.
 */
#include "shell/UnitPageRules.h"
#include "platform/Basic.h"

#include "shell/UnitPageStyle.h"

using namespace basic;

namespace unitpage {

namespace {
struct KindEntry {
    const char* ending;
    int nameText;
    QColor base, hover;
};
const KindEntry kKinds[9] = {
    {"", 0, {}, {}},
    {"qdl3", -100, {222, 106, 1}, {253, 130, 6}},
    {"qdp3", -99, {220, 58, 12}, {240, 90, 47}},
    {"qds3", -98, {210, 38, 38}, {219, 57, 57}},
    {"qss3", -97, {33, 126, 154}, {43, 165, 200}},
    {"qgr3", -93, {135, 39, 137}, {187, 54, 190}},
    {"qtx3", -95, {147, 32, 57}, {177, 48, 90}},
    {"qdd3", -96, {49, 61, 140}, {100, 107, 200}},
    {"qdm3", -94, {98, 133, 24}, {128, 175, 29}},
};
} // namespace

const char* const PractoriumAddress = "www.practorium.example";

// The match is exact and case-sensitive on the last four bytes, so a path ending "QTX3" gives 0.
// Entry 0 is never matched because the loop starts at 1.
int KindOfUnitPath(const QByteArray& path) {
    const QByteArray last4 = Right(path, 4);
    for (int k = 1; k <= 8; ++k)
        if (last4 == kKinds[k].ending) return k;
    return 0;
}

// Kinds outside 1..8 give 0 instead of reading past the table.
int KindNameText(int kind) { return kind >= 1 && kind <= 8 ? kKinds[kind].nameText : 0; }

// The table colours are copied first, and then both title checks run in order. A title holding
// "V*" and also a word of the second group therefore ends with the second group's values, because
// that block overwrites every field the first one set.
Theme ThemeForTitle(const QByteArray& title) {
    Theme t;
    for (int k = 1; k <= 8; ++k) {
        t.base[k] = kKinds[k].base;
        t.hover[k] = kKinds[k].hover;
    }
    // Base and hover become one colour for every kind, so under these themes the hover shows no
    // change.
    auto all = [&](const QColor& c) {
        for (int k = 1; k <= 8; ++k) t.base[k] = t.hover[k] = c;
    };
    if (has(title, "V*")) {
        all({251, 126, 41});
        t.titleFill = {251, 126, 41};
        t.titleBorder = {253, 215, 192};
        t.squareBadges = true;
        t.selectedFrame = {255, 198, 162};
    }
    if (has(title, "Tarvelo!") || has(title, "Practorium") || has(title, "Zireriz")) {
        all({242, 55, 55});
        t.titleFill = t.titleBorder = {242, 55, 55};
        t.squareBadges = true;
        t.selectedFrame = {224, 224, 224};
    }
    return t;
}

// Kind 0 or 9 falls back to kind 8's colours.
QColor BaseColour(const Theme& t, int kind) { return t.base[kind >= 1 && kind <= 8 ? kind : 8]; }
QColor HoverColour(const Theme& t, int kind) { return t.hover[kind >= 1 && kind <= 8 ? kind : 8]; }

// The emptiness test on kindName matters, because an empty prefix matches every description and
// would return it unchanged. For example, "verbs" with "Gap fill" gives "Gap fill - verbs".
QByteArray CompleteDescription(const QByteArray& description, const QByteArray& kindName) {
    if (description.isEmpty()) return kindName;
    if (!kindName.isEmpty() && description.startsWith(kindName)) return description;
    return kindName + " - " + description;
}

// In the essay set each topic spans three units. Unit 5 gives topic (5-1)/3+1 = 2 and essay 5-3 =
// 2, while unit 3 gives topic 1 and essay 3.
QByteArray UnitActivityNumber(int unit, int activity, int unitCount, const QByteArray& unitSetTitle) {
    if (unitCount < 2) return QByteArray::number(activity);
    if (has(unitSetTitle, "Draftel")) {
        const int topic = (unit - 1) / 3 + 1;
        const int essay = unit - 3 * ((unit - 1) / 3);
        return QByteArray::number(topic) + '.' + QByteArray::number(essay) + '.' +
               QByteArray::number(activity);
    }
    return QByteArray::number(unit) + '.' + QByteArray::number(activity);
}

QByteArray UnitDisplayName(const QByteArray& number, const QByteArray& activityTitle) {
    return "(" + number + ") " + activityTitle;
}

QByteArray UnitProgramTitle(int unitCount, const QByteArray& unitSetTitle, int selectedUnit,
                            const QByteArray& unitTitle) {
    if (unitCount < 2 || has(unitSetTitle, "V*")) return unitSetTitle + " - " + unitTitle;
    return unitSetTitle + " - Unit " + QByteArray::number(selectedUnit) + " - " + unitTitle;
}

QByteArray UnitSetCaption(const QByteArray& unitSetTitle) {
    if (has(unitSetTitle, "Practorium")) return unitSetTitle + " - " + PractoriumAddress;
    return unitSetTitle + " + Quillomat";
}

// Trace of "_gap_essay1._tx3": the last backslash is at position 1, Mid(tail, 2, 5) takes "_gap_",
// and Left(tail, 1) + Mid(tail, 7) leaves "\essay1.qtx3".
UnitFileTarget RewriteUnitPath(const QByteArray& programFolder, const QByteArray& unitPath) {
    // The rewriting looks at the index's part only, so that a program
    // folder whose name holds "._" is left alone.
    QByteArray tail = "\\" + unitPath;
    UnitFileTarget out;
    // InStr is 1-based and returns 0 when the text is absent. The leading backslash added above
    // makes InStrRev find a separator even for a bare file name.
    if (InStr(tail, "._") > 0) {
        tail = Replace(tail, "._", ".q");
        const long long slash = InStrRev(tail, "\\");
        if (slash > 0) {
            out.directCode = Mid(tail, slash + 1, 5);
            tail = Left(tail, slash) + Mid(tail, slash + 6);
        }
    }
    out.path = programFolder + tail;
    return out;
}

// Each title condition is tested on its own, and Replace drops every occurrence of a part. The
// parts use backslashes, so they match only a path not yet passed through NativeUnitPath.
QByteArray RemoveFallbackFolders(const QByteArray& path, const QByteArray& programTitle) {
    static const char* const tarvelo[] = {
        "filesetc\\TarveloTarvelo\\Greetings\\", "filesetc\\TarveloTarvelo\\Colours\\",
        "filesetc\\TarveloTarvelo\\WhatRULike\\", "filesetc\\TarveloTarvelo\\Family\\",
        "filesetc\\MarMar\\11Saludos\\", "filesetc\\MarMar\\12Alfabeto\\", "filesetc\\MarMar\\13Clase\\",
        "filesetc\\MarMar\\14Animales\\", "filesetc\\MarMar\\15Colores\\", "filesetc\\MarMar\\21Dias\\",
        "filesetc\\MarMar\\22Meses\\", "filesetc\\MarMar\\23Estaciones\\", "filesetc\\MarMar\\24Cumples\\",
        "filesetc\\MarMar\\25Tiempo\\", "filesetc\\MarMar\\26Comoeres\\", "filesetc\\MarMar\\27Familia\\",
        "filesetc\\MarMar\\28Cafe\\"};
    static const char* const vacances[] = {
        "filesetc\\KVF\\voyages\\vtt1_vocabulary\\", "filesetc\\KVF\\voyages\\vtt2_profil\\",
        "filesetc\\KVF\\voyages\\vtt3_listening\\", "filesetc\\KVF\\voyages\\vtt4_blogcomp\\",
        "filesetc\\KVF\\voyages\\vtt5_essays\\"};
    QByteArray p = path;
    if (has(programTitle, "Tarvelo!") || has(programTitle, "Practorium"))
        for (const char* part : tarvelo) p = Replace(p, part, "");
    if (has(programTitle, "Vacances, voyages, tourisme"))
        for (const char* part : vacances) p = Replace(p, part, "");
    if (has(programTitle, "V*")) p = Replace(p, "filesetc\\kvfsepfiletest\\", "");
    if (has(programTitle, "Orvel Danvers")) p = Replace(p, "filesetc\\ODSp1\\unit1\\", "");
    return p;
}

QByteArray NativeUnitPath(const QByteArray& path) {
    QByteArray p = path;
    p.replace('\\', '/');
    return p;
}

// For position 4, Int(4/3.0) = 1, so t = 2 and e = 4+1-3 = 2, giving "2.2".
QByteArray EssayRowNumber(int position) {
    const long long t = 1 + Int(position / 3.0);
    const long long e = position + 1 - 3 * Int(position / 3.0);
    return QByteArray::number(t) + '.' + QByteArray::number(e);
}

// For 3 units the pitch c is CInt(4215/3) = 1405, so row 1 has top 2845 and height 1285, leaving
// 120 between rows. It also has key top 3025, key side 1045 and font growth 6. unitCount must be
// at least 1.
IndexRowBox IndexRowLayout(int unitCount, int row) {
    constexpr int listTop = 1440, listHeight = 4095, rowLeft = 120;
    const int c = CInt((listHeight + 120) / static_cast<double>(unitCount));
    IndexRowBox b;
    b.top = listTop + c * row;
    b.height = c - 120;
    b.keyLeft = rowLeft + 180;
    b.keyTop = b.top + 180;
    b.keySide = c - 360;   // the row pitch c is the row height here
    b.fontGrowth = 15 - 3 * unitCount;
    return b;
}

} // namespace unitpage
