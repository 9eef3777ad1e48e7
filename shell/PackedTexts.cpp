#include "shell/PackedTexts.h"
#include <algorithm>

PackedTexts::Data::Data(const Data& o)
    : QSharedData(o), block(o.block), entry(o.entry), base(o.base), whole(o.whole) {
    if (block) block->ref();
}

PackedTexts::Data::~Data() {
    // Gives the block back through a QByteArray, which frees it with the last reference.
    if (block) QByteArray::DataPointer gone(static_cast<QTypedArrayData<char>*>(block), nullptr, 0);
}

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

const QByteArray PackedTexts::at(size_t i) const {
    const Data& d = *d_;
    const uint32_t e = d.entry[i], n = lengthOf(e);
    if (n == Whole) return d.whole[groupOf(i)][placeOf(e)];
    if (n == 0) return QByteArray();
    d.block->ref();
    return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(d.block),
                                              reinterpret_cast<char*>(d.block) + d.base[groupOf(i)] + placeOf(e),
                                              n));
}

qsizetype PackedTexts::lengthAt(size_t i) const {
    const Data& d = *d_;
    const uint32_t e = d.entry[i], n = lengthOf(e);
    return n == Whole ? d.whole[groupOf(i)][placeOf(e)].size() : n;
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

// Frees entry i's slot among the whole texts, if it has one.
void PackedTexts::dropWhole(size_t i) {
    const uint32_t e = d_->entry[i];
    if (lengthOf(e) == Whole) d_->whole[groupOf(i)][placeOf(e)] = QByteArray();
}

void PackedTexts::set(size_t i, const QByteArray& text) {
    const size_t g = groupOf(i);
    if (text.isEmpty()) {
        dropWhole(i);
        d_->entry[i] = 0;
        return;
    }
    uint32_t offset = 0;
    if (place(text, offset)) {
        uint32_t& base = d_->base[g];
        if (base == NoBase) base = offset;   // the group's first text in the block
        if (offset >= base && offset - base < PlaceSpan) {
            dropWhole(i);
            d_->entry[i] = uint32_t(text.size()) << PlaceBits | (offset - base);
            return;
        }
    }
    const uint32_t was = d_->entry[i];
    if (d_->whole.size() <= g) d_->whole.resize(g + 1);
    std::vector<QByteArray>& kept = d_->whole[g];
    if (lengthOf(was) == Whole) {
        kept[placeOf(was)] = text;   // the entry's own slot is reused
        return;
    }
    // A group has at most 256 texts kept whole, each in a slot of its own.
    size_t k = 0;
    while (k < kept.size() && !kept[k].isNull()) ++k;
    if (k == kept.size()) kept.emplace_back();
    kept[k] = text;
    d_->entry[i] = Whole << PlaceBits | uint32_t(k);
}

void PackedTexts::push_back(const QByteArray& text) {
    d_->entry.push_back(0);
    if (d_->base.size() < groupsFor(size())) d_->base.push_back(NoBase);
    set(size() - 1, text);
}

void PackedTexts::resize(size_t n) {
    if (n == size()) return;
    for (size_t i = n; i < size(); ++i) dropWhole(i);
    d_->entry.resize(n, 0);
    d_->base.resize(groupsFor(n), NoBase);
    if (d_->whole.size() > d_->base.size()) d_->whole.resize(d_->base.size());
}

void PackedTexts::reserve(size_t n) {
    d_->entry.reserve(n);
    d_->base.reserve(groupsFor(n));
}

void PackedTexts::clear() { d_ = new Data; }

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

QByteArray TrimmedSlice(const QByteArray& s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* const b = s.constData();
    qsizetype from = 0, to = s.size();
    while (from < to && blank(b[from])) ++from;
    while (to > from && blank(b[to - 1])) --to;
    if (from == 0 && to == s.size()) return s;
    if (from == to) return QByteArray();
    QByteArray slice = s;
    slice.data_ptr().ptr += from;
    slice.data_ptr().size = to - from;
    return slice;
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
