#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace horda {

// A loaded scene: its name and its root objects. The World also keeps one scene of
// objects kept across loads.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    void add_root(std::unique_ptr<SceneObject> obj);
    std::unique_ptr<SceneObject> detach_root(SceneObject* obj);
    SceneObject* find_root(const std::string& name) const;

    // Loaded for level editing: its components are created without running any hook.
    bool for_editing = false;

    // Data prepared for this scene while it loaded (e.g. a navmesh), by key.
    std::map<std::string, std::any>& prepared() { return prepared_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::map<std::string, std::any> prepared_;
};

}  // namespace horda
