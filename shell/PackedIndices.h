#pragma once
// A list of numbers from 0 up to a bound, each in as few bits as the bound
// needs: the pair numbers of a deal or a question order over every pair of
// a file of 100,000 pairs take 17 bits a pair rather than an int's 32.
// Copies share the numbers until one of them changes.
#include "shell/IndexIterator.h"
#include <QSharedData>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class PackedIndices {
public:
    PackedIndices() : d_(new Data) {}
    // n numbers, all 0, each at most `most`.
    PackedIndices(size_t n, uint32_t most) : d_(new Data) {
        d_->bits = bitsFor(most);
        resize(n);
    }

    size_t size() const { return d_->count; }
    bool empty() const { return d_->count == 0; }
    // Bits a number takes.
    int bits() const { return d_->bits; }
    // Bytes the numbers take.
    size_t bytes() const { return d_->words.capacity() * sizeof(uint64_t); }

    int at(size_t i) const {
        const Data& d = *d_;
        const size_t bit = i * d.bits, w = bit >> 6, o = bit & 63;
        uint64_t v = d.words[w] >> o;
        if (o + d.bits > 64) v |= d.words[w + 1] << (64 - o);
        return int(v & mask(d.bits));
    }
    int operator[](size_t i) const { return at(i); }

    // A number past the bound widens every entry first.
    void set(size_t i, int value) {
        Q_ASSERT(value >= 0);
        const uint32_t v = uint32_t(value < 0 ? 0 : value);
        if (bitsFor(v) > d_->bits) widen(bitsFor(v));
        Data& d = *d_;
        const size_t bit = i * d.bits, w = bit >> 6, o = bit & 63;
        const uint64_t m = mask(d.bits);
        d.words[w] = (d.words[w] & ~(m << o)) | (uint64_t(v) << o);
        if (o + d.bits > 64) {
            const unsigned spill = unsigned(o + d.bits - 64);
            d.words[w + 1] = (d.words[w + 1] & ~mask(spill)) | (uint64_t(v) >> (64 - o));
        }
    }

    // New entries are 0.
    void resize(size_t n) {
        Data& d = *d_;
        if (n < d.count) {
            // Clears the cut entries' bits, so that growing again reads 0.
            const size_t bit = n * d.bits, w = bit >> 6, o = bit & 63;
            d.words.resize(w + (o ? 1 : 0));
            if (o) d.words[w] &= mask(unsigned(o));
        } else {
            d.words.resize((n * d.bits + 63) >> 6, 0);
        }
        d.count = n;
    }

    // Where the numbers lie: copies that share them give the same place.
    const uint64_t* constData() const { return d_->words.data(); }
    std::vector<int> toVector() const {
        std::vector<int> out(size());
        for (size_t i = 0; i < size(); ++i) out[i] = at(i);
        return out;
    }
    bool operator==(const PackedIndices& o) const {
        if (d_ == o.d_) return true;
        if (size() != o.size()) return false;
        for (size_t i = 0; i < size(); ++i)
            if (at(i) != o.at(i)) return false;
        return true;
    }
    bool operator!=(const PackedIndices& o) const { return !(*this == o); }

    using const_iterator = IndexIterator<PackedIndices, int>;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    struct Data : QSharedData {
        std::vector<uint64_t> words;
        size_t count = 0;
        unsigned bits = 1;
    };
    static unsigned bitsFor(uint32_t most) {
        unsigned b = 1;
        while (b < 32 && (most >> b) != 0) ++b;
        return b;
    }
    static uint64_t mask(unsigned bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }
    void widen(unsigned bits) {
        PackedIndices wider;
        wider.d_->bits = bits;
        wider.resize(size());
        for (size_t i = 0; i < size(); ++i) wider.set(i, at(i));
        d_ = wider.d_;
    }
    QSharedDataPointer<Data> d_;
};
