/*
 * Holds a scene's root objects: add_root takes ownership, detach_root hands it back, and both tell
 * the World that the structure changed.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace horda {

Scene::~Scene() { roots_.clear(); }

void Scene::add_root(std::unique_ptr<SceneObject> obj) {
    SceneObject* raw = obj.get();
    roots_.push_back(std::move(obj));
    raw->world().structure_changed();
    raw->attach_to_scene(this);
    raw->refresh_active_in_hierarchy();
}

// Gives null when obj is not a root of this scene. The detached object still points at this scene
// until it is attached again.
std::unique_ptr<SceneObject> Scene::detach_root(SceneObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == obj; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    owned->world().structure_changed();
    return owned;
}

SceneObject* Scene::find_root(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name && !r->pending_destroy()) return r.get();
    return nullptr;
}

}  // namespace horda
