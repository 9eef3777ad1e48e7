#pragma once
// A control array: members of one kind and name, addressed by index.
// Design-time members are added with add(); Load(index) makes a run-time
// member as a copy of the lowest member (kind, geometry, font, colours,
// caption, Tag, pictures), hidden, in the same container.
#include "platform/Control.h"
#include "platform/Form.h"
#include <iterator>
#include <map>
#include <set>
#include <vector>

template <class T>
class ControlArray {
public:
    T* operator()(int index) const {
        auto it = members_.find(index);
        return it == members_.end() ? nullptr : it->second;
    }
    T* operator[](int index) const { return (*this)(index); }
    bool exists(int index) const { return members_.count(index) != 0; }

    void add(T* member) {
        if (!member) return;
        members_[member->Index] = member;
    }

    // An index already loaded gives the member that is there.
    T* Load(int index) {
        if (T* m = (*this)(index)) return m;
        if (members_.empty()) return nullptr;
        T* model = members_.begin()->second;
        T* m = new T(model->form(), model->Name, index);
        if (model->Container()) m->setContainer(model->Container());
        m->copyFrom(*model);
        m->setVisible(false);
        members_[index] = m;
        loadedAtRunTime_.insert(index);
        return m;
    }

    // Only members made by Load can be unloaded; design-time ones stay.
    void Unload(int index) {
        auto it = members_.find(index);
        if (it == members_.end() || !loadedAtRunTime_.count(index)) return;
        T* m = it->second;
        members_.erase(it);
        loadedAtRunTime_.erase(index);
        if (m->form()) m->form()->destroyControl(m);
        else delete m;
    }

    int LBound() const { return members_.empty() ? 0 : members_.begin()->first; }
    int UBound() const { return members_.empty() ? -1 : members_.rbegin()->first; }
    int Count() const { return int(members_.size()); }
    std::vector<int> indexes() const {
        std::vector<int> v;
        for (const auto& kv : members_) v.push_back(kv.first);
        return v;
    }
    std::vector<T*> members() const {
        std::vector<T*> v;
        for (const auto& kv : members_) v.push_back(kv.second);
        return v;
    }

    class iterator {
    public:
        using base = typename std::map<int, T*>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;
        explicit iterator(base b) : b_(b) {}
        T* operator*() const { return b_->second; }
        iterator& operator++() { ++b_; return *this; }
        iterator operator++(int) { iterator t = *this; ++b_; return t; }
        bool operator==(const iterator& o) const { return b_ == o.b_; }
        bool operator!=(const iterator& o) const { return b_ != o.b_; }
    private:
        base b_;
    };
    iterator begin() const { return iterator(members_.begin()); }
    iterator end() const { return iterator(members_.end()); }

    // Forget every member (the form deletes its controls itself).
    void clear() { members_.clear(); loadedAtRunTime_.clear(); }

private:
    std::map<int, T*> members_;
    std::set<int> loadedAtRunTime_;
};
