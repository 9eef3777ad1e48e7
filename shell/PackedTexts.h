#pragma once
// A list of texts that costs a few bytes a text. A file of many pairs keeps
// its prompts and answers here: each text is a place in the block the reader
// read, not a QByteArray of its own (24 bytes and more). Entries come in
// groups of 256. Texts set in order that follow each other in the block, as
// a reader's fields do, cost their length (a byte) each: where one lies
// follows from the one before. A group whose texts lie elsewhere takes four
// bytes a text (a length and where it lies from the group's first). A text
// from anywhere else is kept whole. Copies share everything until one of
// them changes.
//
// Reading gives a QByteArray that shares the block; writing goes through
// set(), so that a text is never changed through a copy by mistake.
#include "shell/IndexIterator.h"
#include <QByteArray>
#include <QSharedData>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

class PackedTexts {
public:
    PackedTexts();
    explicit PackedTexts(size_t n);
    PackedTexts(std::initializer_list<QByteArray> texts);
    explicit PackedTexts(const std::vector<QByteArray>& texts);
    PackedTexts(const PackedTexts& o);
    PackedTexts(PackedTexts&& o) noexcept;
    PackedTexts& operator=(const PackedTexts& o);
    PackedTexts& operator=(PackedTexts&& o) noexcept;
    ~PackedTexts();

    size_t size() const;
    bool empty() const { return size() == 0; }
    // By const value, so that `list[i] = text` does not compile: use set().
    const QByteArray operator[](size_t i) const { return at(i); }
    const QByteArray at(size_t i) const;
    qsizetype lengthAt(size_t i) const;
    const QByteArray front() const { return at(0); }
    const QByteArray back() const { return at(size() - 1); }

    void set(size_t i, const QByteArray& text);
    // Entry i reads from now on as a front page shows an item
    // (ShownItem): the text stays where it lies and a bit an entry marks
    // it, so a file of many blank items or items with long runs of spaces
    // costs no text of its own an item. Only a text kept whole is
    // rewritten. Without spaceRuns only a blank text is marked.
    void showAsItem(size_t i, bool spaceRuns = true);
    void push_back(const QByteArray& text);
    void resize(size_t n);
    void reserve(size_t n);
    void clear();
    template <class It> void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(QByteArray(*first));
    }

    // What the texts would take in a block of their own, a zero after each
    // (none at all when every text is empty); -1 when a text is too long to
    // lie in a block (kept whole), which a new block would have to copy.
    qsizetype packedBytes() const;
    // The bytes of the block the texts lie in (0 without one).
    qsizetype blockBytes() const;
    // The texts moved into a block of their own, one after another with a
    // zero after each, so that the block they lay in (a whole file's bytes,
    // line ends and other fields too) can go once nothing else shares it.
    // Reads the same, marks included.
    void repack();

    std::vector<QByteArray> toList() const;
    bool operator==(const PackedTexts& o) const;
    bool operator!=(const PackedTexts& o) const { return !(*this == o); }

    using const_iterator = IndexIterator<PackedTexts, QByteArray, const QByteArray>;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    struct Data;
    // Where the text lies in the block, when it lies in it (taking the block
    // when the list has none yet).
    bool place(const QByteArray& text, uint32_t& offset);
    const QByteArray stored(size_t i) const;
    qsizetype storedLength(size_t i) const;
    bool shownAsItem(size_t i) const;
    QSharedDataPointer<Data> d_;
};

// Grows a list so that index n - 1 exists; never shrinks it.
inline void EnsureEntries(PackedTexts& list, size_t n) {
    if (list.size() < n) list.resize(n);
}

// Sets entry i of either kind of list.
inline void SetEntry(PackedTexts& list, size_t i, const QByteArray& text) { list.set(i, text); }
inline void SetEntry(std::vector<QByteArray>& list, size_t i, const QByteArray& text) { list[i] = text; }

// An item as the front pages show it: without the blank lines before and
// after its text (WithoutOuterBlankLines), a text that is then empty or only
// spaces reads as three spaces, and every run of four or more spaces in it
// is shortened to three.
QByteArray ShownItem(const QByteArray& item);
// Without its outer blank lines; blank (only spaces, or empty) becomes
// three spaces.
QByteArray BlankToThreeSpaces(const QByteArray& item);
// Runs of four spaces are shortened to three until none is left: every
// longer run ends as three spaces.
QByteArray ShortenSpaceRuns(const QByteArray& item);

// A text without its blanks at either end (as QByteArray::trimmed), still a
// slice of the same block rather than a copy.
QByteArray TrimmedSlice(const QByteArray& s);

// A 1-based table read through a list: slot i shows the list's text i - 1,
// or the one drawn for it, trimmed if asked. It shares the list, so a table
// of every pair of a large file costs nothing a pair; only drawn slots keep
// their pair number. Slot 0 and slots past the end read as empty.
class SlotTexts {
public:
    SlotTexts() = default;
    SlotTexts(PackedTexts source, size_t count, bool trimmed)
        : source_(std::move(source)), size_(count + 1), trimmed_(trimmed) {}

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const QByteArray operator[](size_t slot) const { return at(slot); }
    const QByteArray at(size_t slot) const;
    // The pair slot `slot` shows (-1 for none).
    int pairOf(size_t slot) const;
    void draw(size_t slot, int pair);

private:
    PackedTexts source_;
    std::vector<int> drawn_;   // pairs of slots 1.. as drawn; later slots show their own
    size_t size_ = 0;
    bool trimmed_ = false;
};

// A read-only look at a list of texts of either kind, for rules that take
// whichever list the file's kind gives them.
class TextsRef {
public:
    TextsRef(const std::vector<QByteArray>& list) : list_(&list) {}
    TextsRef(const PackedTexts& list) : packed_(&list) {}
    TextsRef(const SlotTexts& list) : slots_(&list) {}
    // Like a string view: the texts must outlive the look, as a braced list
    // given as an argument does.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
#endif
    TextsRef(std::initializer_list<QByteArray> texts) : array_(texts.begin()), count_(texts.size()) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    size_t size() const {
        return packed_ ? packed_->size() : list_ ? list_->size() : slots_ ? slots_->size() : count_;
    }
    bool empty() const { return size() == 0; }
    const QByteArray operator[](size_t i) const {
        return packed_ ? packed_->at(i) : list_ ? (*list_)[i] : slots_ ? slots_->at(i) : array_[i];
    }
    const QByteArray at(size_t i) const { return (*this)[i]; }
    // A list of one's own: shares a packed list, packs a plain one.
    PackedTexts packed() const {
        if (packed_) return *packed_;
        if (list_) return PackedTexts(*list_);
        PackedTexts out;
        for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i]);
        return out;
    }

private:
    const std::vector<QByteArray>* list_ = nullptr;
    const PackedTexts* packed_ = nullptr;
    const SlotTexts* slots_ = nullptr;
    const QByteArray* array_ = nullptr;
    size_t count_ = 0;
};
