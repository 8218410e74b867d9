// A packed horde of zombie bodies (capsule, head zone riding on a child): rays find the
// nearest hit as a brute-force pass over every object does, head zones are hit where
// the animation moved them, and kinematic bodies carry the velocity of their move.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <random>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A zombie as the prefabs build it: a kinematic body with a capsule, its model on a
// child, and a head zone with a kinematic body of its own below that (it rides on the
// zombie's body). The model's object is offset and turned a little, to be sure.
std::string zombie(const std::string& name, const Vec3& p) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(p.x) + ",0," +
           std::to_string(p.z) +
           R"(], "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
              {"type": "CapsuleCollider", "center": [0,0.76,0], "radius": 0.27, "height": 1.52}],
           "children": [{"name": "Body", "position": [0,0,0.02], "rotation": [0,15,0], "children": [
             {"name": "Cabeza", "position": [0,1.6,0.05],
              "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                             {"type": "SphereCollider", "radius": 0.16}]}]}]})";
}

// 20 × 20 zombies 0.5 m apart (their capsules overlap, as in a crowd pressing on the
// player), a trigger over part of them, a wall behind and a screen on "IgnoreRaycast".
std::string horde() {
    std::string objects =
        R"({"name": "Zona", "position": [2,1,2], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3,2,3]}]},
      {"name": "Muro", "position": [0,2,16], "components": [{"type": "BoxCollider", "size": [40,4,1]}]},
      {"name": "Pantalla", "layer": "IgnoreRaycast", "position": [0,1,-6], "components": [{"type": "BoxCollider", "size": [6,3,0.2]}]})";
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            objects += "," + zombie("Z" + std::to_string(i) + "_" + std::to_string(j),
                                    Vec3(-4.75f + 0.5f * i, 0, -4.75f + 0.5f * j));
    return R"({"objects": [)" + objects + "]}";
}

struct Reference {
    Collider* collider = nullptr;
    float distance = -1;
};

// Every collision object's exact test, with the filters of the ray cast: the answer a
// ray must give whatever the broadphase does.
Reference brute_force(PhysicsWorld& physics, const Vec3& origin, const Vec3& dir, float length) {
    auto accepts = [&](const Collider& c) {
        return (physics.queries_hit_triggers || !c.is_trigger) &&
               c.object().layer() != layers::kIgnoreRaycast;
    };
    const btVector3 from = to_bt(origin), to = to_bt(origin + dir * length);
    ExactHit best;
    Reference r;
    auto& objects = physics.bullet().dynamics().getCollisionObjectArray();
    for (int k = 0; k < objects.size(); ++k) {
        const btCollisionObject& o = *objects[k];
        const BulletLink* link = BulletWorld::link_of(&o);
        if (!link || (link->collider && !accepts(*link->collider))) continue;
        auto child_ok = [&](const btCollisionShape& s) {
            const auto* c = static_cast<const Collider*>(s.getUserPointer());
            return c && accepts(*c);
        };
        ExactHit h = best;
        if (!exact_ray_test(
                o, from, to, h,
                link->collider ? nullptr : std::function<bool(const btCollisionShape&)>(child_ok)))
            continue;
        best = h;
        r.collider = BulletWorld::collider_of(&o, h.child);
    }
    if (r.collider) r.distance = best.fraction * length;
    return r;
}

struct HordeCase {
    const char* name;
    bool hit_triggers;
    float max_distance;  // 0: endless
    bool from_inside;    // origins among the zombies rather than around them
};

class HordeRays : public ::testing::TestWithParam<HordeCase> {};

TEST_P(HordeRays, NearestHitIsTheBruteForceOne) {
    const HordeCase& hc = GetParam();
    TestWorld tw;
    tw.set_dt(0.02f);
    tw.load_text(horde());
    tw.frames(1);
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    physics.queries_hit_triggers = hc.hit_triggers;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    int heads = 0, bodies = 0, checked = 0;
    for (int i = 0; i < 300; ++i) {
        const float a = 6.2831853f * u(rng);
        Vec3 origin = hc.from_inside ? Vec3(-5 + 10 * u(rng), 0.2f + 1.8f * u(rng), -5 + 10 * u(rng))
                                     : Vec3(12 * std::cos(a), 0.2f + 1.8f * u(rng), 12 * std::sin(a));
        // Aimed at a point of the horde, at body or head height.
        const Vec3 target(-5 + 10 * u(rng), 0.5f + 1.3f * u(rng), -5 + 10 * u(rng));
        const Vec3 dir = glm::normalize(target - origin + Vec3(0, 0.001f, 0));
        const float reach = hc.max_distance > 0 ? hc.max_distance : 200.0f;
        const auto hit = hc.max_distance > 0 ? physics.raycast(origin, dir, hc.max_distance)
                                             : physics.raycast(origin, dir);
        const Reference expected = brute_force(physics, origin, dir, reach);
        ++checked;
        if (!expected.collider) {
            EXPECT_FALSE(hit) << "ray " << i << " hit " << hit->collider->object().path();
            continue;
        }
        ASSERT_TRUE(hit) << "ray " << i << " missed " << expected.collider->object().path();
        EXPECT_EQ(hit->collider, expected.collider) << "ray " << i << ": " << hit->collider->object().path()
                                                    << " instead of " << expected.collider->object().path();
        EXPECT_NEAR(hit->distance, expected.distance, 1e-3f) << "ray " << i;
        heads += hit->collider->object().name() == "Cabeza";
        bodies += hit->collider->object().name()[0] == 'Z';
    }
    // The table covers what it claims: heads and bodies both hit, inside the horde too.
    EXPECT_GT(heads, 5);
    EXPECT_GT(bodies, 50);
    EXPECT_EQ(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(Cases, HordeRays,
                         ::testing::Values(HordeCase{"Around", true, 0, false},
                                           HordeCase{"AroundNoTriggers", false, 0, false},
                                           HordeCase{"AroundShort", true, 9, false},
                                           HordeCase{"Inside", true, 0, true},
                                           HordeCase{"InsideNoTriggersShort", false, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The animation moves a head zone between steps: the next step's rays find it where it
// went, and no longer where it was; the hit names the head's object. Zombies come in
// sizes (the spawner scales them), and the body may be turned.
struct HeadCase {
    const char* name;
    float scale;
    float yaw;
};

// One zombie at the origin, one physics step a frame.
template <class Case>
class OneZombie : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        tw.set_dt(0.02f);
        tw.load_text(R"({"objects": [)" + zombie("Z", Vec3(0)) + "]}");
    }
    TestWorld tw;
};

class HordeHeads : public OneZombie<HeadCase> {};

TEST_P(HordeHeads, AMovedHeadZoneIsHitWhereItMovedInTheSameStep) {
    const HeadCase& hc = GetParam();
    SceneObject* z = tw.find("/Z");
    z->set_local_scale(Vec3(hc.scale));
    z->set_rotation(quat_from_euler(Vec3(0, hc.yaw, 0)));
    tw.frames(1);
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    SceneObject* head = tw.find("/Z/Body/Cabeza");
    // Kept above the capsule (its top at 1.52 m), which would stand in front.
    const Vec3 moves[] = {Vec3(0, 1.75f, 0.05f), Vec3(0.4f, 1.8f, 0.3f), Vec3(-0.5f, 2.1f, 0),
                          Vec3(0, 1.6f, 0.05f)};
    Vec3 was = head->position();
    for (const Vec3& m : moves) {
        head->set_local_position(m);
        head->set_local_rotation(quat_from_euler(Vec3(10 * m.x, 40 * m.z, 0)));
        tw.frames(1);  // one step
        const Vec3 at = head->position();
        // From the side, level with the head's centre: it enters one radius before it.
        const auto hit = physics.raycast(at + Vec3(-5, 0, 0), Vec3(1, 0, 0));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, head);
        EXPECT_NEAR(hit->distance, 5 - 0.16f * hc.scale, 1e-3f);
        if (glm::length(was - at) > 0.4f * hc.scale) {
            // From above, down through where it was: the capsule or nothing, never the head.
            const auto old = physics.raycast(was + Vec3(0, 5, 0), Vec3(0, -1, 0));
            EXPECT_TRUE(!old || old->object != head);
        }
        was = at;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HordeHeads,
                         ::testing::Values(HeadCase{"AsBuilt", 1, 0}, HeadCase{"Large", 1.3f, 0},
                                           HeadCase{"SmallAndTurned", 0.8f, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic body moved by code moves at the speed of its move, turns at the rate
// of its turn, and stops when it stops (what pushes crates and barrels).
struct KinematicCase {
    const char* name;
    Vec3 step_move;       // per 0.02 s step
    float step_turn_deg;  // about Y, per step
};

class KinematicVelocity : public OneZombie<KinematicCase> {};

TEST_P(KinematicVelocity, FollowsTheMoveOfEachStep) {
    const KinematicCase& kc = GetParam();
    tw.frames(2);
    SceneObject* z = tw.find("/Z");
    auto* body = z->get_component<RigidBody>();
    for (int i = 0; i < 3; ++i) {
        z->set_position(z->position() + kc.step_move);
        z->rotate(Vec3(0, kc.step_turn_deg, 0), Space::World);
        tw.frames(1);
        EXPECT_LT(glm::length(body->velocity() - kc.step_move / 0.02f), 1e-3f) << "step " << i;
        const float spin = glm::radians(kc.step_turn_deg) / 0.02f;
        EXPECT_NEAR(body->angular_velocity().y, spin, 1e-2f) << "step " << i;
        EXPECT_NEAR(body->angular_velocity().x, 0, 1e-2f);
        EXPECT_NEAR(body->angular_velocity().z, 0, 1e-2f);
    }
    tw.frames(1);  // unmoved since
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_LT(glm::length(body->angular_velocity()), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KinematicVelocity,
                         ::testing::Values(KinematicCase{"Still", Vec3(0), 0},
                                           KinematicCase{"Walks", Vec3(0.03f, 0, -0.01f), 0},
                                           KinematicCase{"Turns", Vec3(0), 3},
                                           KinematicCase{"WalksAndTurns", Vec3(0, 0, 0.02f), -2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test
