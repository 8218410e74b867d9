#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/FieldTraits.h"

namespace horda {

// An object template: a stored object tree (assets/prefabs/NAME.json) that is copied
// into the scene. Level data names it by file name without extension.
struct PrefabData {
    std::string name;
    std::string file;
    Json root;  // an object entry, as in scene files
};

class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const PrefabData> d) : data_(std::move(d)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const PrefabData* data() const { return data_.get(); }
    std::string name() const { return data_ ? data_->name : std::string(); }

private:
    std::shared_ptr<const PrefabData> data_;
};

// Loads and caches templates by name.
class PrefabLibrary {
public:
    explicit PrefabLibrary(World& world) : world_(world) {}
    // Main thread: the template, checked the first time by building its whole tree once
    // (counted in the build of `within`, when it is read there). Throws LoadError when the
    // template is missing, malformed or refused.
    Prefab get(const std::string& name, LoadContext* within = nullptr);
    // Any thread: the template's parsed file, not checked and with nothing built from it
    // (the scene-loading thread reads templates this way). Throws LoadError.
    std::shared_ptr<const PrefabData> parsed(const std::string& name);
    // Forgets every template, so changed files are read again.
    void clear();

private:
    struct Entry {
        std::shared_ptr<const PrefabData> data;
        bool checked = false;
    };
    World& world_;
    std::mutex mutex_;
    std::map<std::string, Entry> cache_;
};

template <>
struct FieldTraits<Prefab> {
    static std::string type_name() { return "template name or null"; }
    static constexpr bool kNamesTemplates = true;
    static void read(const Json& j, Prefab& v, LoadContext& ctx);
    static std::string text(const Prefab& v) { return v ? v.name() : "null"; }
};

}  // namespace horda

namespace horda {

// A placement's overrides, written into a copy of its template's root entry before anything
// is built (so their references read as the template's own: relative paths from its root):
//   "override": {"Type": {<field>: <value>}}                   the root's component Type
//   "override_children": {"A/B": {"Type": {<field>: <value>}}}  a component of the object A/B
// A path may lead into a template placed inside the template; its overrides travel on.
// Returns what is wrong ("key: message"), or an empty string.
std::string apply_overrides(Json& root, const Json& placement);

}  // namespace horda
