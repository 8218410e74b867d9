#pragma once
// Template members of SceneObject.
#include "platform/core/Component.h"

namespace horda {

namespace detail {
void create_added_component(SceneObject& owner, Component& c);
}

template <class T>
T* SceneObject::get_component() const {
    for (const auto& c : components_) {
        if (c->pending_destroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const auto& ch : children_) {
        if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::get_component_in_parent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy_) return out;
    for (const auto& c : components_) {
        if (c->pending_destroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& ch : children_) {
        auto sub = ch->get_components_in_children<T>(include_inactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T, class... Args>
T* SceneObject::add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    add_component(std::move(owned));
    return raw;
}

}  // namespace horda
