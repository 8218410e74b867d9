// The world's cached transforms and its type index behind find_component.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// The world matrix as the parent chain gives it, computed afresh.
Mat4 chained(const SceneObject& o) {
    Mat4 m = o.local_matrix();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) m = p->local_matrix() * m;
    return m;
}

// The world rotation as the chain of local rotations gives it (scale plays no part).
Quat chained_rotation(const SceneObject& o) {
    Quat q = o.local_rotation();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) q = p->local_rotation() * q;
    return glm::normalize(q);
}

void expect_near(const Mat4& a, const Mat4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            ASSERT_NEAR(a[c][r], b[c][r], 1e-3f) << what << " [" << c << "][" << r << "]";
}

// Random moves, turns, scalings and reparentings over a small tree, each read back at
// once and through children: the cached matrices always equal the chained ones.
TEST(CachedTransforms, EqualTheParentChainAfterEveryKindOfChange) {
    TestWorld tw;
    tw.load_text(
        R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}, {"name": "D"}]},
                                 {"name": "E", "children": [{"name": "F"}]}]})");
    std::vector<SceneObject*> all;
    for (const char* p : {"/A", "/A/B", "/A/B/C", "/A/D", "/E", "/E/F"}) all.push_back(tw.find(p));
    std::mt19937 rng(7);
    auto any = [&] { return all[rng() % all.size()]; };
    auto num = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto vec = [&](float lo, float hi) { return Vec3(num(lo, hi), num(lo, hi), num(lo, hi)); };
    for (int step = 0; step < 400; ++step) {
        SceneObject* o = any();
        const int kind = static_cast<int>(rng() % 8);
        switch (kind) {
            case 0: o->set_local_position(vec(-5, 5)); break;
            case 1: o->set_local_euler_angles(vec(-180, 180)); break;
            case 2: o->set_local_scale(vec(0.5f, 2)); break;
            case 3: o->set_position(vec(-5, 5)); break;
            case 4: o->set_rotation(quat_from_euler(vec(-180, 180))); break;
            case 5: o->rotate(vec(-30, 30), rng() % 2 ? Space::Self : Space::World); break;
            case 6: o->translate(vec(-1, 1)); break;
            case 7: {
                SceneObject* parent = rng() % 4 ? any() : nullptr;
                o->set_parent(parent, rng() % 2);  // refused when it would make a cycle
                break;
            }
        }
        for (SceneObject* x : all) {
            const std::string what =
                "step " + std::to_string(step) + " kind " + std::to_string(kind) + " " + x->path();
            expect_near(x->local_to_world(), chained(*x), what);
            ASSERT_NEAR(glm::distance(x->position(), Vec3(chained(*x)[3])), 0, 1e-3f) << what;
            ASSERT_NEAR(glm::distance(x->forward(), chained_rotation(*x) * kForward), 0, 1e-3f) << what;
            ASSERT_NEAR(glm::distance(x->up(), chained_rotation(*x) * kUp), 0, 1e-3f) << what;
        }
    }
}

// find_component answers from per-type lists: the first live match in creation order,
// derived types included, lists built on first use and kept up to date afterwards.
TEST(TypeIndex, FindComponentTakesTheFirstLiveMatchInCreationOrder) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Hidden", "active": false, "components": [{"type": "BoxCollider"}]},
      {"name": "Ball", "components": [{"type": "SphereCollider"}]},
      {"name": "Crate", "components": [{"type": "BoxCollider"}]}]})");
    tw.frames(1);
    EXPECT_EQ(tw->find_component<Collider>(), tw.get<SphereCollider>("/Ball"));
    EXPECT_EQ(tw->find_component<BoxCollider>(), tw.get<BoxCollider>("/Crate"));
    // The inactive one is created when it turns active; it was made first, but it joins
    // the lists now, after the others.
    tw.find("/Hidden")->set_active(true);
    EXPECT_EQ(tw->find_component<BoxCollider>(), tw.get<BoxCollider>("/Crate"));
    tw->destroy(tw.find("/Crate"));
    tw.frames(1);
    EXPECT_EQ(tw->find_component<BoxCollider>(), tw.get<BoxCollider>("/Hidden"));
    tw.find("/Ball")->set_active(false);
    EXPECT_EQ(tw->find_component<Collider>(), tw.get<BoxCollider>("/Hidden"));
    // Added at run time: joins the lists already built.
    SceneObject* late = tw->create_object("Late");
    auto* sphere = late->add_component<SphereCollider>();
    EXPECT_EQ(tw->find_component<SphereCollider>(), sphere);
    tw->destroy_now(late);
    EXPECT_EQ(tw->find_component<SphereCollider>(), nullptr);
}

// Components read whether they are active from a flag their object keeps: random
// activations, reparentings and enablings over a small tree, each read back at once,
// always agree with the object's own state.
TEST(ActiveFlag, AgreesWithTheHierarchyAfterActivationsAndReparentings) {
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider"}], "children": [
                                   {"name": "B", "active": false, "components": [{"type": "SphereCollider"}],
                                    "children": [{"name": "C", "components": [{"type": "BoxCollider"}]}]}]},
                                 {"name": "D", "components": [{"type": "SphereCollider"}]}]})");
    std::vector<SceneObject*> all;
    for (const char* p : {"/A", "/A/B", "/A/B/C", "/D"}) all.push_back(tw.find(p));
    SceneObject* late = tw->create_object("Late", all[2]);  // added under an inactive parent
    late->add_component<SphereCollider>();
    all.push_back(late);
    std::mt19937 rng(11);
    for (int step = 0; step < 300; ++step) {
        SceneObject* o = all[rng() % all.size()];
        switch (rng() % 3) {
            case 0: o->set_active(!o->active_self()); break;
            case 1: o->set_parent(rng() % 3 ? all[rng() % all.size()] : nullptr, rng() % 2); break;
            case 2: o->components()[0]->set_enabled(!o->components()[0]->enabled()); break;
        }
        for (SceneObject* x : all) {
            const Component& c = *x->components()[0];
            ASSERT_EQ(c.is_active_and_enabled(), c.enabled() && x->active_in_hierarchy())
                << "step " << step << " " << x->path();
        }
    }
}

// Every live component of the world, in tree order (roots of the scene, then kept ones).
void live_components(const SceneObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components()) out.push_back(c.get());
    for (const auto& ch : o.children()) live_components(*ch, out);
}

// The non-null entries of a world list, as a set to compare with.
std::set<Component*> members(const std::vector<Component*>& list) {
    std::set<Component*> out;
    for (Component* c : list)
        if (c) out.insert(c);
    return out;
}

// Tearing down many objects, at the end of a frame, at once and by unloading, keeps every
// list the world walks or searches equal to what is alive: the components, each type's
// index behind find_component, and the per-frame steps (only live probes step).
TEST(TypeIndex, TearingDownManyObjectsLeavesEveryIndexConsistent) {
    Probe::register_type(Registry::instance());
    journal().clear();
    TestWorld tw;
    std::string objects;
    const char* kinds[] = {R"({"type": "BoxCollider"})", R"({"type": "SphereCollider"})",
                           R"({"type": "Probe"})"};
    for (int i = 0; i < 600; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "O)" + std::to_string(i) +
                   R"(", "components": [)" + kinds[i % 3] +
                   R"(], "children": [{"name": "H", "components": [)" + kinds[(i + 1) % 3] + "]}]}";
    tw.load_text(R"({"objects": [)" + objects + "]}");
    tw.frames(1);
    ASSERT_NE(tw->find_component<BoxCollider>(), nullptr);  // the type lists exist from here on
    ASSERT_NE(tw->find_component<Probe>(), nullptr);
    auto is_box = [](const Component& c) { return dynamic_cast<const BoxCollider*>(&c) != nullptr; };
    std::mt19937 rng(3);
    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        std::vector<Component*> live;
        for (const auto& r : tw->active_scene()->roots()) live_components(*r, live);
        for (const auto& r : tw->persistent_scene().roots()) live_components(*r, live);
        EXPECT_EQ(members(tw->components()), std::set<Component*>(live.begin(), live.end()));
        std::set<Component*> boxes, probes;
        for (Component* c : live) {
            if (is_box(*c)) boxes.insert(c);
            if (dynamic_cast<Probe*>(c)) probes.insert(c);
        }
        EXPECT_EQ(members(tw->components_of(typeid(BoxCollider), is_box)), boxes);
        // Creation order survives: the first live box is the one made first.
        Component* first_box = nullptr;
        for (Component* c : tw->components())
            if (c && is_box(*c) && !first_box) first_box = c;
        EXPECT_EQ(tw->find_component<BoxCollider>(), static_cast<BoxCollider*>(first_box));
        journal().clear();
        tw.frames(1);
        EXPECT_EQ(journal().size(), probes.size()) << "one step per live probe";
    };
    for (int round = 0; round < 4; ++round) {
        // A third of what is left at the end of a frame, and a few at once.
        std::vector<SceneObject*> roots;
        for (const auto& r : tw->active_scene()->roots()) roots.push_back(r.get());
        std::shuffle(roots.begin(), roots.end(), rng);
        for (size_t i = 0; i < roots.size() / 3; ++i) tw->destroy(roots[i]);
        tw->destroy_now(roots.back());
        tw.frames(1);
        check("round " + std::to_string(round));
    }
    tw.load_text(R"({"objects": [{"name": "Solo", "components": [{"type": "Probe"}]}]})", "Other");
    tw.frames(1);
    check("after unloading");
    EXPECT_EQ(tw->find_component<BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace horda::test
