/*
 * Keeps a tree of scene nodes in which each parent owns its children and derived state comes from
 * above. Activity is pushed: a change of flag or parent recomputes the subtree at once. World
 * transforms are pulled: a setter only marks the subtree dirty, and the next read of the matrix or
 * rotation rebuilds the cache, ancestors first. Reparenting passes ownership from the old parent
 * or scene to the new one.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace horda {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components first (they may look at their object), then children.
    components_.clear();
    children_.clear();
}

// Tells the world only if the object is in a scene and its effective state changed: under an
// inactive parent active_self_ flips but active_in_hierarchy_ stays false, so no notice goes out.
void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    const bool was = active_in_hierarchy_;
    active_self_ = active;
    refresh_active_in_hierarchy();
    if (scene_ && was != active_in_hierarchy_) world_->object_activation_changed(*this, was);
}

void SceneObject::refresh_active_in_hierarchy() {
    propagate_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void SceneObject::propagate_active(bool parent_active) {
    active_in_hierarchy_ = parent_active && active_self_;
    for (auto& c : components_) c->engine_set_object_active(active_in_hierarchy_);
    for (auto& c : children_) c->propagate_active(active_in_hierarchy_);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::find_child(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Matches one level at a time without backtracking: of two siblings called "A" the first is
// entered, even if only the second has the rest of the path.
SceneObject* SceneObject::find_descendant_path(const std::string& path) {
    if (path.empty() || path == ".") return this;
    SceneObject* cur = this;
    size_t start = 0;
    while (start <= path.size() && cur) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty and "." parts stay on the same object, so "A//B" and "/A/B/" lead where "A/B"
        // does.
        if (!part.empty() && part != ".") cur = cur->find_child(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

std::string SceneObject::path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

void SceneObject::add_child(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    ++child->local_version_;
    child->mark_transform_dirty();
    world_->structure_changed();
    SceneObject* raw = child.get();
    children_.push_back(std::move(child));
    raw->attach_to_scene(scene_);
    raw->refresh_active_in_hierarchy();
}

// Hands over ownership of a direct child, or returns null if it isn't one. scene_ and the active
// flags keep their old values until the child is attached again.
std::unique_ptr<SceneObject> SceneObject::detach_child(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    world_->structure_changed();
    owned->parent_ = nullptr;
    ++owned->local_version_;
    owned->mark_transform_dirty();
    return owned;
}

void SceneObject::attach_to_scene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->attach_to_scene(scene);
}

void SceneObject::set_parent(SceneObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    for (SceneObject* p = new_parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values have to be read while the old parent is still linked, since they are computed
    // through it.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossy_scale();
    const bool was = active_in_hierarchy_;
    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        owned = parent_->detach_child(this);
    } else if (scene_) {
        owned = scene_->detach_root(this);
    }
    if (!owned) return;
    // detach_child leaves scene_ set, so an object taken from under a parent still knows which
    // scene to become a root of.
    Scene* scene = scene_;
    if (new_parent) {
        new_parent->add_child(std::move(owned));
    } else if (scene) {
        scene->add_root(std::move(owned));
    }
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent of 2
        // gives a local 3. A zero parent axis takes the world value as it is, avoiding the
        // division.
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1);
        set_local_scale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                             ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    if (scene_ && was != active_in_hierarchy_) world_->object_activation_changed(*this, was);
}

Component* SceneObject::add_component(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The component gets its object and active state before the world registers it; outside a
    // scene that registration is skipped.
    raw->engine_attach(this);
    raw->engine_set_object_active(active_in_hierarchy_);
    components_.push_back(std::move(c));
    world_->structure_changed();
    if (scene_) world_->register_added_component(*this, *raw);
    return raw;
}

void SceneObject::mark_pending_destroy() {
    pending_destroy_ = true;
    for (auto& c : components_) c->engine_mark_pending_destroy();
    for (auto& ch : children_) ch->mark_pending_destroy();
}

// ---- Transform ----

Mat4 SceneObject::local_matrix() const {
    // translate * rotate * scale, written out: the rotation's columns scaled, then the place.
    Mat4 m = glm::mat4_cast(local_rotation_);
    m[0] *= local_scale_.x;
    m[1] *= local_scale_.y;
    m[2] *= local_scale_.z;
    m[3] = Vec4(local_position_, 1);
    return m;
}

void SceneObject::mark_transform_dirty() {
    if (transform_dirty_) return;  // its descendants are dirty already
    transform_dirty_ = true;
    for (auto& c : children_) c->mark_transform_dirty();
}

void SceneObject::update_world_transform() const {
    if (!parent_) {
        world_matrix_ = local_matrix();
        world_rotation_ = local_rotation_;
    } else {
        // The parent's local_to_world() must run first: it also refreshes the parent's
        // world_rotation_, which the next line reads directly. Dirty ancestors are cleaned on the
        // way, so no clean object ends up below a dirty one.
        world_matrix_ = parent_->local_to_world() * local_matrix();
        world_rotation_ = glm::normalize(parent_->world_rotation_ * local_rotation_);
    }
    transform_dirty_ = false;
}

const Mat4& SceneObject::local_to_world() const {
    if (transform_dirty_) update_world_transform();
    return world_matrix_;
}

Vec3 SceneObject::position() const {
    if (!parent_) return local_position_;
    return Vec3(parent_->local_to_world() * Vec4(local_position_, 1));
}

Quat SceneObject::rotation() const {
    if (transform_dirty_) update_world_transform();
    return world_rotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate for a rotated
// object below an unevenly scaled one.
Vec3 SceneObject::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const SceneObject* p = parent_; p; p = p->parent_) s *= p->local_scale_;
    return s;
}

void SceneObject::set_position(const Vec3& p) {
    if (!parent_) {
        set_local_position(p);
        return;
    }
    set_local_position(Vec3(glm::inverse(parent_->local_to_world()) * Vec4(p, 1)));
}

void SceneObject::set_rotation(const Quat& q) {
    if (!parent_) {
        set_local_rotation(q);
        return;
    }
    // Parent times result gives q back: with the parent turned 90 degrees and q 120 about the same
    // axis, the local turn is 30.
    set_local_rotation(glm::inverse(parent_->rotation()) * q);
}

Vec3 SceneObject::transform_point(const Vec3& p) const { return Vec3(local_to_world() * Vec4(p, 1)); }

Vec3 SceneObject::inverse_transform_point(const Vec3& p) const {
    return Vec3(glm::inverse(local_to_world()) * Vec4(p, 1));
}

void SceneObject::translate(const Vec3& v, Space space) {
    if (space == Space::Self) {
        // The offset is rotated but not scaled, so v keeps its length in world units whatever the
        // object's scale.
        set_position(position() + rotation() * v);
    } else {
        set_position(position() + v);
    }
}

void SceneObject::rotate(const Vec3& euler, Space space) {
    const Quat r = quat_from_euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        set_local_rotation(local_rotation_ * r);
    } else {
        set_rotation(r * rotation());
    }
}

void SceneObject::rotate_around(const Vec3& axis, float degrees, Space space) {
    const Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        set_local_rotation(local_rotation_ * r);
    } else {
        set_rotation(r * rotation());
    }
}

void SceneObject::look_at(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) < 1e-6f) return;
    set_rotation(quat_look_rotation(d, up));
}

}  // namespace horda
