// Wall styles: which assets a style switches on, empty styles, indices past the end or
// repeated, the lock, the names list, the nested style records in level data, and the
// editor box.
#include "game/props/WallSelector.h"

#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Four assets; their starting states come from `active`.
std::string wall_scene(const std::string& selector, const bool active[4], const std::string& extra = "") {
    // The selector and extra texts are pasted in unchecked, so a test can pass malformed records,
    // and extra must begin with its own comma. Index i in the assets list is child Ai.
    std::string s =
        R"({"objects": [{"name": "Muro", "position": [2, 0, 3], "rotation": [0, 90, 0], "components": [
      {"type": "WallSelector", "assets": ["/Muro/A0", "/Muro/A1", "/Muro/A2", "/Muro/A3"], "selector": )" +
        selector + extra + R"(}],
     "children": [)";
    for (int i = 0; i < 4; ++i) {
        if (i) s += ", ";
        s += R"({"name": "A)" + std::to_string(i) + R"(", "active": )" + (active[i] ? "true" : "false") + "}";
    }
    return s + "]}]}";
}

std::vector<bool> states(TestWorld& tw) {
    std::vector<bool> out;
    // Reads the object's own flag, the one written in the level data, not whether its parents are
    // active as well.
    for (int i = 0; i < 4; ++i) out.push_back(tw.find("/Muro/A" + std::to_string(i))->active_self());
    return out;
}

TEST(WallSelector, AStyleSwitchesOnExactlyTheAssetsItLists) {
    const char* styles = R"([{"includeAssets": [1, 3], "selectionName": "A"},
                             {"includeAssets": [], "selectionName": "Vacio"},
                             {"includeAssets": [0, 2], "selectionName": "C"},
                             {"includeAssets": [2, 7, 2, -1], "selectionName": "Raro"}])";
    // Style 2 is applied from all three starting patterns and must end the same, which shows that
    // it switches unlisted assets off as well as listed ones on.
    const bool all_on[4] = {true, true, true, true}, all_off[4] = {false, false, false, false},
               mixed[4] = {false, true, false, true};
    const struct {
        int style;
        const bool* before;
        std::vector<bool> after;
    } cases[] = {
        {2, all_on, {true, false, true, false}},   {2, all_off, {true, false, true, false}},
        {2, mixed, {true, false, true, false}},    {1, all_on, {false, false, false, false}},
        {3, all_off, {false, false, true, false}},  // past the end ignored, repeated as once
        {0, all_on, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        // A fresh world for each case keeps the flags left by one style from becoming the start of
        // the next.
        TestWorld tw;
        tw.load_text(wall_scene(styles, c.before));
        WallSelector& wall = *tw.get<WallSelector>("/Muro");
        wall.selectedStyle = c.style;
        // The style is chosen by writing the field, and this call applies it to the assets.
        wall.UpdateStyle();
        EXPECT_EQ(states(tw), c.after) << "style " << c.style;
    }
}

TEST(WallSelector, ALockedWallAStyleOutOfRangeOrNoStylesChangeNothing) {
    // Neither style yields this pattern: style 0 would leave just A1 on and style 1 just A3, so a
    // style applied by mistake shows up in the comparison.
    const bool mixed[4] = {true, false, true, false};
    const char* two = R"([{"includeAssets": [1]}, {"includeAssets": [3]}])";
    // The first case picks a valid style on a wall locked with editObj false; the others leave it
    // unlocked and use 2, one past the last of two styles, then -1, then 0 with no styles at all.
    const struct {
        std::string selector, extra;
        int style;
    } cases[] = {
        {two, R"(, "editObj": false)", 1},
        {two, "", 2},
        {two, "", -1},
        {"[]", "", 0},
    };
    for (const auto& c : cases) {
        TestWorld tw;
        tw.load_text(wall_scene(c.selector, mixed, c.extra));
        WallSelector& wall = *tw.get<WallSelector>("/Muro");
        wall.selectedStyle = c.style;
        wall.UpdateStyle();
        EXPECT_EQ(states(tw), (std::vector<bool>{true, false, true, false}))
            << c.selector << c.extra << c.style;
    }
}

TEST(WallSelector, NamesFollowTheStylesInOrderTheEmptyOneIncluded) {
    const bool on[4] = {true, true, true, true};
    TestWorld tw;
    tw.load_text(wall_scene(R"([{"selectionName": "A"}, {"includeAssets": [1]}, {"selectionName": "C"}])", on,
                            R"(, "selectorNames": ["viejo"])"));
    WallSelector& wall = *tw.get<WallSelector>("/Muro");
    // Loading keeps the stored list even though it disagrees with the styles; it changes when
    // SelectorNameUpdate is called.
    EXPECT_EQ(wall.selectorNames, (std::vector<std::string>{"viejo"}));
    wall.SelectorNameUpdate();
    // The list is rebuilt, not appended to, so "viejo" is gone, and the unnamed style holds its
    // place with an empty string so that a name's index is still its style's index.
    EXPECT_EQ(wall.selectorNames, (std::vector<std::string>{"A", "", "C"}));
    wall.selector.clear();
    // With no styles left the old names must go too, or the list would offer styles that no longer
    // exist.
    wall.SelectorNameUpdate();
    EXPECT_TRUE(wall.selectorNames.empty());
}

TEST(WallSelector, StyleRecordsReadFromLevelDataAndShowOnTheConsole) {
    const bool on[4] = {true, true, true, true};
    TestWorld tw;
    tw.load_text(
        wall_scene(R"([{"includeAssets": [0, 2], "selectionName": "Ventanas", "comment": "x"}, {}])", on));
    WallSelector& wall = *tw.get<WallSelector>("/Muro");
    ASSERT_EQ(wall.selector.size(), 2u);
    // The record also carries a "comment" key, which loads without error, unlike the unknown key
    // in the next test, and is absent from the console text below.
    EXPECT_EQ(wall.selector[0].includeAssets, (std::vector<int>{0, 2}));
    EXPECT_EQ(wall.selector[0].selectionName, "Ventanas");
    // An empty record is valid and takes the defaults: no assets and an empty name.
    EXPECT_TRUE(wall.selector[1].includeAssets.empty());
    // The field is looked up by name in the registry, so this checks the registered description of
    // the nested records and not just the C++ member.
    const FieldInfo* field = Registry::instance().find("WallSelector")->find_field("selector");
    EXPECT_EQ(field->text(wall),
              "[{includeAssets: [0, 2], selectionName: Ventanas}, {includeAssets: [], selectionName: }]");
}

TEST(WallSelector, BadStyleRecordsAreRefusedNamingTheKey) {
    const bool on[4] = {true, true, true, true};
    // The messages give the full path to the bad value, with list indices counted from 0, so a
    // level author can find it among many styles.
    const struct {
        const char* selector;
        const char* message;
    } cases[] = {
        {R"([{"includeAssets": [0], "nombre": "A"}])",
         "key 'selector[0].nombre': unknown field of the record"},
        {R"([{"includeAssets": ["0"]}])", "key 'selector[0].includeAssets[0]': expected an integer"},
        {R"([3])", "key 'selector[0]': expected an object of fields"},
        {R"({"includeAssets": [0]})", "key 'selector': expected a list"},
    };
    for (const auto& c : cases) {
        TestWorld tw;
        try {
            tw.load_text(wall_scene(c.selector, on));
            // Reached only when loading did not throw, which means the bad record was accepted.
            ADD_FAILURE() << "accepted " << c.selector;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message must also name the object, since the key path alone does not tell which
            // wall holds it.
            EXPECT_NE(std::string(e.what()).find("object /Muro"), std::string::npos) << e.what();
        }
    }
}

// Stands in for the editor's drawing and keeps both kinds of box in one list, so the order of the
// calls can be checked as well as their matrices and colors.
struct Recorded : GizmoDraw {
    struct Box {
        Mat4 m;
        Color color;
        bool solid;
    };
    std::vector<Box> boxes;
    void solid_box(const Mat4& m, const Color& c) override { boxes.push_back({m, c, true}); }
    void wire_box(const Mat4& m, const Color& c) override { boxes.push_back({m, c, false}); }
};

TEST(WallSelector, EditorDrawingIsASolidAndAWireBoxInTheWallsLocalSpace) {
    const bool on[4] = {true, true, true, true};
    TestWorld tw;
    // No styles are needed here, as the box comes from the offset, the dimensions and the wall's
    // own transform.
    tw.load_text(wall_scene("[]", on, R"(, "gizmoOffset": [0, 1.5, 0], "gizmoDimension": [4, 3, 0.2])"));
    WallSelector& wall = *tw.get<WallSelector>("/Muro");
    Recorded r;
    wall.draw_gizmos(r);
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_TRUE(r.boxes[0].solid);
    EXPECT_EQ(r.boxes[0].color, (Color{0, 0, 1, 0.3f}));
    EXPECT_FALSE(r.boxes[1].solid);
    EXPECT_EQ(r.boxes[1].color, (Color{0, 0, 1, 0.5f}));
    // The box's +x corner of the top face: the wall is turned 90° and stands at (2, 0, 3).
    for (const auto& b : r.boxes) {
        // The matrix maps a unit cube centered on the origin. Its corner (0.5, 0.5, 0.5) scales by
        // (4, 3, 0.2) to (2, 1.5, 0.1), and the offset lifts it to (2, 3, 0.1). The 90° turn about
        // Y takes x to -z and z to x, giving (0.1, 3, -2), and the wall's position makes it (2.1,
        // 3, 1).
        const Vec3 corner(b.m * Vec4(0.5f, 0.5f, 0.5f, 1));
        EXPECT_NEAR(corner.x, 2 + 0.1f, 1e-4f);
        EXPECT_NEAR(corner.y, 3.0f, 1e-4f);
        EXPECT_NEAR(corner.z, 3 - 2.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Overrides are keyed by the part's path below the prefab's root, with a slash for nested parts,
// and are applied while the level loads, so no frame has to run before the flags are read.
TEST(ModularWall, PlacementsSetTheActiveFlagsOfPartsAndRefuseBadOnes) {
    {
        TestWorld tw;
        tw.load_text(
            R"({"objects": [{"name": "M", "prefab": "MuroModular", "active_children": {"Liso": false, "Ventana": true, "Ventana/Cristal": false}}]})");
        EXPECT_FALSE(tw.find("/M/Liso")->active_self());
        EXPECT_TRUE(tw.find("/M/Ventana")->active_self());
        // The glass is off while its parent window is on, so a nested path sets that part's flag
        // alone.
        EXPECT_FALSE(tw.find("/M/Ventana/Cristal")->active_self());
        // The template's stored names are compared with its styles by count; they must be kept in
        // step, because loading does not rebuild them.
        EXPECT_EQ(tw.get<WallSelector>("/M")->selectorNames.size(),
                  tw.get<WallSelector>("/M")->selector.size());
    }
    // In turn: a path the template lacks, a number where a boolean is required, and a list where
    // an object is required. The last message is matched only by its beginning.
    const struct {
        const char* value;
        const char* message;
    } cases[] = {
        {R"({"Nada": false})", "key 'active_children.Nada': the template has no object at that path"},
        {R"({"Liso": 1})", "key 'active_children.Liso': expected true or false"},
        {R"(["Liso"])", "key 'active_children': expected {"},
    };
    for (const auto& c : cases) {
        TestWorld tw;
        try {
            tw.load_text(
                std::string(R"({"objects": [{"name": "M", "prefab": "MuroModular", "active_children": )") +
                c.value + "}]}");
            ADD_FAILURE() << "accepted " << c.value;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace horda::test
