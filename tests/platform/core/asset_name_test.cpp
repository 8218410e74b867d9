// Asset names from level data go through one check before any file is looked up: scenes,
// templates, sounds, animations and the asset folders' own lookup refuse the same names.
#include <gtest/gtest.h>

#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/AssetName.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

struct NameCase {
    const char* name;
    bool plain;  // valid as a single file name
    bool path;   // valid with folders
};

TEST(AssetName, PlainNamesAndFolderPathsStayInsideTheAssetFolders) {
    const std::string too_long(129, 'a');
    const NameCase cases[] = {
        {"Zombie1", true, true},
        {"arms@ak47 (copia).v2", true, true},
        {"ui/hud/mira.png", false, true},
        {"", false, false},
        {".", false, false},
        {"..", false, false},
        {"../scenes/Nivel1", false, false},
        {"ui/../../secret", false, false},
        {"ui//mira.png", false, false},
        {"ui/", false, false},
        {"/etc/passwd", false, false},
        {"ui\\hud", false, false},
        {"a..b", false, false},
        {"nivel\n1", false, false},
        {"caf\xc3\xa9", false, false},
        {too_long.c_str(), false, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string("name '") + c.name + "'");
        EXPECT_EQ(valid_asset_name(c.name), c.plain);
        EXPECT_EQ(valid_asset_name(c.name, true), c.path);
    }
}

TEST(AssetName, EveryLookupRefusesANameThatLeavesTheAssetFolders) {
    TestWorld tw;
    for (const char* name : {"../scenes/MainMenu", "/etc/passwd", "scenes/../scenes/MainMenu"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tw->assets().resolve(name), "");
        EXPECT_EQ(AudioClip::asset_path(name), "");
        EXPECT_EQ(AnimationLibrary::asset_path(name), "");
        EXPECT_THROW(tw->prefabs().get(name), LoadError);
        EXPECT_THROW(tw.load(name), LoadError);
    }
    EXPECT_NE(tw->assets().resolve("scenes/MainMenu.json"), "");
    EXPECT_EQ(AudioClip::asset_path("zombie_groan"), "sounds/zombie_groan");
}

}  // namespace
}  // namespace horda::test
