// The six shipped zombie templates on a real navmesh: what the zombie logic needs,
// head shots through the head zone, and a chase around a wall to the player.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/combat/Vida.h"
#include "game/zombies/EnemigosGenerador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/WorldText.h"
#include "tests/game/zombies/ZombieLevel.h"

namespace horda::test {
namespace {

// Prefab names, used both to look up the template and to check the clone's name. The spawner test
// below spells the same six out in its level text, so a change here has to be made there as well.
const char* const kTemplates[] = {"Zombie1", "Zombie2", "Zombie3", "Zombie4", "Zombie5", "Zombie6"};

// Gives these tests a suite name of their own; the world and the reset of the static player and
// data references after each test come from ZombieLevel.
class Templates : public ZombieLevel {};

TEST_F(Templates, EachCarriesWhatTheZombieLogicNeedsAndLandsOnTheNavmesh) {
    tw.load_text(level(floor_entry() + "," + player_entry(Vec3(0, 1, 12)) + "," + score_and_overlay()));
    // A set keeps one copy of equal tuples, so six entries mean that no two templates agree in all
    // three values; two may still share one or two of them.
    std::set<std::tuple<float, float, float>> kinds;  // size, speed, health
    std::set<std::string> models;
    float x = -10;
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        // Spawned 0.4 above the floor on purpose: the height check below allows only 0.25, so a
        // zombie left where it was created fails it. The x positions run from -10 to 10 in steps
        // of 4, inside the floor's edges at -15 and 15.
        const Vec3 spawn(x, 0.4f, -8);
        x += 4;
        SceneObject* z = tw->instantiate(tw->prefabs().get(name), spawn, quat_identity());
        tw.frames(1);
        EXPECT_EQ(z->name(), std::string(name) + "(Clone)");
        EXPECT_TRUE(z->compare_tag("Enemigo"));
        auto* logica = z->get_component<LogicaEnemigos>();
        ASSERT_NE(logica, nullptr);
        EXPECT_FALSE(logica->inert()) << tw.errors();
        // An ASSERT, because the lines below dereference these partners and a missing one would
        // crash the test instead of failing it.
        ASSERT_TRUE(logica->agente && logica->vida && logica->animator && logica->collider &&
                    logica->SonidoZombie);
        EXPECT_TRUE(logica->sonidoAtake && logica->SonidoDeath);
        EXPECT_TRUE(logica->SonidoZombie->clip) << "a zombie sound of its own";
        EXPECT_TRUE(logica->agente->on_navmesh());
        EXPECT_NEAR(z->position().y, 0, 0.25f);
        EXPECT_NEAR(z->position().x, spawn.x, 0.3f);
        EXPECT_EQ(logica->animator->current_state(), "Walk");
        EXPECT_FALSE(logica->animator->get_bool("Atacar"));
        EXPECT_FALSE(logica->animator->get_bool("correr"));
        auto* model = z->get_component_in_children<ModelRenderer>(true);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->model.model) << "a skinned model of its own";
        models.insert(model->model.name);
        kinds.emplace(z->local_scale().y, logica->agente->speed, logica->vida->valor);
    }
    EXPECT_EQ(kinds.size(), 6u) << "the six differ in size, speed and health";
    EXPECT_EQ(models.size(), 6u) << "and in their models";
    EXPECT_EQ(tw.errors().find("[Animator]"), std::string::npos) << tw.errors();
}

TEST_F(Templates, ShotsAtTheHeadTakeAHundredAndShotsAtTheBodyTheirDamage) {
    tw.load_text(level(floor_entry() + "," + player_entry(Vec3(0, 1, 12)) + "," + score_and_overlay()));
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        // One zombie at a time stands at the origin, so the rays below can meet only the template
        // under test.
        SceneObject* z = tw->instantiate(tw->prefabs().get(name), Vec3(0, 0, 0), quat_identity());
        tw.frames(2);
        Vida& body = *z->get_component<Vida>();
        SceneObject* head = z->find_descendant_path("Body/Cabeza");
        ASSERT_NE(head, nullptr);
        auto* zone = head->get_component<Vida>();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->padreRef.get(), &body);
        EXPECT_EQ(zone->multiplicadorDanio, 2);
        EXPECT_TRUE(head->compare_tag("Enemigo"));

        // What a weapon's ray meets, from 10 units in front: the head at head height,
        // the zombie itself at chest height.
        PhysicsWorld& physics = *tw->system<PhysicsWorld>();
        // The ray starts at z = 10 and runs towards -Z, so the player at z = 12 is behind its
        // start and can't be met first.
        const Vec3 from(0, head->position().y, 10);
        const auto at_head = physics.raycast(from, Vec3(0, 0, -1));
        ASSERT_TRUE(at_head && at_head->object);
        EXPECT_EQ(at_head->object, head);
        // The chest is taken as a share of the head's height because the templates differ in size:
        // a head at 1.6 puts this ray at 1.04.
        const auto at_chest = physics.raycast(Vec3(0, head->position().y * 0.65f, 10), Vec3(0, 0, -1));
        ASSERT_TRUE(at_chest && at_chest->object);
        EXPECT_EQ(at_chest->object, z);

        // Read before the hit, since each template has its own health.
        const float before = body.valor;
        // The damage goes to the head zone's own Vida, and the body's health is what must drop.
        // The loss expected is a flat 100, not 20 times the zone's multiplier of 2, and it stops
        // at zero: a body with 60 left ends at 0, not -40.
        at_head->object->get_component<Vida>()->RecibirDanio(20);
        EXPECT_EQ(body.valor, std::max(0.0f, before - 100));
        // Floating texts: "HEAD SHOT" from the head, the health left from the body.
        SceneObject* head_text = head->find_child("ZombieTextoCabeza(Clone)");
        // The two texts hang from different parents: the head shot's from the head zone, the
        // health's from the zombie's root.
        SceneObject* body_text = z->find_child("ZombieTextoFlotante(Clone)");
        ASSERT_TRUE(head_text && body_text);
        EXPECT_EQ(head_text->get_component<WorldText>()->text, "HEAD SHOT");
        EXPECT_EQ(body_text->get_component<WorldText>()->text, format_float(body.valor));
        // Both float above the zombie's highest point, so its own body never hides them,
        // the head shot's above the health, clear of it.
        tw.frames(1);  // the texts take their lift before their first frame
        // Starts below any vertex, so the first one replaces it. Both kinds of renderer are
        // searched, and each vertex is taken to world space through its object's transform, which
        // brings in the template's scale.
        float top = -1e9f;
        for (MeshRenderer* m : z->get_components_in_children<MeshRenderer>())
            if (const MeshData* mesh = m->mesh_data())
                for (const Vec3& p : mesh->positions) top = std::max(top, m->object().transform_point(p).y);
        for (ModelRenderer* m : z->get_components_in_children<ModelRenderer>())
            for (const ModelMesh& mesh : m->model.model->meshes)
                for (const ModelPrimitive& prim : mesh.primitives)
                    for (const Vec3& p : prim.mesh->positions)
                        top = std::max(top, m->object().transform_point(p).y);
        // Guards the two checks after it: had the loops found no vertex, `top` would still be -1e9
        // and a text at any height would pass as above it.
        EXPECT_GT(top, z->position().y + 1) << "the model's top counted";
        const float size = body_text->get_component<WorldText>()->size;
        // Half the text's size is taken off its position to get its lower edge, and the head text
        // must then sit more than a whole size above the health. With a top of 1.8 and a size of
        // 0.3, the health must be above 1.95 and the head shot more than 0.3 above that.
        EXPECT_GT(body_text->position().y - size / 2, top);
        EXPECT_GT(head_text->position().y - size, body_text->position().y);
        // Removed before the next template is created at the same spot, or the next rays could
        // meet this one.
        tw->destroy_now(z);
        tw.frames(1);
    }
}

// The chase: a shipped template walks around a wall to the player, on the real
// crowd agent, and attacks him once every attack period.
TEST_F(Templates, ZombieWalksAroundAWallToThePlayerAndAttacksEveryPeriod) {
    // The box covers x from -6 to 6, z from -0.5 to 0.5 and y from 0 to 3. Zombie and player both
    // start at x = 0 on opposite sides, so the straight line is blocked, while the 30-unit floor
    // leaves 9 units free past each end.
    const std::string wall = R"({"name": "Muro", "position": [0,1.5,0],
        "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [12,3,1]}]})";
    // With 1000 health the player can take the four hits counted below, and the exact total at the
    // end can be checked.
    tw.load_text(level(floor_entry() + "," + wall + "," + player_entry(Vec3(0, 1, 6), 1000) + "," +
                       score_and_overlay() +
                       R"(, {"name": "Z", "prefab": "Zombie1", "position": [0, 0, -6]})"));
    LogicaEnemigos& z = zombie();
    SceneObject& obj = z.object();
    bool went_round = false;
    std::vector<double> hits;
    float last = player_health();
    // Ends at the fourth hit or after 40 seconds of game time, so a zombie that gets stuck fails
    // the count below instead of looping for ever.
    while (tw->time().time() < 40 && hits.size() < 4) {
        tw.frames(1);
        const Vec3 p = obj.position();
        EXPECT_FALSE(std::abs(p.x) < 6 && std::abs(p.z) < 0.5f) << "inside the wall at " << p.x << "," << p.z;
        // Once true it stays true: the zombie has to have been past an end of the wall in at least
        // one frame.
        went_round |= std::abs(p.x) >= 6;
        // A hit is seen as a drop in health between two frames, so its time is known only to the
        // frame.
        if (player_health() < last) {
            hits.push_back(tw->time().time());
            last = player_health();
        }
    }
    ASSERT_EQ(hits.size(), 4u) << "zombie at " << obj.position().x << "," << obj.position().z;
    EXPECT_TRUE(went_round);
    EXPECT_LE(glm::distance(obj.position(), tw.find("/Player3")->position()), 2.5f);
    // Four hits give three gaps. The window runs from 1.5 to 1.5 + dt, because an attack can only
    // land on a frame and so comes up to one frame after the period ends: at 30 frames a second,
    // 1.5 to about 1.533 s.
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - hits[i - 1], 1.5 + tw.dt() / 2, tw.dt() / 2 + 1e-6);
    EXPECT_EQ(player_health(), 1000 - 4 * z.danio);
}

TEST_F(Templates, SpawnerWithTheSixTemplatesPutsZombiesOnTheNavmesh) {
    tw.load_text(level(floor_entry() + "," + player_entry(Vec3(0, 1, 12)) + "," + score_and_overlay() + R"(,
        {"name": "Datos", "components": [{"type": "Datos", "Cantidad": 3}]},
        {"name": "Generador", "components": [{"type": "EnemigosGenerador",
           "zombies": ["Zombie1", "Zombie2", "Zombie3", "Zombie4", "Zombie5", "Zombie6"]}],
         "children": [{"name": "A", "position": [-8, 1, -8]}, {"name": "B", "position": [0, 1, -8]},
                      {"name": "C", "position": [8, 1, -8], "rotation": [0, 90, 0]}]})"));
    tw.frames(1);
    const auto zombies = tw->find_all_with_tag("Enemigo");
    std::vector<SceneObject*> roots;
    // The templates' head zones carry the "Enemigo" tag too, so the tag alone would count a zombie
    // more than once; only the root has the zombie logic.
    for (SceneObject* o : zombies)
        if (o->get_component<LogicaEnemigos>()) roots.push_back(o);
    ASSERT_EQ(roots.size(), 3u);
    // The x of the spawn points A, B and C. Comparing by index also relies on the zombies being
    // found in that order.
    const float xs[] = {-8, 0, 8};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(roots[i]->get_component<NavAgent>()->on_navmesh());
        EXPECT_NEAR(roots[i]->position().x, xs[i], 0.3f);
        EXPECT_NEAR(roots[i]->position().y, 0, 0.25f);
    }
    EXPECT_EQ(tw.get<EnemigosGenerador>("/Generador")->Total, 12);
    EXPECT_EQ(tw.errors().find("LogicaEnemigos"), std::string::npos) << tw.errors();
}

// A shipped template that reaches the player stops within its agent's stopping distance;
// a player then beside or behind it is turned to and attacked, standing still.
TEST_F(Templates, AStoppedZombieTurnsToAPlayerBesideOrBehindItAndAttacks) {
    struct Case {
        Vec3 player;  // the zombie stands at the origin facing +Z
        const char* what;
    };
    // Each player stands about 1 unit away on the ground, so only the turn differs: 90, 180 and
    // 135 degrees, which take 0.75, 1.5 and 1.125 s at 120 degrees a second.
    const Case cases[] = {{{1.0f, 1, 0}, "beside it"},
                          {{0, 1, -1.0f}, "behind it"},
                          {{-0.7f, 1, -0.7f}, "behind, to the left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so the clock starts again and no earlier zombie or player is
        // left in it.
        TestWorld t;
        t.load_text(level(floor_entry() + "," + player_entry(c.player, 1000) + "," + score_and_overlay() +
                          R"(, {"name": "Z", "prefab": "Zombie1", "position": [0, 0, 0]})"));
        const SceneObject& z = *t.find("/Z");
        const Vec3 start = z.position();
        // Negative means no hit yet; it also ends the loop below as soon as a time is stored.
        double first_hit = -1;
        while (t->time().time() < 5 && first_hit < 0) {
            t.frames(1);
            if (t.get<Vida>("/Player3")->valor < 1000) first_hit = t->time().time();
        }
        EXPECT_GT(first_hit, 0) << "never attacked; forward " << z.forward().x << "," << z.forward().z;
        // 180 degrees at 120 degrees a second: well within 2 s.
        EXPECT_LT(first_hit, 2.0);
        EXPECT_LT(glm::distance(z.position(), start), 0.3f) << "it turned on the spot";
        // The static player reference outlives `t`, and the fixture's TearDown runs only after the
        // last case, so it is cleared here before the next world loads its own player.
        LogicaJugador::controlPlayer.reset();
    }
}

}  // namespace
}  // namespace horda::test
