// The props draw models that fill the colliders the game plays with: each whole prop and
// each piece of a broken one, against the collider of its object (or of the prop's own
// object), in that collider's axes. A model drawn off its collider (a wrong size, origin
// or turn) would show a crate where bullets pass or a piece floating beside its body.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ModelRenderer.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

struct Box {
    Vec3 lo{1e9f}, hi{-1e9f};
};

// The first solid collider of `o` as a box in its own axes.
bool collider_box(const SceneObject& o, Box& out) {
    for (const auto& c : o.components()) {
        if (auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && !box->is_trigger) {
            out = {box->center - box->size / 2.0f, box->center + box->size / 2.0f};
            return true;
        }
        if (auto* cap = dynamic_cast<const CapsuleCollider*>(c.get()); cap && !cap->is_trigger) {
            const Vec3 half(cap->radius, cap->height / 2, cap->radius);  // standing (direction Y)
            out = {cap->center - half, cap->center + half};
            return true;
        }
    }
    return false;
}

TEST(PropModels, EachModelFillsTheColliderItStandsFor) {
    const struct {
        const char* prefab;
        const char* drawn;     // the object with the model, "" for the prop's own
        const char* collided;  // the object with the collider, "" for the prop's own
    } cases[] = {
        {"Nivel1Barril", "", ""},
        {"Nivel1Barril", "Frente", "Frente"},
        {"Nivel1Barril", "Izquierda", "Izquierda"},
        {"Nivel1Barril", "Tapa", "Tapa"},
        {"Nivel1Caja", "Malla", ""},
        {"Nivel1Caja", "Frente", "Frente"},
        {"Nivel1Caja", "Derecha", "Derecha"},
        {"Nivel1Caja", "Tapa", "Tapa"},
        {"Nivel1Barrera", "Malla", ""},
        {"Nivel1Barrera", "Bloque1", "Bloque1"},
        {"Nivel1Barrera", "Franja2", "Franja2"},
        {"Nivel1Puerta", "Hoja", ""},
        {"MuroModular", "Liso", "Liso"},
        {"MuroModular", "Ventana", "Ventana"},
        // (the broken wall's fallen slab and rubble lie above and beside its collider)
    };
    constexpr float kOverhang = 0.1f;  // a lid's rim, a knob, a batten may stand out this far
    constexpr float kFill = 0.85f;     // and the model spans at least this share of each side
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " " + c.drawn);
        TestWorld tw;
        tw.load_text(std::string(R"({"objects": [{"name": "P", "prefab": ")") + c.prefab +
                     R"(", "position": [3, 0, -2], "rotation": [0, 30, 0]}]})");
        const std::string base = "/P";
        SceneObject* drawn = tw.find(*c.drawn ? base + "/" + c.drawn : base);
        SceneObject* collided = tw.find(*c.collided ? base + "/" + c.collided : base);
        ASSERT_TRUE(drawn && collided);
        auto* renderer = drawn->get_component<ModelRenderer>();
        ASSERT_NE(renderer, nullptr);
        const Model* model = renderer->model.model.get();
        ASSERT_NE(model, nullptr);
        Box want;
        ASSERT_TRUE(collider_box(*collided, want));
        Box got;
        const Mat4 to_collider = collided->world_to_local() * drawn->local_to_world();
        const std::vector<Mat4>& joints = renderer->joint_matrices();
        for (const ModelMesh& mesh : model->meshes)
            for (const ModelPrimitive& p : mesh.primitives)
                for (const Vec3& v : p.mesh->positions) {
                    const Vec3 at(to_collider * joints[static_cast<size_t>(mesh.node)] * Vec4(v, 1));
                    got.lo = glm::min(got.lo, at);
                    got.hi = glm::max(got.hi, at);
                }
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("axis " + std::to_string(k));
            EXPECT_GE(got.lo[k], want.lo[k] - kOverhang);
            EXPECT_LE(got.hi[k], want.hi[k] + kOverhang);
            EXPECT_GE(got.hi[k] - got.lo[k], kFill * (want.hi[k] - want.lo[k]));
        }
        EXPECT_EQ(tw.errors().find("model"), std::string::npos) << tw.errors();  // (no floor: no navmesh)
    }
}

}  // namespace
}  // namespace horda::test
