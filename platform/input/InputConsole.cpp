/*
 * Lets console commands play input by turning text arguments into calls on the world's
 * InputSystem. Each handler looks up the system, checks the argument count and parses the values,
 * and only then injects, so a refused command leaves the input state as it was. Failures come back
 * as a usage line or a message naming the bad argument. The handlers keep no state of their own
 * between calls.
 */
#include "platform/input/InputConsole.h"

#include <cmath>

#include "platform/automation/Console.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace horda {

namespace {

// Writes out only on success, so the caller's default survives a bad string. The ArgKind asked for
// and the type given to std::get must agree, or std::get throws.
bool parse_float(const std::string& s, float& out) {
    Value v;
    if (!parse_value(s, ArgKind::Float, v)) return false;
    out = std::get<float>(v);
    return true;
}

// Same contract as parse_float: out is untouched when the text does not parse.
bool parse_int(const std::string& s, int& out) {
    Value v;
    if (!parse_value(s, ArgKind::Int, v)) return false;
    out = std::get<int>(v);
    return true;
}

// "down" -> true, "up" -> false.
bool parse_direction(const std::string& s, bool& down) {
    // The match is exact, so "Down" is refused, and down keeps its old value then.
    if (s == "down") down = true;
    else if (s == "up") down = false;
    else return false;
    return true;
}

ConsoleResult key_command(World& w, const Console::Args& a) {
    InputSystem* input = w.system<InputSystem>();
    if (!input) return ConsoleResult::failure("no input system");
    bool down = false;
    // The size test comes first, so a[1] is read only when it exists.
    if (a.size() != 2 || !parse_direction(a[1], down))
        return ConsoleResult::failure("usage: key NAME down|up");
    // Only a name that normalises to nothing is refused here; a misspelt key is still passed on.
    if (Input::normalize_key_name(a[0]).empty()) return ConsoleResult::failure("empty key name");
    input->key(a[0], down);
    return ConsoleResult::success();
}

ConsoleResult mouse_command(World& w, const Console::Args& a) {
    InputSystem* input = w.system<InputSystem>();
    if (!input) return ConsoleResult::failure("no input system");
    // The word and the count are tested together, so "move" with a missing number falls through to
    // the general usage line at the end.
    if (a.size() == 3 && a[0] == "move") {
        float dx = 0, dy = 0;
        if (!parse_float(a[1], dx) || !parse_float(a[2], dy))
            return ConsoleResult::failure("mouse move: DX and DY must be numbers");
        input->mouse_move(Vec2(dx, dy));
        return ConsoleResult::success();
    }
    if (a.size() == 3 && a[0] == "button") {
        int n = 0;
        bool down = false;
        // n is compared with the range only after it has parsed. The upper bound is exclusive:
        // kMouseButtons itself is refused.
        if (!parse_int(a[1], n) || n < 0 || n >= Input::kMouseButtons)
            return ConsoleResult::failure("mouse button: N must be 0 to " +
                                          std::to_string(Input::kMouseButtons - 1));
        if (!parse_direction(a[2], down)) return ConsoleResult::failure("usage: mouse button N down|up");
        input->mouse_button(n, down);
        return ConsoleResult::success();
    }
    if (a.size() == 2 && a[0] == "wheel") {
        float dy = 0;
        if (!parse_float(a[1], dy)) return ConsoleResult::failure("mouse wheel: DY must be a number");
        // The wheel has no wrapper in InputSystem, so this goes to its Input directly. Only
        // vertical steps can be played; x is 0.
        input->input().scroll(Vec2(0, dy));
        return ConsoleResult::success();
    }
    return ConsoleResult::failure("usage: mouse move DX DY | mouse button N down|up | mouse wheel DY");
}

ConsoleResult touch_command(World& w, const Console::Args& a) {
    InputSystem* input = w.system<InputSystem>();
    if (!input) return ConsoleResult::failure("no input system");
    if (a.size() != 4) return ConsoleResult::failure("usage: touch down|move|up ID X Y");
    // Left unset on purpose: each branch below either assigns it or returns.
    InputSystem::TouchEvent kind;
    if (a[0] == "down") kind = InputSystem::TouchEvent::Down;
    else if (a[0] == "move") kind = InputSystem::TouchEvent::Move;
    else if (a[0] == "up") kind = InputSystem::TouchEvent::Up;
    else return ConsoleResult::failure("usage: touch down|move|up ID X Y");
    int id = 0;
    float x = 0, y = 0;
    if (!parse_int(a[1], id) || id < 0) return ConsoleResult::failure("touch: ID must be an integer >= 0");
    if (!parse_float(a[2], x) || !parse_float(a[3], y))
        return ConsoleResult::failure("touch: X and Y must be numbers");
    // A move or an up needs a finger already down under that ID, so a script with the wrong ID
    // gets an error. A down is not checked for a finger already there.
    if (kind != InputSystem::TouchEvent::Down && !input->input().touch_is_down(id))
        return ConsoleResult::failure("touch: finger " + std::to_string(id) + " is not down");
    input->touch(kind, id, Vec2(x, y));
    return ConsoleResult::success();
}

// gyro gamepad|phone X Y Z: a gyroscope reading in radians per second, as SDL gives it.
ConsoleResult gyro_command(World& w, const Console::Args& a) {
    InputSystem* input = w.system<InputSystem>();
    if (!input) return ConsoleResult::failure("no input system");
    const char* usage = "usage: gyro gamepad|phone X Y Z (radians per second)";
    if (a.size() != 4 || (a[0] != "gamepad" && a[0] != "phone")) return ConsoleResult::failure(usage);
    Vec3 rate(0);
    // Arguments 1 to 3 fill x, y and z. Infinite or NaN rates are refused because one would
    // otherwise reach the look rate.
    for (int i = 0; i < 3; ++i)
        if (!parse_float(a[1 + i], rate[i]) || !std::isfinite(rate[i])) return ConsoleResult::failure(usage);
    input->gyro_reading(a[0] == "phone" ? InputSystem::GyroDevice::Phone : InputSystem::GyroDevice::Gamepad,
                        rate);
    return ConsoleResult::success();
}

// pad BUTTON down|up, pad axis NAME VALUE: a gamepad, with the names the bindings use.
ConsoleResult pad_command(World& w, const Console::Args& a) {
    InputSystem* input = w.system<InputSystem>();
    if (!input) return ConsoleResult::failure("no input system");
    const char* usage = "usage: pad BUTTON down|up | pad axis NAME VALUE";
    if (a.size() == 3 && a[0] == "axis") {
        InputSystem::GamepadAxis axis{};
        if (!InputSystem::gamepad_axis_named(a[1], axis))
            return ConsoleResult::failure(
                "pad axis: NAME is leftx, lefty, rightx, righty, lefttrigger or righttrigger");
        const bool trigger =
            axis == InputSystem::GamepadAxis::LeftTrigger || axis == InputSystem::GamepadAxis::RightTrigger;
        float v = 0;
        // The finite test is needed because NaN compares false with both limits and would slip
        // through. -0.5 is accepted for a stick but refused for a trigger.
        if (!parse_float(a[2], v) || !std::isfinite(v) || v > 1 || v < (trigger ? 0.0f : -1.0f))
            return ConsoleResult::failure(trigger ? "pad axis: a trigger's VALUE is 0 to 1"
                                                  : "pad axis: a stick's VALUE is -1 to 1 (y up)");
        input->gamepad_axis(axis, v);
        return ConsoleResult::success();
    }
    bool down = false;
    if (a.size() != 2 || !parse_direction(a[1], down)) return ConsoleResult::failure(usage);
    // "a" or "gamepad a", as a binding names it.
    std::string name = Input::normalize_key_name(a[0]);
    // rfind from position 0 tests for a prefix, so "a" becomes "gamepad a" while "gamepad a" is
    // left alone.
    if (name.rfind("gamepad ", 0) != 0) name = "gamepad " + name;
    // The trigger names pass this test too, so "pad lefttrigger down" works as a plain button
    // without an axis value.
    if (!InputSystem::is_gamepad_button_name(name))
        return ConsoleResult::failure("pad: no gamepad button '" + a[0] + "'");
    // Gamepad buttons are held as keys with a prefixed name, so the key path serves them as well.
    input->key(name, down);
    return ConsoleResult::success();
}

}  // namespace

void add_input_console_commands(Console& console) {
    console.add("gyro", gyro_command);
    console.add("pad", pad_command);
    console.add("key", key_command);
    console.add("mouse", mouse_command);
    console.add("touch", touch_command);
}

}  // namespace horda
