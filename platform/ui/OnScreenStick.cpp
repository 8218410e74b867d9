#include "platform/ui/OnScreenStick.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace horda {

void OnScreenStick::register_type(Registry& r) {
    r.component<OnScreenStick>("OnScreenStick").field("radius", &OnScreenStick::radius).field("knob", &OnScreenStick::knob);
}

float OnScreenStick::travel() const {
    if (radius > 0) return radius;
    const RectTransform* rt = object().get_component<RectTransform>();
    return rt ? rt->size().x * 0.5f : 0.0f;
}

Vec2 OnScreenStick::value_at(const Vec2& local) const {
    const RectTransform* rt = object().get_component<RectTransform>();
    const float r = travel();
    if (!rt || !(r > 0)) return Vec2(0);
    Vec2 v = (local - rt->rect().center()) / r;
    const float len = glm::length(v);
    if (!std::isfinite(len)) return Vec2(0);
    if (len > 1) v /= len;
    return v;
}

void OnScreenStick::on_start() {
    if (RectTransform* k = knob.get()) {
        knob_rest_ = k->anchored_position;
        knob_rest_known_ = true;
    }
}

void OnScreenStick::on_disable() { release(); }

void OnScreenStick::on_pointer_down(const PointerEvent& e) {
    if (held_) return;  // another finger has it
    held_ = true;
    pointer_id_ = e.pointer_id;
    follow(e.position);
}

void OnScreenStick::on_drag(const PointerEvent& e) {
    if (held_ && e.pointer_id == pointer_id_) follow(e.position);
}

void OnScreenStick::on_pointer_up(const PointerEvent& e) {
    if (held_ && e.pointer_id == pointer_id_) release();
}

void OnScreenStick::follow(const Vec2& screen) {
    const RectTransform* rt = object().get_component<RectTransform>();
    Vec2 local;
    if (!rt || !screen_point_to_local_point_in_rectangle(*rt, screen, local)) return;
    value_ = value_at(local);
    place_knob();
}

void OnScreenStick::release() {
    held_ = false;
    value_ = Vec2(0);
    place_knob();
}

void OnScreenStick::place_knob() const {
    RectTransform* k = knob.get();
    if (!k || !knob_rest_known_) return;
    // The knob's anchored position is in its parent's units; the base is its parent
    // (or sits at the same scale), so the travel maps one to one.
    k->anchored_position = knob_rest_ + value_ * travel();
}

}  // namespace horda
