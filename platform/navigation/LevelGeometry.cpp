/*
 * Gathers the boxes, triangle meshes and gates for a navmesh, either out of live scene objects or
 * straight out of scene JSON. Both readers walk the object tree depth first, hand a marked and a
 * walkable state down from parent to child, and add the colliders of marked objects with their
 * object's matrix to one NavGeometry. The JSON reader first merges templates into plain entries
 * and throws Unreadable at what it cannot follow. That ends in an empty optional, so a caller can
 * turn to the live reader.
 */
#include "platform/navigation/LevelGeometry.h"

#include <stdexcept>

#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuilder.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace horda {

namespace {

// Spheres and capsules enter as the boxes around them.
Vec3 capsule_box(float radius, float height, int direction) {
    Vec3 size(2 * radius);
    // The height includes the caps, so it is kept from falling below the diameter: radius 0.5,
    // height 2, direction 1 gives (1, 2, 1), and height 0.4 gives a cube of 1. The clamp keeps the
    // index within the vector.
    size[std::clamp(direction, 0, 2)] = std::max(height, 2 * radius);
    return size;
}

// ---------------------------------------------------------------- live objects

void gather_object(const SceneObject& obj, bool marked, bool walkable, NavGeometry& out,
                   std::vector<NavMeshGate*>* gates) {
    // Returning here drops the children too, so nothing below an inactive object is gathered.
    if (!obj.active_in_hierarchy() || obj.pending_destroy()) return;
    if (auto* gate = obj.get_component<NavMeshGate>(); gate && gate->enabled() && !gate->pending_destroy()) {
        // Gates count whether or not the object is marked, and `gates` receives its pointers in
        // the order of the add_gate calls.
        out.add_gate(obj.local_to_world(), gate->center, gate->size);
        if (gates) gates->push_back(gate);
    }
    // Kept apart from `marked`: with include_children off, this object's colliders enter but its
    // children start unmarked, even below a marked ancestor.
    bool children_marked = marked;
    if (auto* mark = obj.get_component<NavMeshStatic>(); mark && mark->enabled()) {
        marked = true;
        // The nearest mark decides: a non-walkable one under a walkable one changes its own object
        // and the children it includes.
        walkable = mark->walkable;
        children_marked = mark->include_children;
    }
    if (marked) {
        const Mat4 m = obj.local_to_world();
        for (const auto& c : obj.components()) {
            auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || !collider->enabled() || collider->is_trigger || collider->pending_destroy())
                continue;
            if (auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                out.add_box(m, box->center, box->size, walkable);
            } else if (auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
                out.add_box(m, sphere->center, Vec3(2 * sphere->radius), walkable);
            } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
                out.add_box(m, capsule->center,
                            capsule_box(capsule->radius, capsule->height, capsule->direction), walkable);
            } else if (auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
                std::vector<Vec3> positions;
                std::vector<uint32_t> indices;
                if (mesh->local_triangles(positions, indices))
                    out.add_mesh(m, mesh->center, positions, indices, walkable);
            }
        }
    }
    for (const auto& child : obj.children()) gather_object(*child, children_marked, walkable, out, gates);
}

// ---------------------------------------------------------------- scene file

// Thrown for anything the file reader cannot follow; the live reader takes over.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vec3 vec3(const Json& j) {
    if (!j.is_array() || j.size() != 3) throw Unreadable("vector");
    for (const auto& x : j)
        if (!x.is_number()) throw Unreadable("vector");
    return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}
// A missing key takes the fallback; a value of another type, null included, throws.
float number(const Json& c, const char* key, float fallback) {
    auto it = c.find(key);
    if (it == c.end()) return fallback;
    if (!it->is_number()) throw Unreadable(key);
    return it->get<float>();
}
bool flag(const Json& c, const char* key, bool fallback) {
    auto it = c.find(key);
    if (it == c.end()) return fallback;
    if (!it->is_boolean()) throw Unreadable(key);
    return it->get<bool>();
}
Vec3 vec3_field(const Json& c, const char* key, const Vec3& fallback) {
    auto it = c.find(key);
    return it == c.end() ? fallback : vec3(*it);
}

// A template entry turned into a plain object entry, with the overrides applied as
// the scene builder applies them.
Json resolve_prefab(const Json& entry, PrefabLibrary& prefabs, int depth) {
    // The limit also ends the recursion of a template whose root places itself.
    if (depth > 16) throw Unreadable("templates nested too deeply");
    const auto name = entry.find("prefab");
    if (name == entry.end()) return entry;
    if (!name->is_string()) throw Unreadable("prefab");
    // Parsed only: this runs on the loading thread, where nothing may be built.
    const auto prefab = prefabs.parsed(name->get<std::string>());
    Json root = prefab->root;
    // Overrides go into the template's root before it is resolved further; a non-empty result from
    // apply_overrides makes the entry unreadable.
    if (!apply_overrides(root, entry).empty()) throw Unreadable("override");
    // The root may itself place a template, so this repeats until a plain entry is left.
    Json base = resolve_prefab(root, prefabs, depth + 1);
    // These fields replace the template's value as a whole.
    for (const char* key : {"name", "tag", "active", "layer", "position", "rotation", "scale"})
        if (auto it = entry.find(key); it != entry.end()) base[key] = *it;
    // These lists add up instead: two components of the template and one of the entry make three.
    for (const char* key : {"components", "children"}) {
        if (auto it = entry.find(key); it != entry.end()) {
            if (!it->is_array()) throw Unreadable(key);
            Json& list = base[key];
            if (list.is_null()) list = Json::array();
            for (const auto& x : *it) list.push_back(x);
        }
    }
    if (auto ac = entry.find("active_children"); ac != entry.end()) {
        if (!ac->is_object()) throw Unreadable("active_children");
        for (auto a = ac->begin(); a != ac->end(); ++a) {
            // Down the children by name, as the live objects are found.
            Json* at = &base;
            size_t i = 0;
            const std::string& path = a.key();
            // For "a/b" the steps are i = 0 ("a") and i = 2 ("b"); then i = 4 is past the size 3
            // and ends the loop.
            while (at && i <= path.size()) {
                const size_t end = std::min(path.find('/', i), path.size());
                const std::string child = path.substr(i, end - i);
                // The first child of that name wins. A child that still places a template is
                // passed over, as its content is not merged yet, and a path that finds no child is
                // unreadable.
                Json* next = nullptr;
                if (auto ch = at->find("children"); ch != at->end() && ch->is_array())
                    for (auto& c : *ch)
                        if (!next && c.is_object() && !c.contains("prefab") && c.value("name", "") == child)
                            next = &c;
                at = next;
                i = end + 1;
            }
            if (!at || !a->is_boolean()) throw Unreadable("active_children");
            (*at)["active"] = *a;
        }
    }
    return base;
}

// Translation * rotation * scale, so a point is scaled first. A plain number as scale holds for
// all three axes; missing fields leave their part at identity.
Mat4 local_matrix(const Json& e) {
    Mat4 m = glm::translate(Mat4(1), vec3_field(e, "position", Vec3(0)));
    m *= glm::mat4_cast(quat_from_euler(vec3_field(e, "rotation", Vec3(0))));
    Vec3 scale(1);
    if (auto it = e.find("scale"); it != e.end())
        scale = it->is_number() ? Vec3(it->get<float>()) : vec3(*it);
    return glm::scale(m, scale);
}

// `depth` counts the levels of one branch, while `entries` is shared by the whole walk and so
// bounds wide trees as well.
void gather_entry(const Json& raw, const Mat4& parent, bool marked, bool walkable, PrefabLibrary& prefabs,
                  NavGeometry& out, int depth, size_t& entries) {
    if (depth > 64 || !raw.is_object()) throw Unreadable("object entry");
    // Templates placing templates many times over: the scene's build refuses them.
    if (++entries > kMaxBuiltObjects) throw Unreadable("more objects than a build may make");
    // `resolved` owns the merged entry that `e` refers to, so it must live until the children are
    // done. Entries without a template are read in place, uncopied.
    const Json resolved = raw.contains("prefab") ? resolve_prefab(raw, prefabs, 0) : Json();
    const Json& e = raw.contains("prefab") ? resolved : raw;
    if (!flag(e, "active", true)) return;
    const Mat4 m = parent * local_matrix(e);
    const Json empty = Json::array();
    const Json& components = e.contains("components") ? e["components"] : empty;
    if (!components.is_array()) throw Unreadable("components");
    bool children_marked = marked;
    for (const auto& c : components) {
        if (c.value("type", "") == "NavMeshGate" && flag(c, "enabled", true)) {
            out.add_gate(m, vec3_field(c, "center", Vec3(0)), vec3_field(c, "size", Vec3(1, 2, 1)));
            break;  // the first gate of an object, as the live reader takes it
        }
    }
    for (const auto& c : components) {
        if (c.value("type", "") == "NavMeshStatic" && flag(c, "enabled", true)) {
            marked = true;
            walkable = flag(c, "walkable", true);
            children_marked = flag(c, "includeChildren", true);
        }
    }
    if (marked) {
        for (const auto& c : components) {
            if (!flag(c, "enabled", true) || flag(c, "isTrigger", false)) continue;
            // Types that match no branch below add nothing.
            const std::string type = c.value("type", "");
            const Vec3 center = vec3_field(c, "center", Vec3(0));
            if (type == "BoxCollider") {
                out.add_box(m, center, vec3_field(c, "size", Vec3(1)), walkable);
            } else if (type == "SphereCollider") {
                out.add_box(m, center, Vec3(2 * number(c, "radius", 0.5f)), walkable);
            } else if (type == "CapsuleCollider") {
                out.add_box(m, center,
                            capsule_box(number(c, "radius", 0.5f), number(c, "height", 2.0f),
                                        static_cast<int>(number(c, "direction", 1))),
                            walkable);
            } else if (type == "MeshCollider") {
                // A renderer's mesh would take precedence, and exists only once the objects are built.
                for (const auto& other : components) {
                    // Only marks and types with "Collider" in their name may stand beside a mesh
                    // collider; even a NavMeshGate there makes the file unreadable.
                    const std::string t = other.value("type", "");
                    if (t != "NavMeshStatic" && t.find("Collider") == std::string::npos)
                        throw Unreadable("mesh may come from a component");
                }
                if (!c.contains("vertices")) throw Unreadable("mesh from a component");
                std::vector<Vec3> positions;
                for (const auto& v : c["vertices"]) positions.push_back(vec3(v));
                std::vector<uint32_t> indices;
                for (const auto& i : c.value("triangles", Json::array())) {
                    // Checked before the cast, which would turn -1 into 4294967295.
                    if (!i.is_number_integer() || i.get<long long>() < 0) throw Unreadable("triangles");
                    indices.push_back(static_cast<uint32_t>(i.get<long long>()));
                }
                out.add_mesh(m, center, positions, indices, walkable);
            }
        }
    }
    // Children get this object's full matrix as their parent, and their state from
    // `children_marked`, not from `marked`.
    if (auto children = e.find("children"); children != e.end()) {
        if (!children->is_array()) throw Unreadable("children");
        for (const auto& child : *children)
            gather_entry(child, m, children_marked, walkable, prefabs, out, depth + 1, entries);
    }
}

}  // namespace

NavGeometry gather_scene_geometry(const Scene& scene, std::vector<NavMeshGate*>* gates) {
    NavGeometry out;
    // Roots start unmarked, so no collider enters before an enabled NavMeshStatic is met, and that
    // mark then sets `walkable`.
    for (const auto& root : scene.roots()) gather_object(*root, false, true, out, gates);
    return out;
}

std::optional<NavGeometry> gather_file_geometry(const Json& scene_file, PrefabLibrary& prefabs) {
    try {
        NavGeometry out;
        size_t entries = 0;
        // A file without an "objects" array gives an empty geometry, not nullopt.
        if (auto objects = scene_file.find("objects"); objects != scene_file.end() && objects->is_array())
            for (const auto& entry : *objects)
                gather_entry(entry, Mat4(1), false, true, prefabs, out, 0, entries);
        return out;
    } catch (const std::exception&) {
        // Standard exceptions from JSON access or the prefab library end here as well as
        // Unreadable, and whatever was gathered so far is dropped.
        return std::nullopt;
    }
}

}  // namespace horda
