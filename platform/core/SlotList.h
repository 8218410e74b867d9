#pragma once
// A list of pointers in the order they were added, whose members leave it in constant
// time: a member taken out leaves a hole (null) where it stood, and the holes are closed
// by compact(), which the owner calls where no one walks the list by index. Unloading a
// thousand zombies no longer searches every list for every one of their components.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace horda {

template <class T>
class SlotList {
public:
    // Members and holes (null), in the order added.
    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return slots_.empty(); }
    T* operator[](size_t i) const { return items_[i]; }
    bool contains(const T* x) const { return slots_.count(x) != 0; }
    size_t holes() const { return items_.size() - slots_.size(); }

    // Adds `x` at the end; false (and nothing changes) when it is a member already.
    bool add(T* x) {
        if (!x || !slots_.emplace(x, items_.size()).second) return false;
        items_.push_back(x);
        return true;
    }
    // Takes `x` out, leaving a hole; false when it was not a member.
    bool remove(const T* x) {
        const auto it = slots_.find(x);
        if (it == slots_.end()) return false;
        items_[it->second] = nullptr;
        slots_.erase(it);
        return true;
    }
    // Closes the holes, keeping the members' order.
    void compact() {
        if (holes() == 0) return;
        size_t kept = 0;
        for (T* x : items_) {
            if (!x) continue;
            slots_[x] = kept;
            items_[kept++] = x;
        }
        items_.resize(kept);
    }
    // Closes the holes once they are at least half the list (so closing costs a
    // constant time per removal).
    void compact_if_sparse() {
        if (holes() * 2 >= items_.size() && holes() > 0) compact();
    }
    void clear() {
        items_.clear();
        slots_.clear();
    }

private:
    std::vector<T*> items_;
    std::unordered_map<const T*, size_t> slots_;
};

}  // namespace horda
