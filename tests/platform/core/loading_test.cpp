// Scene files: references, templates, bindings, refused files and asynchronous loads.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Loads scene text and checks the resulting objects, first with valid data, then with a table of
// broken scenes, and last with loads that finish over several frames. Probe has a field of each
// kind the tests read, and its journal shows whether a component was destroyed. SetUp must
// register it before a load names it. A load that fails must leave the current scene as it was,
// whether it fails by LoadError or through its handle.
class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        journal().clear();
    }
    TestWorld tw;
};

TEST_F(Loading, FieldsOfEveryKindAreReadFromLevelData) {
    tw.load_text(R"({"objects": [
      {"name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
       "components": [{"type": "Probe", "label": "a", "count": 7, "speed": 2.5, "flag": true,
                       "offset": [1, 0, -1], "tint": "#ff000080", "mode": "Burst", "numbers": [5, 2, 0],
                       "target": "/B/Kid", "partner": "/B", "points": ["/B", "/B/Kid"], "spawn": "probe_copy",
                       "on_click": [{"target": "/B", "component": "Probe", "op": "Add", "arg": 3}]}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b"}], "children": [{"name": "Kid"}]}]})");
    // A refers to B and Kid, which come later in the file, so these paths can only be resolved
    // once the whole scene has been built.
    Probe* a = tw.get<Probe>("/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->mode, Mode::Burst);
    EXPECT_EQ(a->numbers, (std::vector<int>{5, 2, 0}));
    // The last two hex digits of the colour are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->target.get(), tw.find("/B/Kid"));
    EXPECT_EQ(a->partner.get(), tw.get<Probe>("/B"));
    ASSERT_EQ(a->points.size(), 2u);
    EXPECT_EQ(a->points[1].get(), tw.find("/B/Kid"));
    EXPECT_EQ(a->spawn.name(), "probe_copy");
    SceneObject* obj = tw.find("/A");
    EXPECT_EQ(obj->tag(), "Player");
    // A turn of 90 degrees about y points the object's forward direction along x.
    EXPECT_NEAR(obj->forward().x, 1.0f, 1e-5);
    // A single number for scale applies to all three axes.
    EXPECT_EQ(obj->local_scale(), Vec3(2));
    // The binding carries its own argument, so invoking it adds 3 to B's count, which starts at 0.
    a->on_click[0].invoke();
    EXPECT_EQ(tw.get<Probe>("/B")->count, 3);
}

TEST_F(Loading, TemplateReferencesResolveInsideTheCopy) {
    tw.load_text(
        R"({"objects": [{"name": "Spawner", "components": [{"type": "Probe", "spawn": "probe_copy"}]}]})");
    Probe* s = tw.get<Probe>("/Spawner");
    // One copy goes under a parent and the other is made without one, to show that the template's
    // reference does not depend on where the copy is placed.
    SceneObject* c1 = tw->instantiate(s->spawn, Vec3(0), quat_identity(), tw.find("/Spawner"));
    SceneObject* c2 = tw->instantiate(s->spawn);
    EXPECT_EQ(c1->parent(), tw.find("/Spawner"));
    // Each copy must point at its own Part; a reference resolved only once for the template would
    // make both share one.
    EXPECT_EQ(c1->get_component<Probe>()->target.get(), c1->find_child("Part"));
    EXPECT_EQ(c2->get_component<Probe>()->target.get(), c2->find_child("Part"));
}

// A level places a rig and a panel that name each other by absolute path; the rig places a
// template of its own, and the level overrides fields deep inside both.
TEST_F(Loading, TemplatesInsideTemplatesTakeNestedOverridesAndSeeTheWholeScene) {
    // The level adds a child named Part beside the template's own objects, and one with the same
    // name lies under Mano, so a look-up that stops at the wrong level would be noticed.
    tw.load_text(R"({"objects": [
      {"name": "Rig", "prefab": "probe_rig", "override": {"Probe": {"count": 4}},
       "override_children": {"Ojo": {"Probe": {"label": "ojo2", "target": "Mano"}},
                             "Mano": {"Probe": {"label": "mano"}}},
       "children": [{"name": "Part"}]},
      {"name": "Panel", "prefab": "probe_panel"}]})");
    Probe* rig = tw.get<Probe>("/Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->count, 4);
    // A field the override does not name keeps the template's value: count changes to 4 but the
    // label stays.
    EXPECT_EQ(rig->label, "rig");
    EXPECT_EQ(rig->partner.get(), tw.get<Probe>("/Panel"));
    EXPECT_EQ(rig->target.get(), tw.find("/Rig/Mano/Part"));
    // The rig's binding reaches Panel, which lies outside its template and comes later in the
    // level.
    rig->on_click[0].invoke();
    EXPECT_EQ(tw.get<Probe>("/Panel")->count, 2);
    EXPECT_EQ(tw.get<Probe>("/Panel")->target.get(), tw.find("/Rig/Ojo"));
    // A relative path in an override reads from the placed template's root.
    EXPECT_EQ(tw.get<Probe>("/Rig/Ojo")->label, "ojo2");
    // The override for Ojo names only label and target, so count keeps its value from the
    // template.
    EXPECT_EQ(tw.get<Probe>("/Rig/Ojo")->count, 1);
    EXPECT_EQ(tw.get<Probe>("/Rig/Ojo")->target.get(), tw.find("/Rig/Mano"));
    EXPECT_EQ(tw.get<Probe>("/Rig/Mano")->label, "mano");
    // Mano's override changes just the label, so its target still leads to the Part below it and
    // not to the one the level added.
    EXPECT_EQ(tw.get<Probe>("/Rig/Mano")->target.get(), tw.find("/Rig/Mano/Part"));
    EXPECT_NE(tw.find("/Rig/Part"), nullptr);
}

// One refused scene. The name becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores.
struct BadScene {
    const char* name;
    const char* json;
    const char* message;  // expected part of the error
};

// Lists nested 300 deep inside an object's comment.
const char* deeply_nested() {
    // The string is static because the table keeps only the pointer, which is read later, when the
    // test runs. With 300 lists, the text goes past the limit of 256 levels.
    static const std::string text = std::string(R"({"objects": [{"name": "A", "comment": )") +
                                    std::string(300, '[') + std::string(300, ']') + "}]}";
    return text.c_str();
}

class RefusedScene : public Loading, public ::testing::WithParamInterface<BadScene> {};

TEST_P(RefusedScene, IsRefusedWithFileObjectAndKeyAndTheCurrentSceneStays) {
    // A working scene comes first, so that the refused load has something it could wrongly
    // replace.
    tw.load_text(R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "label": "old"}]}]})",
                 "Old");
    Ref<Probe> old = tw.get<Probe>("/Old");
    // The exception is caught here rather than by a macro so that its text can be checked. FAIL
    // leaves the test at once if the scene loads, and an exception of another type also fails it.
    try {
        tw.load_text(GetParam().json, "Bad");
        FAIL() << "scene was accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    EXPECT_EQ(tw->active_scene_name(), "Old");
    EXPECT_TRUE(old);
    // The name and the reference could look right after a partial unload, so the journal must also
    // show that the old component was never told of its destruction.
    EXPECT_TRUE(std::find(journal().begin(), journal().end(), "old.destroy") == journal().end());
}

// Each message is matched in part, so many cases omit the file name. Column 49 in the overflow
// case is the last character of 1e999, counted on the second line of text. In the malformed case
// the first object is complete, so the error falls on objects[1]. The override cases include a
// Panel so that the rig's own path resolves and the override is what fails. The last case leaves
// Panel out, and its error names the template's file and its root, Rig, rather than the level's R.
INSTANTIATE_TEST_SUITE_P(
    Core, RefusedScene,
    ::testing::Values(
        BadScene{"malformed", R"({"objects": [ {"name": "A"} )",
                 "Bad.json: key 'objects[1]': malformed JSON"},
        BadScene{"number_too_large_for_a_double",
                 "{\"objects\": [{\"name\": \"A\", \"children\": [{\"name\": \"K\",\n"
                 "  \"components\": [{\"type\": \"Probe\", \"speed\": 1e999}]}]}]}",
                 "Bad.json: object /A/K: key 'components[0].speed': malformed JSON at line 2, column 49: "
                 "[json.exception.out_of_range.406] number overflow parsing '1e999'"},
        BadScene{"number_too_large_in_settings", R"({"settings": {"physics": {"gravity": [0, -1e400, 0]}}})",
                 "Bad.json: key 'settings.physics.gravity[1]': malformed JSON"},
        BadScene{"nested_too_deeply", deeply_nested(), "malformed JSON: nested more than 256 levels deep"},
        BadScene{"bad_utf8", "{\"objects\": [{\"name\": \"\xff\"}]}", "malformed JSON"},
        BadScene{"null_template", R"({"objects": [{"name": "A", "prefab": null}]})",
                 "object /A: key 'prefab': expected a template name"},
        BadScene{"template_of_another_type", R"({"objects": [{"name": "A", "prefab": 7}]})",
                 "object /A: key 'prefab': expected a template name"},
        BadScene{"unknown_type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "Bad.json: object /A: key 'components[0]': unknown component type 'Nope'"},
        BadScene{"unknown_field",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
                 "object /A: key 'colour': unknown field of Probe"},
        BadScene{
            "wrong_type",
            R"({"objects": [{"name": "A", "children": [{"name": "K", "components": [{"type": "Probe", "count": "7"}]}]}]})",
            "object /A/K: key 'count': expected an integer"},
        BadScene{"bad_enum",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mode": "Rapid"}]}]})",
                 "key 'mode': unknown value 'Rapid'"},
        BadScene{"dangling_ref",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/Nowhere"}]}]})",
                 "object /A: key 'target': no object at path '/Nowhere'"},
        BadScene{
            "wrong_component_ref",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "/B"}]}, {"name": "B"}]})",
            "key 'partner': object '/B' has no Probe"},
        BadScene{
            "bad_binding_op",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "on_click": [{"target": "/A", "component": "Probe", "op": "Nope"}]}]}]})",
            "key 'on_click[0]': binding: Probe has no operation 'Nope'"},
        BadScene{
            "bad_binding_arg",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "on_click": [{"target": "/A", "component": "Probe", "op": "Add", "arg": "x"}]}]}]})",
            "expected an integer"},
        BadScene{"missing_template",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "no_such"}]}]})",
                 "no template named 'no_such'"},
        BadScene{"template_escape",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "../scenes/x"}]}]})",
                 "bad template name"},
        BadScene{"unknown_object_key", R"({"objects": [{"name": "A", "colour": 1}]})",
                 "key 'colour': unknown key"},
        BadScene{"nameless", R"({"objects": [{"tag": "X"}]})", "every object needs a name"},
        BadScene{
            "override_no_object",
            R"({"objects": [{"name": "R", "prefab": "probe_rig", "override_children": {"Nariz": {"Probe": {"count": 1}}}}, {"name": "Panel"}]})",
            "object /R: key 'override_children.Nariz': the template has no object 'Nariz'"},
        BadScene{
            "override_no_component",
            R"({"objects": [{"name": "R", "prefab": "probe_rig", "override_children": {"Mano/Part": {"Probe": {"count": 1}}}}, {"name": "Panel"}]})",
            "the template has no Probe there"},
        BadScene{
            "override_bad_field",
            R"({"objects": [{"name": "R", "prefab": "probe_rig", "override_children": {"Ojo": {"Probe": {"colour": 1}}}}, {"name": "Panel"}]})",
            "key 'colour': unknown field of Probe"},
        BadScene{"template_scene_path_missing", R"({"objects": [{"name": "R", "prefab": "probe_rig"}]})",
                 "probe_rig.json: object /Rig: key 'on_click[0]': no object at path '/Panel'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loading, AsyncLoadReportsProgressAndSwitchesOnTheMainLoop) {
    tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    SceneLoadHandle op = tw->load_scene_async("small");
    // The request alone changes nothing visible: the old scene stays active until frames run.
    EXPECT_FALSE(op->done);
    EXPECT_EQ(tw->active_scene_name(), "Old");
    // Starts below zero so that a first reading of 0 passes; after that, progress may stand still
    // but never go back.
    float last = -1;
    // The limit of 200 frames makes a load that never finishes fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 200 && !op->done; ++i) {
        EXPECT_GE(op->progress.load(), last);
        last = op->progress;
        tw.frames(1);
    }
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(tw->active_scene_name(), "small");
    // The switch is complete: the new scene's object is found and the old one's is not.
    EXPECT_NE(tw.find("/Box"), nullptr);
    EXPECT_EQ(tw.find("/Old"), nullptr);
}

TEST_F(Loading, OfTwoRequestsInOneFrameTheLaterWins) {
    tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    tw->request_load("small");
    // The first request gives this test no handle to follow, so it waits on the later one.
    SceneLoadHandle op = tw->load_scene_async("other");
    for (int i = 0; i < 200 && !op->done; ++i) tw.frames(1);
    EXPECT_EQ(tw->active_scene_name(), "other");
    // More frames after the switch would reveal the earlier request being carried out late and
    // replacing the scene.
    tw.frames(5);
    EXPECT_EQ(tw->active_scene_name(), "other");
}

TEST_F(Loading, AsyncLoadOfAMissingSceneFailsAndKeepsTheCurrentScene) {
    tw.load_text(R"({"objects": [{"name": "Old"}]})", "Old");
    SceneLoadHandle op = tw->load_scene_async("does_not_exist");
    // The failure is known before any frame runs. A failed load also counts as done, so a caller
    // that waits for done does not wait for ever and must check failed as well.
    EXPECT_TRUE(op->done);
    EXPECT_TRUE(op->failed);
    tw.frames(2);
    EXPECT_EQ(tw->active_scene_name(), "Old");
    // A scene can also be requested by number; one that matches no scene fails through the handle
    // in the same way.
    EXPECT_TRUE(tw->load_scene_async(99)->failed);
}

}  // namespace
}  // namespace horda::test
