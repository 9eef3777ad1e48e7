#pragma once
// Layout of the built-in text tables: which ids each table may hold and
// which code page its texts are written in. The encoder checks the sources
// against it at build time; the loader and the tests read it too.
#include <array>
#include <span>

namespace texttables {

struct IdRange {
    int first;
    int last;
    bool contains(int id) const { return id >= first && id <= last; }
};

struct TableLayout {
    int resource;                   // CUSTOM resource number, ":/texts/<n>"
    std::array<IdRange, 3> ranges;  // unused ranges are {0, -1}
    int polishFirst;                // ids in [polishFirst, polishLast] are code page 1250
    int polishLast;
};

constexpr int CharsetWestern = 0;     // code page 1252
constexpr int CharsetEastEurope = 238; // code page 1250

constexpr IdRange None{0, -1};

// Load order matters: a later line for the same id replaces the earlier text.
constexpr std::array<TableLayout, 11> Tables{{
    {400, {{{101, 365}, {401, 665}, {701, 965}}}, 701, 965},   // labels: English, Welsh, Polish
    {401, {{{1001, 1265}, {1301, 1565}, None}}, 0, -1},        // labels: German, Spanish
    {402, {{{9700, 9907}, None, None}}, 0, -1},                // English help texts and kind names
    {403, {{{10001, 10969}, None, None}}, 0, -1},              // English interface texts
    {404, {{{11801, 11907}, None, None}}, 0, -1},              // German help texts and kind names
    {405, {{{12001, 12499}, None, None}}, 0, -1},              // German interface texts, first part
    {406, {{{13801, 13907}, None, None}}, 0, -1},              // Spanish help texts and kind names
    {407, {{{14001, 14969}, None, None}}, 0, -1},              // Spanish interface texts
    {408, {{{19801, 19907}, None, None}}, 19801, 19907},       // Polish help texts and kind names
    {409, {{{20001, 20969}, None, None}}, 20001, 20969},       // Polish interface texts
    {410, {{{12500, 12969}, None, None}}, 0, -1},              // German interface texts, second part
}};

constexpr int UnitIndexResource = 999;

constexpr const TableLayout* findTable(int resource) {
    for (const TableLayout& t : Tables)
        if (t.resource == resource) return &t;
    return nullptr;
}

constexpr bool idBelongsTo(const TableLayout& t, int id) {
    for (const IdRange& r : t.ranges)
        if (r.contains(id)) return true;
    return false;
}

// The charset whose code page a text of this table and id is written in.
constexpr int charsetFor(const TableLayout& t, int id) {
    return id >= t.polishFirst && id <= t.polishLast ? CharsetEastEurope : CharsetWestern;
}

}
