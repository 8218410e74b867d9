// Asynchronous loads without a loader thread (the web page's one thread): prepared on the
// main loop a step at a time over frames, the game running meanwhile, nothing of the new
// scene in sight until the switch, and the same scene (or the same refusal) as with a thread.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/ScratchAssets.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Every object of the active scene with its components and their fields as text.
void dump(const SceneObject& o, std::string& out) {
    out += o.path() + (o.active_self() ? "" : " (off)") + " " + o.tag() + "\n";
    for (const auto& c : o.components()) {
        const TypeInfo* t = c->type_info();
        out += "  " + (t ? t->name : std::string("?")) + (c->enabled() ? "" : " (off)");
        if (t)
            for (const auto& f : t->fields) out += " " + f.name + "=" + f.text(*c);
        out += "\n";
    }
    for (const auto& k : o.children()) dump(*k, out);
}

std::string dump(World& w) {
    std::string out = w.active_scene_name() + "\n";
    for (const auto& r : w.active_scene()->roots()) dump(*r, out);
    return out;
}

class SlicedLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        assets.search_first(tw.world());
        // Templates inside templates, a template named by a field, a model, a navmesh floor,
        // references across the scene's roots.
        assets.write("prefabs/Barril.json",
                     R"({"name": "Barril", "components": [{"type": "ModelRenderer", "model": "barrel"},
            {"type": "Probe", "label": "barril", "target": "Tapa"}], "children": [{"name": "Tapa"}]})");
        assets.write("prefabs/Pila.json", R"({"name": "Pila", "children": [{"name": "B1", "prefab": "Barril"},
            {"name": "B2", "prefab": "Barril", "position": [2, 0, 0], "override": {"Probe": {"count": 2}}}]})");
        assets.write("scenes/Nueva.json", R"({"settings": {"navigation": {"agentRadius": 0.4}},
            "objects": [
            {"name": "Suelo", "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshStatic"}]},
            {"name": "Pilas", "children": [{"name": "P1", "prefab": "Pila"}, {"name": "P2", "prefab": "Pila", "position": [0, 0, 5]}]},
            {"name": "Coche", "components": [{"type": "ModelRenderer", "model": "car"}]},
            {"name": "Mando", "components": [{"type": "Probe", "label": "mando", "spawn": "Barril", "partner": "/Pilas/P2/B2",
                "points": ["/Suelo", "/Coche"]}]}]})");
        tw.load_text(R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "label": "old"}]}]})",
                     "Old");
    }
    void threads_off() {
        tw->set_loader_threads(false);
        tw->app().deterministic_loads = false;  // as in a window or a web page
        tw->set_load_slice_ms(0);               // one step a frame
    }
    TestWorld tw;
    ScratchAssets assets;
};

TEST_F(SlicedLoad, RunsOverFramesWhileTheGameRunsAndBuildsWhatAThreadedLoadBuilds) {
    // With a thread, for reference.
    tw->set_loader_threads(true);
    SceneLoadHandle threaded = tw->load_scene_async("Nueva");
    tw.frames(2);
    ASSERT_TRUE(threaded->done && !threaded->failed) << threaded->error;
    const std::string expected = dump(tw.world());
    ASSERT_NE(expected.find("/Pilas/P2/B2 "), std::string::npos) << expected;
    const NavigationSystem* nav = tw->system<NavigationSystem>();
    ASSERT_TRUE(nav->navmesh() && nav->built_while_loading());

    tw.load_text(R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "label": "old"}]}]})",
                 "Old");
    tw->prefabs().clear();
    threads_off();
    journal().clear();
    SceneLoadHandle op = tw->load_scene_async("Nueva");
    int frames = 0;
    float last = 0;
    while (!op->done && frames < 500) {
        EXPECT_EQ(tw->active_scene_name(), "Old");
        EXPECT_EQ(tw.find("/Suelo"), nullptr);  // nothing of the new scene shows before the switch
        EXPECT_EQ(tw->find("Tapa"), nullptr);
        tw.frames(1);
        ++frames;
        EXPECT_GE(op->progress.load(), last);
        EXPECT_LE(op->progress.load(), 1.0f);
        last = op->progress;
    }
    ASSERT_TRUE(op->done && !op->failed) << op->error;
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_GT(frames, 10);
    // The old scene ran every frame of the load but the last (it went at that frame's end).
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "old.update"), frames);
    EXPECT_EQ(dump(tw.world()), expected);
    EXPECT_TRUE(nav->navmesh() && nav->built_while_loading());
}

// Refused at any step (parsing, settings, a template, a model, a reference): the same
// message as with a thread, logged once, the current scene kept, the next load fine.
TEST_F(SlicedLoad, RefusesWhatAThreadedLoadRefusesWithTheSameMessage) {
    const struct {
        const char* name;
        const char* scene;
        const char* tmpl;  // prefabs/Malo.json
    } cases[] = {
        {"syntax", R"({"objects": [{"name": "A",]})", nullptr},
        {"settings", R"({"settings": {"physics": {"gravity": "abajo"}}, "objects": []})", nullptr},
        {"template value", R"({"objects": [{"name": "A"}, {"name": "B", "prefab": "Malo"}]})",
         R"({"name": "T", "components": [{"type": "Probe", "speed": "rapido"}]})"},
        {"template syntax in a field",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "Malo"}]}]})",
         R"({"name": "T", ]})"},
        {"missing model",
         R"({"objects": [{"name": "A", "components": [{"type": "ModelRenderer", "model": "no_hay"}]}]})",
         nullptr},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/Nada"}]}]})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write("scenes/Mala.json", c.scene);
        if (c.tmpl) assets.write("prefabs/Malo.json", c.tmpl);
        std::string messages[2];
        for (const bool threads : {true, false}) {
            SCOPED_TRACE(threads ? "threaded" : "in slices");
            tw->prefabs().clear();
            if (threads) {
                tw->set_loader_threads(true);
                tw->app().deterministic_loads = true;
            } else {
                threads_off();
            }
            const size_t errors_before = tw.error_count();
            SceneLoadHandle op = tw->load_scene_async("Mala");
            for (int i = 0; i < 200 && !op->done; ++i) tw.frames(1);
            ASSERT_TRUE(op->done);
            EXPECT_TRUE(op->failed);
            messages[threads ? 0 : 1] = op->error;
            EXPECT_EQ(tw->last_load_error(), op->error);
            EXPECT_FALSE(tw->load_pending());
            EXPECT_EQ(tw->active_scene_name(), "Old");
            EXPECT_NE(tw.find("/Old"), nullptr);
            EXPECT_EQ(tw.error_count(), errors_before + 1) << tw.errors();
        }
        EXPECT_FALSE(messages[0].empty());
        EXPECT_EQ(messages[1], messages[0]);

        SceneLoadHandle good = tw->load_scene_async("Nueva");
        for (int i = 0; i < 500 && !good->done; ++i) tw.frames(1);
        EXPECT_TRUE(good->done && !good->failed) << good->error;
        tw.load_text(R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "label": "old"}]}]})",
                     "Old");
    }
}

// A later request replaces a load in slices; what it had built is dropped unseen.
TEST_F(SlicedLoad, ALaterRequestReplacesIt) {
    threads_off();
    SceneLoadHandle first = tw->load_scene_async("Nueva");
    tw.frames(12);
    ASSERT_FALSE(first->done);
    assets.write("scenes/Otra.json", R"({"objects": [{"name": "Otro"}]})");
    SceneLoadHandle second = tw->load_scene_async("Otra");
    for (int i = 0; i < 200 && !second->done; ++i) tw.frames(1);
    EXPECT_TRUE(second->done && !second->failed) << second->error;
    EXPECT_EQ(tw->active_scene_name(), "Otra");
    EXPECT_EQ(tw->find("Tapa"), nullptr);
    EXPECT_EQ(tw.errors(), "");
}

// A scene the gate holds (the web page: its files not there yet) waits, untouched, while the
// current one plays on and its progress shows what has arrived, then loads once the files
// are there: with a thread and without, and a request to load at the frame's end too. Each case's template is
// written only when the gate opens (each its own: the template library keeps what it read).
TEST_F(SlicedLoad, AHeldSceneWaitsForItsFilesThenLoads) {
    std::string held;
    tw->set_scene_gate([&](const std::string& scene, float& arrived) {
        arrived = 0.5f;
        return scene != held;
    });
    enum class How { Thread, Slices, Request };
    for (const How how : {How::Thread, How::Slices, How::Request}) {
        const std::string n = std::to_string(static_cast<int>(how));
        SCOPED_TRACE("case " + n);
        if (how == How::Thread) tw->set_loader_threads(true);
        else threads_off();
        assets.write("scenes/Tarde" + n + ".json",
                     R"({"objects": [{"name": "Llegada", "prefab": "Llega)" + n + R"("}]})");
        held = "Tarde" + n;
        SceneLoadHandle op;
        if (how == How::Request) tw->request_load(held);
        else op = tw->load_scene_async(held);
        tw.frames(30);
        if (op) {
            EXPECT_FALSE(op->done);
            EXPECT_FLOAT_EQ(op->progress.load(), 0.5f * World::kHeldLoadShare);
        }
        EXPECT_TRUE(tw->load_pending());
        EXPECT_EQ(tw->active_scene_name(), "Old");
        EXPECT_NE(tw.find("/Old"), nullptr);
        assets.write("prefabs/Llega" + n + ".json", R"({"name": "Llega", "children": [{"name": "Dentro"}]})");
        held.clear();
        for (int i = 0; i < 200 && tw->load_pending(); ++i) tw.frames(1);
        if (op) {
            EXPECT_TRUE(op->done && !op->failed) << op->error;
        }
        EXPECT_EQ(tw->active_scene_name(), "Tarde" + n);
        EXPECT_NE(tw.find("/Llegada/Dentro"), nullptr);
        EXPECT_EQ(tw.errors(), "");
        tw.load_text(R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "label": "old"}]}]})",
                     "Old");
    }
}

}  // namespace
}  // namespace horda::test
