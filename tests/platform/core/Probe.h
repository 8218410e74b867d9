/*
 * A component whose hooks and operations append lines to one journal shared by every instance, so
 * that a test can read back what ran and in what order. Its fields cover many kinds of value a
 * scene can set, from numbers to references and bindings. The type has to be registered before a
 * scene names it.
 */
#pragma once
// Small components for engine tests: they record their hooks in a shared journal.
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda::test {

std::vector<std::string>& journal();

enum class Mode { Semi, Auto, Burst };

class Probe : public Component {
public:
    std::string label = "p";
    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    Vec3 offset{0};
    Color tint;
    Mode mode = Mode::Semi;
    Ref<SceneObject> target;
    Ref<Probe> partner;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> points;
    Prefab spawn;
    std::vector<Binding> on_click;
    bool fail_create = false;
    bool fail_start = false;
    // Static, so its value outlives the world; a test that reads it sets it first.
    static int shared_counter;

    void on_create() override;
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_start() override;
    void on_update() override;
    void on_destroy() override { note("destroy"); }

    void Ping() {
        note("Ping");
        ++count;
    }
    void Add(int n) {
        count += n;
        note("Add" + std::to_string(n));
    }
    // Through the console this reads "error: /Box [Probe]: fallo de prueba".
    void Fail() { throw ComponentError("fallo de prueba"); }
    void Say(std::string s) { note("Say " + s); }
    Routine Ticker();
    void StartTicker() { start_routine(Ticker()); }

    void note(const std::string& what) { journal().push_back(label + "." + what); }
    static void register_type(Registry& r);
};

}  // namespace horda::test

// Stands outside horda::test because a specialisation must sit in a namespace enclosing its
// template.
template <>
struct horda::EnumNames<horda::test::Mode> {
    static constexpr std::pair<horda::test::Mode, const char*> values[] = {
        {horda::test::Mode::Semi, "Semi"},
        {horda::test::Mode::Auto, "Auto"},
        {horda::test::Mode::Burst, "Burst"}};
};
