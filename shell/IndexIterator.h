/*
 * Each iterator holds only a pointer to the list and an index. Dereferencing and indexing call the
 * list's at() afresh every time, so with the default Reference = Value they yield a value rather
 * than a reference into storage, and pointer is void. Moving and subtracting work on the index
 * alone through signed arithmetic, and every comparison looks only at the index, never at which
 * list is pointed to, so only iterators of one list should be compared.
 */
#pragma once
// A random-access iterator over a list read by index through at(), for
// lists whose entries are made on reading (packed texts, packed numbers).
#include <cstddef>
#include <iterator>

template <class List, class Value, class Reference = Value> class IndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Reference;
    IndexIterator() = default;
    IndexIterator(const List* list, size_t i) : list_(list), i_(i) {}
    Reference operator*() const { return list_->at(i_); }
    Reference operator[](difference_type n) const { return list_->at(size_t(difference_type(i_) + n)); }
    IndexIterator& operator++() { ++i_; return *this; }
    IndexIterator operator++(int) { IndexIterator t = *this; ++i_; return t; }
    IndexIterator& operator--() { --i_; return *this; }
    IndexIterator operator--(int) { IndexIterator t = *this; --i_; return t; }
    IndexIterator& operator+=(difference_type n) { i_ = size_t(difference_type(i_) + n); return *this; }
    IndexIterator& operator-=(difference_type n) { i_ = size_t(difference_type(i_) - n); return *this; }
    IndexIterator operator+(difference_type n) const { return IndexIterator(list_, size_t(difference_type(i_) + n)); }
    IndexIterator operator-(difference_type n) const { return IndexIterator(list_, size_t(difference_type(i_) - n)); }
    // Signed distance: an iterator at index 2 minus one at index 5 gives -3.
    difference_type operator-(const IndexIterator& o) const { return difference_type(i_) - difference_type(o.i_); }
    bool operator==(const IndexIterator& o) const { return i_ == o.i_; }
    bool operator!=(const IndexIterator& o) const { return i_ != o.i_; }
    bool operator<(const IndexIterator& o) const { return i_ < o.i_; }
    bool operator>(const IndexIterator& o) const { return i_ > o.i_; }
    bool operator<=(const IndexIterator& o) const { return i_ <= o.i_; }
    bool operator>=(const IndexIterator& o) const { return i_ >= o.i_; }

private:
    // Null in a default-constructed iterator, which must not be dereferenced.
    const List* list_ = nullptr;
    size_t i_ = 0;
};
