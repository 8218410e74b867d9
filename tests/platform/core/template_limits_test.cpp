// Templates placing templates: what one build may make, and how deep templates may sit
// inside one another. Past either limit the scene is refused with a short message, the
// current scene stays, and the load ends (the loading thread's navmesh reader included).
#include <gtest/gtest.h>

#include "platform/core/SceneBuilder.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/ScratchAssets.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Templates T0 .. T(links-1), each placing the next `fan` times (as children, or through a
// template field of a component); the last is one plain object with a box the navmesh takes.
void write_chain(const ScratchAssets& assets, const std::string& prefix, int links, int fan,
                 bool through_field) {
    for (int i = 0; i < links; ++i) {
        const std::string name = prefix + std::to_string(i);
        const std::string next = prefix + std::to_string(i + 1);
        std::string entry = R"({"name": ")" + name +
                            R"(", "components": [{"type": "BoxCollider"}, {"type": "NavMeshStatic"})";
        if (i + 1 < links && through_field) entry += R"(, {"type": "Probe", "spawn": ")" + next + R"("})";
        entry += "]";
        if (i + 1 < links && !through_field) {
            entry += R"(, "children": [)";
            for (int k = 0; k < fan; ++k)
                entry += std::string(k ? ", " : "") + R"({"name": "K)" + std::to_string(k) +
                         R"(", "prefab": ")" + next + R"("})";
            entry += "]";
        }
        assets.write("prefabs/" + name + ".json", entry + "}");
    }
}

class TemplateLimits : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        assets.search_first(tw.world());
        tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    }
    TestWorld tw;
    ScratchAssets assets;
};

TEST_F(TemplateLimits, ScenesPastTheLimitsAreRefusedShortlyAndOthersLoad) {
    const std::string depth = std::to_string(kMaxTemplateDepth);
    const std::string objects = std::to_string(kMaxBuiltObjects);
    const struct {
        const char* name;
        int links, fan;
        bool through_field;
        const char* message;  // "" when the scene loads
    } cases[] = {
        // 2^31 objects from 31 small files.
        {"doubling", 31, 2, false, "objects built (templates D0 -> "},
        // 10^7 objects: ten of ten of ten ...
        {"tenfold", 8, 10, false, "objects built (templates D0 -> "},
        // Thousands of distinct templates, each placed once inside the one before.
        {"long chain of placements", 8000, 1, false, "templates placed inside one another more than"},
        {"long chain of template fields", 5000, 1, true, "templates placed inside one another more than"},
        // At the limits: as deep as allowed, and wide.
        {"as deep as allowed", static_cast<int>(kMaxTemplateDepth), 1, false, ""},
        {"wide", 4, 12, false, ""},  // 12^3 + ... = 1885 objects
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = "D" + std::to_string(n++) + "_";
        write_chain(assets, prefix, c.links, c.fan, c.through_field);
        const std::string scene = R"({"objects": [{"name": "A", "prefab": ")" + prefix + R"(0"}]})";
        for (const bool async : {false, true}) {
            SCOPED_TRACE(async ? "asynchronous" : "at once");
            tw->prefabs().clear();
            std::string error;
            if (async) {
                assets.write("scenes/Limits.json", scene);
                SceneLoadHandle op = tw->load_scene_async("Limits");
                tw.frames(2);
                ASSERT_TRUE(op->done);
                error = op->error;
            } else {
                try {
                    tw.load_text(scene, "Limits");
                } catch (const LoadError& e) {
                    error = e.what();
                }
            }
            if (!*c.message) {
                EXPECT_EQ(error, "");
                EXPECT_EQ(tw->active_scene_name(), "Limits");
                EXPECT_NE(tw.find("/A"), nullptr);
                tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
                continue;
            }
            std::string wanted = c.message;
            const size_t at = wanted.find("D0");
            if (at != std::string::npos) wanted.replace(at, 2, prefix + "0");
            EXPECT_NE(error.find(wanted), std::string::npos) << error;
            // Short: the chain's start, its depth and its last links, not every link.
            EXPECT_LT(error.size(), 600u) << error;
            EXPECT_NE(error.find("Limits.json: object /A: key 'prefab'"), std::string::npos) << error;
            EXPECT_NE(error.find(prefix + "0 -> "), std::string::npos) << error;
            if (c.fan == 1) {
                EXPECT_NE(error.find(depth + " deep ("), std::string::npos) << error;
                EXPECT_NE(error.find(std::to_string(kMaxTemplateDepth + 1) + " deep, from"),
                          std::string::npos)
                    << error;
                EXPECT_NE(error.find(prefix + std::to_string(kMaxTemplateDepth - 1) + " -> " + prefix +
                                     std::to_string(kMaxTemplateDepth)),
                          std::string::npos)
                    << error;
            } else {
                EXPECT_NE(error.find("more than " + objects + " objects built"), std::string::npos) << error;
            }
            EXPECT_EQ(tw->active_scene_name(), "Old");
            EXPECT_NE(tw.find("/Old"), nullptr);
        }
    }
}

}  // namespace
}  // namespace horda::test
