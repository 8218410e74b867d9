#pragma once
// What a Bullet collision object stands for: stored as its user pointer, read by
// the pair filter, the contact reader and the queries.

namespace horda {

class Collider;
class RigidBody;

struct BulletLink {
    // A collider with its own collision object (static colliders, triggers, meshes);
    // null for a rigid body's compound object.
    Collider* collider = nullptr;
    // The body the object belongs to: the body itself for its compound object, the
    // body a trigger or mesh collider is attached to, or null.
    RigidBody* owner = nullptr;
    bool trigger = false;
};

}  // namespace horda
