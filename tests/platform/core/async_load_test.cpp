// Asynchronous scene loads that fail, and what the loading thread may touch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchAssets.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Notes the thread each instance was constructed on.
class ThreadNote : public Component {
public:
    ThreadNote() {
        std::lock_guard lock(mutex());
        threads().push_back(std::this_thread::get_id());
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::thread::id>& threads() {
        static std::vector<std::thread::id> t;
        return t;
    }
    static void register_type(Registry& r) { r.component<ThreadNote>("ThreadNote"); }
};

class AsyncLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        ThreadNote::register_type(Registry::instance());
        assets.search_first(tw.world());
        assets.write("scenes/Good.json", R"({"objects": [{"name": "Fine"}]})");
        tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    }
    TestWorld tw;
    ScratchAssets assets;
};

// Refused while parsing on the loading thread or while building on the main loop, in
// the scene itself or in a template it places: reported once, the request cleared, the
// current scene kept, and the next load goes through.
TEST_F(AsyncLoad, ARefusedSceneIsReportedOnceAndTheNextLoadWorks) {
    const struct {
        const char* name;
        const char* scene;
        const char* tmpl;  // prefabs/Bad.json, when the case needs one
        const char* message;
    } cases[] = {
        {"number too large", R"({"objects": [{"name": "A", "position": [0, 1e999, 0]}]})", nullptr,
         "object /A: key 'position[1]': malformed JSON"},
        {"syntax", R"({"objects": [{"name": "A",]})", nullptr,
         "Bad.json: object /A: key 'name': malformed JSON"},
        {"null template", R"({"objects": [{"name": "A", "prefab": null}]})", nullptr,
         "object /A: key 'prefab': expected a template name"},
        {"template with a number too large", R"({"objects": [{"name": "A", "prefab": "Bad"}]})",
         R"({"name": "T", "components": [{"type": "Probe", "speed": -1e999}]})",
         "Bad.json: object /T: key 'components[0].speed': malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write("scenes/Bad.json", c.scene);
        if (c.tmpl) assets.write("prefabs/Bad.json", c.tmpl);
        tw->prefabs().clear();
        const size_t before = tw.error_count();
        SceneLoadHandle op = tw->load_scene_async("Bad");
        ASSERT_NO_THROW(tw.frames(3));
        EXPECT_TRUE(op->done);
        EXPECT_TRUE(op->failed);
        EXPECT_NE(op->error.find(c.message), std::string::npos) << op->error;
        EXPECT_FALSE(tw->load_pending());
        EXPECT_EQ(tw->active_scene_name(), "Old");
        EXPECT_NE(tw.find("/Old"), nullptr);
        EXPECT_EQ(tw.error_count(), before + 1) << tw.errors();
        ASSERT_NO_THROW(tw.frames(3));
        EXPECT_EQ(tw.error_count(), before + 1);

        SceneLoadHandle good = tw->load_scene_async("Good");
        tw.frames(2);
        EXPECT_TRUE(good->done && !good->failed) << good->error;
        EXPECT_EQ(tw->active_scene_name(), "Good");
        tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    }
}

// Files a scene names (here an animation controller) are read by the same rules: a
// number too large for a double refuses the scene, naming that file and the key.
TEST_F(AsyncLoad, AFileTheSceneNamesWithANumberTooLargeRefusesIt) {
    assets.write("animations/Enorme.json",
                 R"({"states": [{"name": "Idle", "clip": {"loop": true, "length": 1e999}}]})");
    try {
        tw.load_text(
            R"({"objects": [{"name": "A", "components": [{"type": "Animator", "controller": "Enorme"}]}]})",
            "ConAnimacion");
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("object /A: key 'controller'"), std::string::npos) << what;
        EXPECT_NE(what.find("Enorme.json: malformed JSON"), std::string::npos) << what;
    }
    EXPECT_EQ(tw->active_scene_name(), "Old");
}

// The loading thread reads the scene's templates (for the navmesh) but builds nothing:
// every object and component comes to life on the main thread, when the scene switches.
TEST_F(AsyncLoad, NothingIsBuiltOnTheLoadingThread) {
    assets.write("prefabs/Noted.json", R"({"name": "Noted", "components": [{"type": "ThreadNote"},
        {"type": "BoxCollider", "size": [4, 1, 4]}, {"type": "NavMeshStatic"}],
        "children": [{"name": "Kid", "components": [{"type": "ThreadNote"}]}]})");
    assets.write("scenes/WithTemplates.json", R"({"objects": [{"name": "A", "prefab": "Noted"},
        {"name": "B", "prefab": "Noted", "position": [10, 0, 0]}]})");
    ThreadNote::threads().clear();
    SceneLoadHandle op = tw->load_scene_async("WithTemplates");
    tw.frames(2);
    ASSERT_TRUE(op->done && !op->failed) << op->error;
    ASSERT_NE(tw.find("/B/Kid"), nullptr);
    ASSERT_FALSE(ThreadNote::threads().empty());
    for (const auto& id : ThreadNote::threads()) EXPECT_EQ(id, std::this_thread::get_id());
}

// Whether the loader may use a thread is settled before one is asked for: off (the
// setting, or HORDA_LOADER_THREADS=0 for a new world), the scene is prepared on the main
// thread and still switches on the main loop; on, preparation runs elsewhere.
TEST_F(AsyncLoad, TheLoaderThreadSettingDecidesWherePreparationRuns) {
    const struct {
        const char* value;
        bool threads;
        bool complaint;
    } env_cases[] = {{"0", false, false}, {"1", true, false}, {"no", true, true}};
    for (const auto& c : env_cases) {
        SCOPED_TRACE(c.value);
        std::optional<World> w;  // a world of its own; the test's world is current again at its next frame
        {
            const ScopedEnv threads{"HORDA_LOADER_THREADS", c.value};
            w.emplace();
        }
        EXPECT_EQ(w->loader_threads(), c.threads);
        bool complained = false;
        for (const auto& l : w->log().lines())
            complained |= l.find("HORDA_LOADER_THREADS is 'no', not 0 or 1") != std::string::npos;
        EXPECT_EQ(complained, c.complaint);
    }

    std::thread::id prepared_on;
    tw->add_preparer(ScenePreparer{"thread", [&prepared_on](const Json&) -> std::any {
                                       prepared_on = std::this_thread::get_id();
                                       return {};
                                   }});
    for (const bool threads : {false, true}) {
        SCOPED_TRACE(threads ? "threads on" : "threads off");
        tw->set_loader_threads(threads);
        EXPECT_EQ(tw->loader_threads(), threads);
        prepared_on = {};
        SceneLoadHandle op = tw->load_scene_async("Good");
        tw.frames(2);
        ASSERT_TRUE(op->done && !op->failed) << op->error;
        EXPECT_EQ(tw->active_scene_name(), "Good");
        EXPECT_EQ(prepared_on == std::this_thread::get_id(), !threads);
        tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    }
}

}  // namespace
}  // namespace horda::test
