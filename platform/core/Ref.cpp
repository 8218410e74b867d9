/*
 * Hands out table slots to objects and recycles them, raising the generation on release so that
 * Refs to the former owner stop matching before the slot is reused.
 */
#include "platform/core/Ref.h"

namespace horda {

uint32_t HandleTable::acquire(Object* ptr) {
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        slots_[index].ptr = ptr;
        return index;
    }
    slots_.push_back(Slot{ptr, 1});
    return static_cast<uint32_t>(slots_.size() - 1);
}

void HandleTable::release(uint32_t index) {
    Slot& s = slots_[index];
    s.ptr = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 marks an empty Ref
    free_.push_back(index);
}

}  // namespace horda
