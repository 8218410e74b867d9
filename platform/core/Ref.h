#pragma once
// Generation-checked handles. Every SceneObject and Component owns a slot in the
// handle table; a Ref reads as empty once its target is destroyed (or its scene
// unloaded), so gameplay code never holds a dangling pointer.
#include <cstdint>
#include <vector>

namespace horda {

class Object;

class HandleTable {
public:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    // Inline: every Ref read goes through it.
    static HandleTable& instance() {
        static HandleTable table;
        return table;
    }
    uint32_t acquire(Object* ptr);
    void release(uint32_t index);
    Object* get(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_index_(HandleTable::instance().acquire(this)) {
        handle_generation_ = HandleTable::instance().generation(handle_index_);
    }
    virtual ~Object() { release_handle(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handle_index() const { return handle_index_; }
    uint32_t handle_generation() const { return handle_generation_; }
    // After this, every Ref to the object reads as empty.
    void release_handle() {
        if (!released_) {
            HandleTable::instance().release(handle_index_);
            released_ = true;
        }
    }
    bool handle_released() const { return released_; }

private:
    uint32_t handle_index_;
    uint32_t handle_generation_ = 0;
    bool released_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) {
        if (ptr && !static_cast<const Object*>(ptr)->handle_released()) {
            index_ = ptr->handle_index();
            generation_ = ptr->handle_generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::instance().get(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { generation_ = 0; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace horda
