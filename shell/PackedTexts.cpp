#include "shell/PackedTexts.h"
#include "platform/Basic.h"
#include "shell/TextFields.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr size_t GroupBits = 8, GroupSize = size_t(1) << GroupBits;
constexpr size_t StepBits = 4;   // a run group notes every 16th text's place
constexpr uint32_t Whole = 255;  // length mark of a text kept whole
constexpr uint32_t PlaceBits = 24, PlaceSpan = 1u << PlaceBits, NoBase = UINT32_MAX;
constexpr uint32_t RunSpan = 0xFFFF;   // a run group's texts lie within 64 kB
constexpr uint8_t NoSep = 255;         // a run of one text knows no separator yet
constexpr uint32_t MostSep = 8;

uint32_t lengthOf(uint32_t e) { return e >> PlaceBits; }
uint32_t placeOf(uint32_t e) { return e & (PlaceSpan - 1); }
size_t groupOf(size_t i) { return i >> GroupBits; }
size_t slotOf(size_t i) { return i & (GroupSize - 1); }
size_t groupsFor(size_t n) { return (n + GroupSize - 1) >> GroupBits; }
} // namespace

// A group is a run or free. A run: its first `filled` texts lie one after
// another from `base`, `sep` bytes apart, each with its length in `length`
// (made when the first text that is not empty joins a run: a list of only
// empty texts, as the prompts of a file of blank prompts, keeps no byte a
// text);
// the rest are empty. Free: `entry` holds each text's length (top byte) and
// place from `base`; a length of Whole marks a text kept whole, its place
// then its slot in `whole`.
struct PackedTexts::Data : QSharedData {
    struct Group {
        uint32_t base = NoBase;   // a place in the block, from its header
        uint32_t end = 0;         // run: past the last text, from base
        uint16_t filled = 0;
        uint8_t sep = NoSep;
        std::array<uint16_t, (GroupSize >> StepBits)> step{};   // run: text 16k's place from base
        std::vector<uint32_t> entry;      // free only
        std::vector<QByteArray> whole;    // free only; a null slot is free
        bool run() const { return entry.empty(); }
    };
    Data() = default;
    Data(const Data& o)
        : QSharedData(o), block(o.block), count(o.count), room(o.room), length(o.length), group(o.group),
          shown(o.shown) {
        if (block) block->ref();
    }
    ~Data() {
        // Gives the block back through a QByteArray, which frees it with the last reference.
        if (block) QByteArray::DataPointer gone(static_cast<QTypedArrayData<char>*>(block), nullptr, 0);
    }
    Data& operator=(const Data&) = delete;

    QArrayData* block = nullptr;   // holds one reference
    size_t count = 0;
    size_t room = 0;               // entries reserved for
    std::vector<uint8_t> length;   // run groups' texts; empty while they are all empty
    std::vector<Group> group;
    std::vector<bool> shown;       // entries read through ShownItem; empty when none is

    size_t size() const { return count; }
    uint32_t runLength(size_t i) const { return length.empty() ? 0 : length[i]; }
    // A run text's place from its group's base.
    uint32_t runPlace(const Group& g, size_t i) const {
        const size_t k = slotOf(i), first = k & ~((size_t(1) << StepBits) - 1);
        uint32_t at = g.step[k >> StepBits];
        for (size_t j = i - (k - first); j < i; ++j) at += runLength(j) + g.sep;
        return at;
    }
    // Turns run group gi into a free one, each text where it was.
    void loosen(size_t gi) {
        Group& g = group[gi];
        if (!g.run()) return;
        g.entry.assign(GroupSize, 0);
        const size_t first = gi << GroupBits;
        for (size_t k = 0; k < g.filled; ++k)
            if (const uint32_t n = runLength(first + k)) g.entry[k] = n << PlaceBits | runPlace(g, first + k);
        g.filled = 0;
    }
    void dropWhole(size_t i) {
        Group& g = group[groupOf(i)];
        if (g.run()) return;
        const uint32_t e = g.entry[slotOf(i)];
        if (lengthOf(e) == Whole) g.whole[placeOf(e)] = QByteArray();
    }
    // Adds a text at `offset` in the block to the end of a run; false when
    // it does not follow the run's last text.
    bool extendRun(size_t i, uint32_t offset, uint32_t n) {
        Group& g = group[groupOf(i)];
        const size_t k = slotOf(i);
        if (!g.run() || k != g.filled || n >= Whole) return false;
        uint32_t at = 0;
        if (k == 0) {
            g.base = offset;
        } else {
            const uint64_t runEnd = uint64_t(g.base) + g.end;
            if (offset < runEnd) return false;
            const uint64_t gap = offset - runEnd;
            if (g.sep == NoSep ? gap > MostSep : gap != g.sep) return false;
            at = g.end + uint32_t(gap);
        }
        if (at + n > RunSpan) return false;
        if (k == 1) g.sep = uint8_t(at - g.end);
        if ((k & ((size_t(1) << StepBits) - 1)) == 0) g.step[k >> StepBits] = uint16_t(at);
        g.end = at + n;
        if (n && length.empty()) {
            length.reserve(std::max(room, count));
            length.resize(count, 0);
        }
        if (!length.empty()) length[i] = uint8_t(n);
        ++g.filled;
        return true;
    }
};

PackedTexts::PackedTexts() : d_(new Data) {}

PackedTexts::PackedTexts(size_t n) : d_(new Data) { resize(n); }

PackedTexts::PackedTexts(std::initializer_list<QByteArray> texts) : d_(new Data) {
    reserve(texts.size());
    for (const QByteArray& t : texts) push_back(t);
}

PackedTexts::PackedTexts(const std::vector<QByteArray>& texts) : d_(new Data) {
    reserve(texts.size());
    for (const QByteArray& t : texts) push_back(t);
}

PackedTexts::PackedTexts(const PackedTexts& o) = default;
PackedTexts::PackedTexts(PackedTexts&& o) noexcept = default;
PackedTexts& PackedTexts::operator=(const PackedTexts& o) = default;
PackedTexts& PackedTexts::operator=(PackedTexts&& o) noexcept = default;
PackedTexts::~PackedTexts() = default;

size_t PackedTexts::size() const { return d_->size(); }

bool PackedTexts::shownAsItem(size_t i) const { return !d_->shown.empty() && d_->shown[i]; }

const QByteArray PackedTexts::at(size_t i) const { return shownAsItem(i) ? ShownItem(stored(i)) : stored(i); }

const QByteArray PackedTexts::stored(size_t i) const {
    const Data& d = *d_;
    const Data::Group& g = d.group[groupOf(i)];
    uint32_t n = 0, at = 0;
    if (g.run()) {
        if (slotOf(i) >= g.filled) return QByteArray();
        n = d.runLength(i);
        if (n) at = d.runPlace(g, i);
    } else {
        const uint32_t e = g.entry[slotOf(i)];
        n = lengthOf(e);
        if (n == Whole) return g.whole[placeOf(e)];
        at = placeOf(e);
    }
    if (n == 0) return QByteArray();
    d.block->ref();
    return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(d.block),
                                              reinterpret_cast<char*>(d.block) + g.base + at, n));
}

qsizetype PackedTexts::lengthAt(size_t i) const { return shownAsItem(i) ? at(i).size() : storedLength(i); }

qsizetype PackedTexts::storedLength(size_t i) const {
    const Data& d = *d_;
    const Data::Group& g = d.group[groupOf(i)];
    if (g.run()) return slotOf(i) < g.filled ? d.runLength(i) : 0;
    const uint32_t e = g.entry[slotOf(i)], n = lengthOf(e);
    return n == Whole ? g.whole[placeOf(e)].size() : n;
}

bool PackedTexts::place(const QByteArray& text, uint32_t& offset) {
    QArrayData* const header = const_cast<QByteArray&>(text).data_ptr().d_ptr();
    // Static texts (fromRawData, literals) have no header to share.
    if (!header || text.size() >= qsizetype(Whole)) return false;
    const qptrdiff from = text.constData() - reinterpret_cast<const char*>(header);
    if (from < 0 || from >= qptrdiff(NoBase)) return false;
    if (!d_->block) {
        // The first text that lies in a block brings the block; it is kept
        // alive by the list from then on.
        header->ref();
        d_->block = header;
    }
    if (header != d_->block) return false;
    offset = uint32_t(from);
    return true;
}

void PackedTexts::set(size_t i, const QByteArray& text) {
    if (shownAsItem(i)) d_->shown[i] = false;
    Data& d = *d_;
    const size_t gi = groupOf(i), k = slotOf(i);
    uint32_t offset = 0;
    const bool inBlock = place(text, offset);
    {
        Data::Group& g = d.group[gi];
        if (g.run()) {
            // Texts set in order, one after another in the block, stay a run;
            // so does an empty text past the run, or a text set again.
            if (k >= g.filled && text.isEmpty() && !(k == g.filled && inBlock)) return;
            if (inBlock && d.extendRun(i, offset, uint32_t(text.size()))) return;
            if (inBlock && k < g.filled && d.runLength(i) == text.size() &&
                (text.isEmpty() || uint64_t(g.base) + d.runPlace(g, i) == offset))
                return;
            d.loosen(gi);
        }
    }
    Data::Group& g = d.group[gi];
    if (text.isEmpty()) {
        d.dropWhole(i);
        g.entry[k] = 0;
        return;
    }
    if (inBlock) {
        if (g.base == NoBase) g.base = offset;   // the group's first text in the block
        if (offset >= g.base && offset - g.base < PlaceSpan) {
            d.dropWhole(i);
            g.entry[k] = uint32_t(text.size()) << PlaceBits | (offset - g.base);
            return;
        }
    }
    const uint32_t was = g.entry[k];
    if (lengthOf(was) == Whole) {
        g.whole[placeOf(was)] = text;   // the entry's own slot is reused
        return;
    }
    // A group has at most 256 texts kept whole, each in a slot of its own.
    size_t slot = 0;
    while (slot < g.whole.size() && !g.whole[slot].isNull()) ++slot;
    if (slot == g.whole.size()) g.whole.emplace_back();
    g.whole[slot] = text;
    g.entry[k] = Whole << PlaceBits | uint32_t(slot);
}

void PackedTexts::showAsItem(size_t i, bool spaceRuns) {
    if (shownAsItem(i)) return;
    const QByteArray text = stored(i);
    const QByteArray shown = spaceRuns ? ShownItem(text) : BlankToThreeSpaces(text);
    if (shown == text) return;
    // A marked entry reads through ShownItem, which would shorten its runs.
    if (!spaceRuns && shown != "   ") {
        set(i, shown);
        return;
    }
    const Data::Group& g = d_->group[groupOf(i)];
    if (!g.run() && lengthOf(g.entry[slotOf(i)]) == Whole) {
        set(i, shown);
        return;
    }
    if (d_->shown.empty()) d_->shown.resize(size());
    d_->shown[i] = true;
}

void PackedTexts::push_back(const QByteArray& text) {
    resize(size() + 1);
    set(size() - 1, text);
}

void PackedTexts::resize(size_t n) {
    Data& d = *d_;
    if (n == d.size()) return;
    if (n < d.size()) {
        // The group cut in two forgets its texts past the cut.
        const size_t gi = groupOf(n);
        if (slotOf(n) && d.group[gi].filled > slotOf(n)) d.loosen(gi);
        if (slotOf(n) && !d.group[gi].run())
            for (size_t i = n; i < std::min(d.size(), (gi + 1) << GroupBits); ++i) {
                d.dropWhole(i);
                d.group[gi].entry[slotOf(i)] = 0;
            }
    }
    if (!d.length.empty()) d.length.resize(n, 0);
    d.count = n;
    if (!d.shown.empty()) d.shown.resize(n);
    d.group.resize(groupsFor(n));
}

void PackedTexts::reserve(size_t n) {
    d_->room = std::max(d_->room, n);
    if (!d_->length.empty()) d_->length.reserve(n);
    d_->group.reserve(groupsFor(n));
}

void PackedTexts::clear() { d_ = new Data; }

qsizetype PackedTexts::packedBytes() const {
    qsizetype total = 0;
    bool any = false;
    for (size_t i = 0; i < size(); ++i) {
        const qsizetype n = storedLength(i);
        if (n >= qsizetype(Whole)) return -1;
        any = any || n > 0;
        total += n + 1;
    }
    return any ? total : 0;
}

qsizetype PackedTexts::blockBytes() const { return d_->block ? d_->block->constAllocatedCapacity() : 0; }

void PackedTexts::repack() {
    const size_t n = size();
    const qsizetype total = packedBytes();
    if (total < 0) return;   // a text kept whole would be copied
    PackedTexts out(n);
    if (total > 0) {
        // Every text, the empty ones too, takes its zero, so that the texts
        // lie evenly apart and each group stays a run.
        QByteArray block(total, Qt::Uninitialized);
        char* const to = block.data();
        qsizetype at = 0;
        for (size_t i = 0; i < n; ++i) {
            const QByteArray t = stored(i);
            if (!t.isEmpty()) std::memcpy(to + at, t.constData(), size_t(t.size()));
            at += t.size();
            to[at++] = '\0';
        }
        at = 0;
        for (size_t i = 0; i < n; ++i) {
            const QByteArray slice = SharedSlice(block, at, storedLength(i));
            out.set(i, slice);
            at += slice.size() + 1;
        }
    }
    out.d_->shown = d_->shown;
    *this = std::move(out);
}

std::vector<QByteArray> PackedTexts::toList() const {
    std::vector<QByteArray> out;
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i) out.push_back(at(i));
    return out;
}

bool PackedTexts::operator==(const PackedTexts& o) const {
    if (d_ == o.d_) return true;
    if (size() != o.size()) return false;
    for (size_t i = 0; i < size(); ++i)
        if (at(i) != o.at(i)) return false;
    return true;
}

namespace {
bool blank(const QByteArray& s) {
    for (char c : s)
        if (c != ' ') return false;
    return true;
}
} // namespace

QByteArray BlankToThreeSpaces(const QByteArray& item) {
    static const QByteArray three("   ");   // one shared text for every blank item
    // A teacher's Enter before or after an item holds no line of it in any
    // activity: the item is what lies between, and blank when nothing does.
    const QByteArray text = WithoutOuterBlankLines(item);
    return blank(text) ? three : text;
}

QByteArray ShortenSpaceRuns(const QByteArray& item) {
    if (!item.contains("    ")) return item;
    QByteArray s;
    s.reserve(item.size());
    qsizetype run = 0;
    for (char c : item) {
        run = c == ' ' ? run + 1 : 0;
        if (run <= 3) s += c;
    }
    return s;
}

QByteArray ShownItem(const QByteArray& item) { return ShortenSpaceRuns(BlankToThreeSpaces(item)); }

QByteArray TrimmedSlice(const QByteArray& s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* const b = s.constData();
    qsizetype from = 0, to = s.size();
    while (from < to && blank(b[from])) ++from;
    while (to > from && blank(b[to - 1])) --to;
    if (from == 0 && to == s.size()) return s;
    if (from == to) return QByteArray();
    return SharedSlice(s, from, to - from);
}

int SlotTexts::pairOf(size_t slot) const {
    if (slot == 0 || slot >= size_) return -1;
    return slot < drawn_.size() ? drawn_[slot] : int(slot) - 1;
}

const QByteArray SlotTexts::at(size_t slot) const {
    const int pair = pairOf(slot);
    if (pair < 0 || size_t(pair) >= source_.size()) return QByteArray();
    return trimmed_ ? TrimmedSlice(source_.at(size_t(pair))) : source_.at(size_t(pair));
}

void SlotTexts::draw(size_t slot, int pair) {
    if (slot == 0 || slot >= size_) return;
    while (drawn_.size() <= slot) drawn_.push_back(drawn_.empty() ? -1 : int(drawn_.size()) - 1);
    drawn_[slot] = pair;
}
