// The level-building mode: a scene opened for building runs no game logic, draws the
// walls' boxes, selects a wall by click or path, applies styles, and writes back only
// what changed, keeping the rest of a commented file byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/props/LuzIntermitente.h"
#include "game/props/OpenDoor.h"
#include "game/props/WallSelector.h"
#include "platform/automation/Console.h"
#include "platform/core/Files.h"
#include "platform/editor/LevelEditor.h"
#include "platform/editor/SceneFileEdits.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Drives the level editor over a small scene and a prefab written to a temporary folder. The
// fixture opens the scene for building, and the tests select walls and choose styles through the
// editor's own calls, console commands, mouse, touch and keys. A choice changes the live objects
// at once and is counted as unsaved until a save writes it to the scene file, which is then
// compared with the original text. Selection comes before styling, and the scene that was opened
// must still be the loaded one when it is saved.
const char* kPrefab = R"({"name": "MuroPrueba", "components": [
  {"type": "WallSelector", "assets": ["Liso", "Ventana"],
   "selector": [{"includeAssets": [0], "selectionName": "Liso"}, {"includeAssets": [1], "selectionName": "Ventana"}],
   "gizmoOffset": [0, 1.5, 0], "gizmoDimension": [4, 3, 0.3]}],
 "children": [{"name": "Liso"}, {"name": "Ventana", "active": false}]})";

// Comments, odd spacing and a number spelled 1.50 that a rewrite would lose.
const char* kScene = R"(// Obra: a building site
{
  "objects": [
    /* a wall written out */
    {"name": "Muro", "position": [0, 0, 10],   "components": [
       {"type": "WallSelector", "assets": ["/Muro/A", "/Muro/B", "/Muro/C"], "selectedStyle": 0,
        "selector": [{"includeAssets": [0], "selectionName": "Uno"},
                     {"includeAssets": [1, 2], "selectionName": "Dos"},
                     {"includeAssets": [], "selectionName": ""}],
        "gizmoOffset": [0, 1.5, 0], "gizmoDimension": [4, 3, 0.3]}],
     "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C", "active": false}]},
    {"prefab": "MuroPrueba", "name": "Placado", "position": [8, 0, 10]},  // a wall from the template
    {"name": "Lampara", "components": [{"type": "Light"}, {"type": "LuzIntermitente", "minEspera": 0, "maxEspera": 0}]},
    {"name": "Puerta", "rotation": [0, 70, 0], "components": [{"type": "OpenDoor"}]},
    {"name": "Nota", "scale": 1.50}
  ]
}
)";

class Editor : public ::testing::Test {
protected:
    // Both files are written before the world is made, and the folder is passed as an extra asset
    // root so that "Obra" and "MuroPrueba" are found by name.
    void SetUp() override {
        temp.write("scenes/Obra.json", kScene);
        temp.write("prefabs/MuroPrueba.json", kPrefab);
        RuntimeOptions o;
        o.extra_asset_roots = {dir.string()};
        tw = std::make_unique<TestWorld>(o);
        editor = &LevelEditor::open(tw->world(), "Obra");
        tw->frames(2);
    }
    // Ends the world while the temporary folder still exists; the editor pointer must not be used
    // after this.
    void TearDown() override { tw.reset(); }
    std::string file_text() { return *read_text_file((dir / "scenes" / "Obra.json").string()); }
    bool active(const std::string& path) { return tw->find(path)->active_self(); }

    // Declared before dir, which is bound to its path: members are initialised in the order they
    // are declared.
    TempDir temp{"horda-editor"};
    const std::filesystem::path& dir = temp.path();
    std::unique_ptr<TestWorld> tw;
    // Not owned here. It has to be taken again from LevelEditor::open each time tw is replaced.
    LevelEditor* editor = nullptr;
};

TEST_F(Editor, NoGameLogicRunsAndTheWallsBoxesAreDrawn) {
    // The lamp's waits are both 0, so a running flicker would have had ample frames to show
    // itself.
    tw->frames(30);
    EXPECT_FLOAT_EQ(tw->world().time().scale(), 0.0f);
    EXPECT_TRUE(tw->get<Light>("/Lampara")->enabled()) << "the flicker never started";
    EXPECT_NEAR(tw->find("/Puerta")->local_euler_angles().y, 70.0f, 0.01f) << "the door never swung";
    // The game's components sleep while the editor's own component keeps running in the same
    // world.
    EXPECT_TRUE(tw->get<LuzIntermitente>("/Lampara")->dormant());
    EXPECT_FALSE(editor->dormant());
    RenderFrame frame;
    tw->world().system<RenderSystem>()->build_frame(tw->world(), frame);
    // A box has 12 edges, so two walls give 24 lines.
    EXPECT_EQ(frame.lines.size(), 24u) << "the wire boxes of the two walls";
    EXPECT_NEAR(frame.camera_position.y, 12.0f, 1e-3f) << "the editor's camera draws";
}

TEST_F(Editor, AClickOnAWallSelectsItAndAChoiceAppliesTheStyle) {
    // Look at the written wall's box from straight in front.
    SceneObject* cam = tw->find("/LevelEditor/Camera");
    // The wall stands at z 10 and its box is raised by 1.5, so its centre is (0, 1.5, 10). A
    // camera at the same height, with no rotation, looks along +Z and has the box in the middle of
    // the screen.
    cam->set_position(Vec3(0, 1.5f, 0));
    cam->set_euler_angles(Vec3(0, 0, 0));
    const Vec2 middle(tw->world().app().screen_width / 2.0f, tw->world().app().screen_height / 2.0f);
    ASSERT_TRUE(editor->select_at(middle));
    EXPECT_EQ(editor->selected_object()->path(), "/Muro");
    EXPECT_EQ(editor->choices(), (std::vector<std::string>{"Uno", "Dos", ""}));
    EXPECT_FALSE(editor->select_at(Vec2(2, 2))) << "the sky";
    // A tap selects as a click does; the panel's controls keep theirs.
    ASSERT_EQ(editor->select("/Placado"), "");
    // The other wall was selected just before, so finding /Muro selected afterwards proves that
    // the tap did it.
    InputSystem& input = *tw->world().system<InputSystem>();
    // Press and release are given a frame each, so the editor sees a whole tap.
    input.touch(InputSystem::TouchEvent::Down, 0, middle);
    tw->frames(1);
    input.touch(InputSystem::TouchEvent::Up, 0, middle);
    tw->frames(1);
    EXPECT_EQ(editor->selected_object()->path(), "/Muro");
    // Style 1, "Dos", includes assets 1 and 2: B and C are turned on, and A, which belongs only to
    // style 0, is turned off.
    EXPECT_EQ(editor->choose(1), "");
    EXPECT_FALSE(active("/Muro/A"));
    EXPECT_TRUE(active("/Muro/B"));
    EXPECT_TRUE(active("/Muro/C"));
    // Styles count from 0 and the unnamed one counts too, so 2 is the last valid number. A refused
    // choice leaves selectedStyle at 1.
    EXPECT_EQ(editor->choose(3), "no style 3 (the selection has 3)");
    EXPECT_EQ(tw->get<WallSelector>("/Muro")->selectedStyle, 1);
    // The panel lists the styles and marks the chosen one.
    EXPECT_TRUE(active("/LevelEditor/Panel/Style2"));
    // The row object exists but is off: active() dereferences what it finds, so a missing row
    // would not merely read as false.
    EXPECT_FALSE(active("/LevelEditor/Panel/Style3"));
}

TEST_F(Editor, SavingWritesOnlyTheChangedValuesAndTheFileReadsBackAsBuilt) {
    // The console is given the means to step the world by a frame itself.
    Console console(tw->world(), [this](float dt) { tw->world().frame(dt); });
    for (const char* line : {"edit select /Muro", "edit style 1", "edit select /Placado", "edit style 1"})
        EXPECT_EQ(console.execute(line).text, "ok") << line;
    EXPECT_EQ(console.execute("edit styles").text, "[Liso, Ventana]");
    EXPECT_EQ(console.execute("edit selected").text, "/Placado 1");
    // The flags are A, B and C of /Muro and Liso and Ventana of /Placado; each wall adds its
    // selectedStyle.
    EXPECT_EQ(editor->unsaved_changes(), 7u);  // five active flags, two styles
    EXPECT_EQ(console.execute("edit save").text, "ok");
    EXPECT_EQ(editor->unsaved_changes(), 0u);

    // The expected file is the original text with three edits, so any other byte that the save
    // altered, such as the comments or the 1.50, fails the comparison.
    std::string expected = kScene;
    // The ASSERT leaves only this lambda, not the test; the text then stays unedited and the final
    // comparison fails as well.
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace(R"("selectedStyle": 0,)", R"("selectedStyle": 1,)");
    // A had no "active" key and gains one, while B and C have theirs changed in place.
    replace(
        R"("children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C", "active": false}]})",
        R"("children": [{"name": "A", "active": false}, {"name": "B", "active": true}, {"name": "C", "active": true}]})");
    // This wall's parts are defined in the prefab, so its changes go into the scene's own entry,
    // as an override of the component and a list of child flags. The comment after the entry stays
    // where it was.
    replace(R"("position": [8, 0, 10]})",
            R"("position": [8, 0, 10], "override": {"WallSelector": {"selectedStyle": 1}}, )"
            R"("active_children": {"Liso": false, "Ventana": true}})");
    EXPECT_EQ(file_text(), expected);

    // Played, the level shows the saved styles.
    RuntimeOptions o;
    o.extra_asset_roots = {dir.string()};
    // A second world loads the saved scene as a game rather than through the editor, which proves
    // that the written keys are understood on load.
    TestWorld played(o);
    played.load("Obra");
    for (const auto& [path, on] : std::vector<std::pair<std::string, bool>>{
             {"/Muro/A", false}, {"/Muro/B", true}, {"/Placado/Liso", false}, {"/Placado/Ventana", true}})
        EXPECT_EQ(played.find(path)->active_self(), on) << path;
    EXPECT_EQ(played.get<WallSelector>("/Placado")->selectedStyle, 1);
}

TEST_F(Editor, SavingNothingLeavesTheFileAndErrorsNameTheProblem) {
    Console console(tw->world(), [this](float dt) { tw->world().frame(dt); });
    EXPECT_EQ(console.execute("edit style 0").text, "error: nothing selected");
    EXPECT_EQ(console.execute("edit select /Lampara").text, "error: /Lampara has nothing to restyle");
    EXPECT_EQ(console.execute("edit select /Nadie").text, "error: no object at '/Nadie'");
    // Nothing is selected here either, yet the complaint is about the number: the argument is
    // checked before the selection.
    EXPECT_EQ(console.execute("edit style x").text, "error: edit style needs a number");
    EXPECT_EQ(console.execute("edit save").text, "ok");
    EXPECT_EQ(file_text(), kScene);
    // Another scene in its place: saving would write its objects into this file.
    tw->world().load_scene_from_text("Otra", R"({"objects": [{"name": "Muro"}]})");
    // The scenes are told apart by name. Both contain an object called Muro, so matching paths
    // alone would not reveal the swap.
    EXPECT_EQ(console.execute("edit save").text,
              "error: the scene open now is 'Otra', not 'Obra': nothing saved");
    EXPECT_EQ(file_text(), kScene);
}

TEST_F(Editor, TheCameraFliesWhileTheGameClockStandsAndCtrlSSaves) {
    InputSystem& input = *tw->world().system<InputSystem>();
    SceneObject* cam = tw->find("/LevelEditor/Camera");
    cam->set_position(Vec3(0));
    cam->set_euler_angles(Vec3(0, 90, 0));  // looking along +X
    // The keys are held for a full second: w moves the camera the way it looks, here +X, and e
    // moves it up.
    input.key("w", true);
    input.key("e", true);
    tw->run_for(1);
    input.key("w", false);
    input.key("e", false);
    tw->frames(1);
    // Each axis covers the full speed, so holding two keys is not scaled down to one diagonal
    // length. The distance also shows that flight does not depend on the game's time scale, which
    // is 0 here.
    EXPECT_NEAR(cam->position().x, LevelEditor::kFlySpeed, 0.5f);
    EXPECT_NEAR(cam->position().y, LevelEditor::kFlySpeed, 0.5f);
    EXPECT_NEAR(cam->position().z, 0.0f, 0.01f);
    // Looking around needs the button held while the mouse moves; 50 pixels to the right add 50
    // times kLookPerPixel to the yaw of 90.
    input.mouse_button(1, true);
    input.mouse_move(Vec2(50, 0));
    tw->frames(1);
    input.mouse_button(1, false);
    tw->frames(1);
    EXPECT_NEAR(delta_angle(0, cam->euler_angles().y), 90 + 50 * LevelEditor::kLookPerPixel, 0.5f);

    // Touch: the sticks show with the first finger; the left one flies.
    EXPECT_FALSE(active("/LevelEditor/Panel/MoveStick"));
    input.touch(InputSystem::TouchEvent::Down, 0, Vec2(900, 500));
    tw->frames(1);
    input.touch(InputSystem::TouchEvent::Up, 0, Vec2(900, 500));
    tw->frames(1);
    // The finger is already up, so the sticks stay on after the first touch.
    EXPECT_TRUE(active("/LevelEditor/Panel/MoveStick"));
    EXPECT_TRUE(active("/LevelEditor/Panel/LookStick"));

    ASSERT_EQ(editor->select("/Muro"), "");
    // Style 2 includes no assets and has an empty name, yet it can be chosen and saved like the
    // others.
    ASSERT_EQ(editor->choose(2), "");
    input.key("left ctrl", true);
    input.key("s", true);
    // Both keys are down together in this one frame, which is when the shortcut is seen.
    tw->frames(1);
    input.key("s", false);
    input.key("left ctrl", false);
    tw->frames(1);
    EXPECT_EQ(editor->unsaved_changes(), 0u);
    EXPECT_NE(file_text().find(R"("selectedStyle": 2,)"), std::string::npos);
}

// The scene file as the player's disk may hold it: with a byte-order mark, CRLF line
// ends, a mode of its own, behind a link, read-only, or with two walls of one name.
TEST_F(Editor, SavingKeepsTheFilesMarkLineEndsModeAndLinkOrRefusesClearly) {
    namespace fs = std::filesystem;
    const fs::path scene = dir / "scenes" / "Obra.json";
    // Lies outside the scenes folder, so in the link case the scene is reached only through
    // scenes/Obra.json.
    const fs::path real = dir / "obra_real.json";
    auto crlf = [](const std::string& text) {
        std::string out;
        for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    std::string twice = kScene;
    // Inserts a second top-level "Muro" before the Nota entry, so the path /Muro no longer names a
    // single object.
    twice.replace(twice.find(R"(    {"name": "Nota")"), 0,
                  R"(    {"name": "Muro"},)"
                  "\n");
    const struct {
        const char* what;
        std::string text;
        fs::perms mode;
        bool link;
        const char* error;  // "" : saved
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + std::string(kScene), fs::perms(0644), false, ""},
        {"CRLF line ends", crlf(kScene), fs::perms(0644), false, ""},
        {"a mode of its own", kScene, fs::perms(0664), false, ""},
        {"behind a link", kScene, fs::perms(0640), true, ""},
        {"read-only", kScene, fs::perms(0444), false,
         "Obra.json is read-only (mode 0444): make it writable to save"},
        {"two entries of one name", twice, fs::perms(0644), false,
         "2 objects are at /Muro: rename one to restyle /Muro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old world goes before its files are replaced. From here until the editor is opened
        // again below, the editor pointer is stale.
        tw.reset();
        // Removing a link removes the link and not its target, so the real file is removed
        // separately. A file that is not there is no error.
        fs::remove(scene);
        fs::remove(real);
        const fs::path written = c.link ? real : scene;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the mode is set; with 0444 set first, an ordinary user could not open the file for
        // writing.
        std::ofstream(written, std::ios::binary) << c.text;
        fs::permissions(written, c.mode);
        if (c.link) fs::create_symlink(real, scene);
        RuntimeOptions o;
        o.extra_asset_roots = {dir.string()};
        tw = std::make_unique<TestWorld>(o);
        editor = &LevelEditor::open(tw->world(), "Obra");
        tw->frames(2);
        Console console(tw->world(), [this](float dt) { tw->world().frame(dt); });
        EXPECT_EQ(console.execute("edit select /Muro").text, "ok");
        const std::string styled = console.execute("edit style 1").text;
        const std::string saved = console.execute("edit save").text;
        // A refusal may come from the style command or from the save, so the first reply that is
        // not "ok" is kept.
        const std::string error = styled != "ok" ? styled : saved;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refused save must leave both the bytes and the mode exactly as they were.
            EXPECT_EQ(*read_text_file(written.string()), c.text) << "nothing written";
            EXPECT_EQ(fs::status(written).permissions() & fs::perms::mask, c.mode);
            continue;
        }
        EXPECT_EQ(error, "ok");
        const std::string now = *read_text_file(written.string());
        EXPECT_NE(now, c.text);
        EXPECT_NE(now.find(R"("selectedStyle": 1,)"), std::string::npos);
        // rfind with position 0 can match only at the very start, so each side asks whether the
        // text begins with the mark, and the two answers must agree.
        EXPECT_EQ(now.rfind("\xEF\xBB\xBF", 0) == 0, c.text.rfind("\xEF\xBB\xBF", 0) == 0) << "the mark kept";
        const bool file_crlf = c.text.find("\r\n") != std::string::npos;
        size_t lf = 0, crlf_ends = 0;
        // Both counts belong to the if, joined by the comma: every line feed is counted, and also
        // those preceded by a carriage return. The second count must equal the first for a CRLF
        // file and be 0 otherwise, so mixed line ends fail either way.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] == '\n') ++lf, crlf_ends += i > 0 && now[i - 1] == '\r';
        EXPECT_EQ(crlf_ends, file_crlf ? lf : 0u) << "line ends as the file's";
        EXPECT_EQ(fs::status(written).permissions() & fs::perms::mask, c.mode);
        // symlink_status looks at the link itself, where status would follow it. A save that put a
        // new file in place of the link would fail here.
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(scene)), c.link);
    }
    // The file's own check, for a change that comes from elsewhere than the editor.
    try {
        // Calls the file writer directly, without the editor's check, on the text with two Muro
        // entries. It must throw rather than pick one, and reaching the next line is the failure.
        apply_scene_changes(twice, "Obra.json", {{"/Muro", "", "", Json(false)}}, tw->world().prefabs());
        ADD_FAILURE() << "an edit of one of two entries named alike was written";
    } catch (const LoadError& e) {
        EXPECT_STREQ(
            e.what(),
            "Obra.json: object /Muro: 2 entries in the file are named 'Muro': rename one to edit it");
    }
}

// A plain TEST rather than the fixture, whose SetUp would open the editor; this world only loads
// an empty scene.
TEST(EditorConsole, WithoutALevelOpenForBuildingEditCommandsFail) {
    TestWorld tw;
    tw.load_text(R"({"objects": []})");
    Console console(tw.world(), [&tw](float dt) { tw.world().frame(dt); });
    EXPECT_EQ(console.execute("edit save").text,
              "error: no level open for building (start with --edit SCENE)");
}

}  // namespace
}  // namespace horda::test
