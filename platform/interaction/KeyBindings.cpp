/*
 * Turns edges of keys, mouse buttons, the wheel and game actions into calls of level-defined
 * bindings. FieldTraits reads each entry from JSON into a KeyBinding, and on_update then polls the
 * input once per update, works out for each entry whether it went down or is up, and runs its
 * bindings. The flags in held_ run parallel to entries and pair downs with ups; on_disable pays
 * out the ups still owed. Mouse presses pass through press_belongs_to_ui first, so the UI keeps
 * those that landed on it.
 */
#include "platform/interaction/KeyBindings.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace horda {

std::string KeyBinding::describe() const {
    switch (source) {
        case Source::Key: return "key " + key;
        case Source::MouseButton: return "mouse " + std::to_string(mouse_button);
        case Source::Wheel: return wheel > 0 ? "wheel up" : "wheel down";
        case Source::Action: return "action " + action;
    }
    return "?";
}

void FieldTraits<KeyBinding>::read(const Json& j, KeyBinding& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"key\"|\"mouse\"|\"wheel\"|\"action\", \"on_down\", \"on_up\"}");
    // Counts the source keys while refusing unknown ones, so a misspelt key is reported by name
    // rather than ignored, and an entry naming two sources, such as "key" and "mouse", fails
    // instead of one winning.
    int sources = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "key" || k == "mouse" || k == "wheel" || k == "action") ++sources;
        else if (k != "on_down" && k != "on_up") ctx.fail("unknown key binding key '" + k + "'");
    }
    if (sources != 1)
        ctx.fail("a key binding needs exactly one of \"key\", \"mouse\", \"wheel\", \"action\"");
    if (auto a = j.find("action"); a != j.end()) {
        if (!a->is_string() || a->get<std::string>().empty() ||
            Input::has_control_character(a->get<std::string>()))
            ctx.fail("\"action\" must be an action name");
        v.source = KeyBinding::Source::Action;
        v.action = a->get<std::string>();
    } else if (auto it = j.find("key"); it != j.end()) {
        if (!it->is_string() || Input::normalize_key_name(it->get<std::string>()).empty())
            ctx.fail("\"key\" must be a key name");
        if (Input::has_control_character(it->get<std::string>()))
            ctx.fail("\"key\" must be a key name, without control characters (NUL, tab, ...)");
        v.source = KeyBinding::Source::Key;
        // The name is stored normalised, the same form that was tested for emptiness above.
        v.key = Input::normalize_key_name(it->get<std::string>());
    } else if (auto m = j.find("mouse"); m != j.end()) {
        if (!m->is_number_integer() || m->get<int>() < 0 || m->get<int>() >= Input::kMouseButtons)
            ctx.fail("\"mouse\" must be a button 0 to " + std::to_string(Input::kMouseButtons - 1));
        v.source = KeyBinding::Source::MouseButton;
        v.mouse_button = m->get<int>();
    } else {
        const Json& w = j["wheel"];
        if (w != "up" && w != "down") ctx.fail("\"wheel\" must be \"up\" or \"down\"");
        v.source = KeyBinding::Source::Wheel;
        v.wheel = w == "up" ? 1 : -1;
    }
    // The context's key is extended while a list is read, so a failure inside it is reported as,
    // say, "entries.on_down", and is put back afterwards for the caller's next field.
    const std::string key = ctx.key;
    for (const char* list : {"on_down", "on_up"}) {
        auto it = j.find(list);
        if (it == j.end()) continue;
        ctx.key = key + "." + list;
        // The fourth character tells the lists apart: 'd' in "on_down", 'u' in "on_up".
        FieldTraits<std::vector<Binding>>::read(*it, list[3] == 'd' ? v.on_down : v.on_up, ctx);
    }
    ctx.key = key;
}

void KeyBindings::register_type(Registry& r) {
    r.component<KeyBindings>("KeyBindings")
        .field("entries", &KeyBindings::entries)
        .field("ignore_when_frozen", &KeyBindings::ignore_when_frozen)
        .field("ui_pass_through", &KeyBindings::ui_pass_through);
}

void KeyBindings::call(const std::vector<Binding>& bindings) {
    // A copy: a binding may change the entries (or disable this component) while it runs.
    const std::vector<Binding> copy = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const Binding& b : copy) b.invoke();
}

void KeyBindings::on_enable() {
    held_.assign(entries.size(), false);
    // Remembered so that on_update can refuse downs for the rest of this frame.
    enabled_frame_ = time().frame();
}

void KeyBindings::on_disable() {
    // The flags are moved out before any binding runs: held() already answers false during the
    // calls, and an on_update loop that is still running stops at its held_.size() check.
    std::vector<bool> held;
    held.swap(held_);
    for (size_t i = 0; i < held.size() && i < entries.size(); ++i)
        if (held[i]) call(entries[i].on_up);
}

bool KeyBindings::press_belongs_to_ui(int button) const {
    const UiSystem* ui = world().system<UiSystem>();
    const InputSystem* input = world().system<InputSystem>();
    // Without a UI or an input system no press can belong to the UI, so the scene gets it.
    if (!ui || !input) return false;
    UiSystem::PressHit hit;
    if (button == 0 && input->input().emulate_touch_with_mouse()) {
        // The left button plays a finger, under a touch id: ask what lies under it.
        Graphic* g = ui->raycast(input->input().mouse_position());
        hit = {g != nullptr, g ? &g->object() : nullptr};
    } else {
        hit = ui->press_hit(mouse_pointer_id(button));
    }
    if (!hit.on_ui) return false;
    for (const Ref<SceneObject>& through : ui_pass_through) {
        // Climbs from the element hit through its parents; meeting a pass-through object anywhere
        // on the way gives the press to the scene. A hit without an object never matches and stays
        // with the UI.
        for (const SceneObject* o = hit.object.get(); o && through; o = o->parent())
            if (o == through.get()) return false;
    }
    return true;
}

void KeyBindings::action_edges(const KeyBinding& e, bool& went_down, bool& is_up) const {
    const InputSystem& system = *world().system<InputSystem>();
    const Input& in = system.input();
    // Starts from "nothing pressed, nothing held" and lets each control change that: one press is
    // enough for a down, one control still held is enough to prevent the up. A control released
    // this frame no longer counts as held.
    went_down = false;
    is_up = true;
    for (const std::string& c : system.action_controls(e.action)) {
        const int b = Input::mouse_button_of(c);
        if (in.control_pressed(c) && !(b >= 0 && press_belongs_to_ui(b))) went_down = true;
        if (in.control_held(c) && !in.control_released(c)) is_up = false;
    }
}

void KeyBindings::on_update() {
    const InputSystem* system = world().system<InputSystem>();
    if (!system) return;
    const Input& in = system->input();
    // The entries may have changed in number since the last update; new ones start as not held.
    held_.resize(entries.size(), false);
    const bool frozen = ignore_when_frozen && time().delta() == 0;
    const bool may_go_down = !frozen && time().frame() != enabled_frame_;
    // By index, re-checked each time: a binding may change the entries.
    for (size_t i = 0; i < entries.size() && i < held_.size(); ++i) {
        const KeyBinding& e = entries[i];
        bool went_down = false, is_up = false;
        switch (e.source) {
            case KeyBinding::Source::Key:
                went_down = in.key_pressed(e.key);
                // The release edge is tested as well as the held state, so a tap that goes down
                // and up within one frame gives both calls in that frame, and a key no longer held
                // gets its up even without an edge.
                is_up = in.key_released(e.key) || !in.key_held(e.key);
                break;
            case KeyBinding::Source::MouseButton:
                went_down = in.mouse_button_pressed(e.mouse_button) && !press_belongs_to_ui(e.mouse_button);
                is_up = in.mouse_button_released(e.mouse_button) || !in.mouse_button_held(e.mouse_button);
                break;
            case KeyBinding::Source::Action: action_edges(e, went_down, is_up); break;
            case KeyBinding::Source::Wheel: {
                const float y = in.mouse_scroll_delta().y;
                if (may_go_down && (e.wheel > 0 ? y > 0 : y < 0)) {
                    call(e.on_down);
                    // The entry is looked up again, because on_down may have changed the vector
                    // and left e dangling.
                    if (i < entries.size()) call(entries[i].on_up);
                }
                // A wheel step is over at once, so it never enters held_ and skips the code below.
                continue;
            }
        }
        // An entry already held ignores further presses: with an action on two keys, pressing the
        // second while the first is down does not run on_down again.
        if (went_down && may_go_down && !held_[i]) {
            // Set before the call, so that an on_disable during on_down finds the flag and runs
            // the matching on_up.
            held_[i] = true;
            call(e.on_down);
        }
        // Both sizes are checked again since on_down may have shrunk either vector. This is no
        // else branch: a tap within one frame goes down above and comes up here.
        if (i < held_.size() && i < entries.size() && held_[i] && is_up) {
            held_[i] = false;
            call(entries[i].on_up);
        }
    }
}

}  // namespace horda
