#include "shell/PackedTexts.h"
#include <algorithm>

PackedTexts::Data::Data(const Data& o)
    : QSharedData(o), block(o.block), offset(o.offset), len(o.len), whole(o.whole) {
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
    const uint8_t n = d.len[i];
    if (n == Whole) return d.whole[d.offset[i]];
    if (n == 0) return QByteArray();
    d.block->ref();
    return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(d.block),
                                              reinterpret_cast<char*>(d.block) + d.offset[i], n));
}

qsizetype PackedTexts::lengthAt(size_t i) const {
    const Data& d = *d_;
    const uint8_t n = d.len[i];
    return n == Whole ? d.whole[d.offset[i]].size() : n;
}

bool PackedTexts::place(const QByteArray& text, uint32_t& offset, uint8_t& len) {
    if (text.isEmpty()) {
        offset = 0;
        len = 0;
        return true;
    }
    QArrayData* const header = const_cast<QByteArray&>(text).data_ptr().d_ptr();
    // Static texts (fromRawData, literals) have no header to share.
    if (!header || text.size() >= Whole) return false;
    const qptrdiff from = text.constData() - reinterpret_cast<const char*>(header);
    if (from < 0 || from > qptrdiff(UINT32_MAX)) return false;
    if (!d_->block) {
        // The first text that lies in a block brings the block; it is kept
        // alive by the list from then on.
        header->ref();
        d_->block = header;
    }
    if (header != d_->block) return false;
    offset = uint32_t(from);
    len = uint8_t(text.size());
    return true;
}

void PackedTexts::set(size_t i, const QByteArray& text) {
    uint32_t offset = 0;
    uint8_t len = 0;
    const uint8_t was = d_->len[i];
    if (place(text, offset, len)) {
        if (was == Whole) d_->whole[d_->offset[i]] = QByteArray();
        d_->offset[i] = offset;
        d_->len[i] = len;
        return;
    }
    if (was == Whole) {
        d_->whole[d_->offset[i]] = text;   // the entry's own slot is reused
        return;
    }
    d_->offset[i] = uint32_t(d_->whole.size());
    d_->len[i] = Whole;
    d_->whole.push_back(text);
}

void PackedTexts::push_back(const QByteArray& text) {
    d_->offset.push_back(0);
    d_->len.push_back(0);
    set(size() - 1, text);
}

void PackedTexts::resize(size_t n) {
    if (n == size()) return;
    d_->offset.resize(n, 0);
    d_->len.resize(n, 0);
    // Whole texts beyond the end are left in `whole` until the list is
    // cleared; lists only shrink when they are refilled.
}

void PackedTexts::reserve(size_t n) {
    d_->offset.reserve(n);
    d_->len.reserve(n);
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
