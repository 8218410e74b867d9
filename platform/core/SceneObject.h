#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {

class Component;
class Scene;
class World;

enum class Space { Self, World };

// Layer numbers; level data names them ("Default", "IgnoreRaycast", "UI").
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUI = 5;
}  // namespace layers

// A node of the scene: name, one tag, active flag, transform, parent and children,
// and the components it carries. Owned by its parent, or by its Scene when a root.
class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool compare_tag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    // Active flags: own, and in the hierarchy (own and every ancestor).
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    // True once a deferred destruction has been requested.
    bool pending_destroy() const { return pending_destroy_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    SceneObject* child(size_t i) const { return children_[i].get(); }
    SceneObject* find_child(const std::string& name) const;
    // Relative path "A/B/C" below this object; "" or "." is this object.
    SceneObject* find_descendant_path(const std::string& path);
    // Reparent; keeps the world transform when `keep_world` is set.
    void set_parent(SceneObject* parent, bool keep_world = true);
    std::string path() const;  // "/Root/Child"

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    // Adds and (when active) creates the component at once.
    template <class T, class... Args>
    T* add_component(Args&&... args);
    Component* add_component(std::unique_ptr<Component> c);

    // ---- Transform ----
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p) {
        local_position_ = p;
        ++local_version_;
        mark_transform_dirty();
    }
    void set_local_rotation(const Quat& q) {
        local_rotation_ = glm::normalize(q);
        ++local_version_;
        mark_transform_dirty();
    }
    void set_local_scale(const Vec3& s) {
        local_scale_ = s;
        ++local_version_;
        mark_transform_dirty();
    }
    // Grows whenever the local transform or the parent changes (never goes back): a
    // reader that kept it knows whether the object moved relative to its parent since.
    uint32_t local_version() const { return local_version_; }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_euler_angles(const Vec3& e) { set_local_rotation(quat_from_euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    void set_position(const Vec3& p);
    void set_rotation(const Quat& q);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(const Vec3& e) { set_rotation(quat_from_euler(e)); }
    Vec3 lossy_scale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Mat4 local_matrix() const;
    // Cached: recomputed only after this object or an ancestor moved.
    const Mat4& local_to_world() const;
    Mat4 world_to_local() const { return glm::inverse(local_to_world()); }
    Vec3 transform_point(const Vec3& p) const;
    Vec3 transform_direction(const Vec3& d) const { return rotation() * d; }
    Vec3 inverse_transform_point(const Vec3& p) const;
    Vec3 inverse_transform_direction(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const Vec3& v, Space space = Space::Self);
    void rotate(const Vec3& euler, Space space = Space::Self);
    void rotate_around(const Vec3& axis, float degrees, Space space = Space::Self);
    void look_at(const Vec3& target, const Vec3& up = kUp);

    // Called by the engine.
    void attach_to_scene(Scene* scene);
    std::unique_ptr<SceneObject> detach_child(SceneObject* child);
    void add_child(std::unique_ptr<SceneObject> child);
    void mark_pending_destroy();
    void refresh_active_in_hierarchy();
    bool keep_across_loads = false;

private:
    friend class Scene;
    friend class World;
    void propagate_active(bool parent_active);
    // The world matrix and rotation are cached; a change of the local transform or of
    // the parent marks this object and its descendants (a dirty object's descendants
    // are all dirty, so marking stops at the first one found dirty).
    void mark_transform_dirty();
    void update_world_transform() const;

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = layers::kDefault;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool pending_destroy_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 local_position_{0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1};
    mutable Mat4 world_matrix_{1};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable bool transform_dirty_ = true;
    uint32_t local_version_ = 0;
};

}  // namespace horda

#include "platform/core/SceneObject.inl"
