/*
 * Turns one finger's position into a stick value and moves the knob, and the ring if there is one,
 * to match. A press claims the stick and, when floating, first shifts its centre; presses and
 * drags then go through follow, which computes the value in this object's local space and places
 * the knob. Release clears the value and the shift, which sends both parts back to the rest
 * positions taken at start.
 */
#include "platform/ui/OnScreenStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace horda {

void OnScreenStick::register_type(Registry& r) {
    r.component<OnScreenStick>("OnScreenStick")
        .field("radius", &OnScreenStick::radius)
        .field("knob", &OnScreenStick::knob)
        .field("floating", &OnScreenStick::floating)
        .field("base", &OnScreenStick::base);
}

// A positive radius wins, then half the ring's width when floating, then half this object's own
// width. Without any of them the result is 0, which value_at turns into a zero value.
float OnScreenStick::travel() const {
    if (radius > 0) return radius;
    if (const RectTransform* b = floating ? base.get() : nullptr) return b->size().x * 0.5f;
    const RectTransform* rt = object().get_component<RectTransform>();
    return rt ? rt->size().x * 0.5f : 0.0f;
}

Vec2 OnScreenStick::rest_centre() const {
    const RectTransform* rt = object().get_component<RectTransform>();
    if (!rt) return Vec2(0);
    const RectTransform* b = floating ? base.get() : nullptr;
    if (!b) return rt->rect().center();
    // The ring placed at its rest position in this object's rectangle.
    RectPlacement rest = b->placement();
    // While held, the ring's own anchored position already includes the shift, so its rest
    // position is put in; otherwise value_at would count the shift twice.
    rest.anchored_position = base_rest_;
    return rect_layout::rect_in_parent(rt->rect(), rest).center();
}

Vec2 OnScreenStick::value_at(const Vec2& local) const {
    const RectTransform* rt = object().get_component<RectTransform>();
    const float r = travel();
    if (!rt || !(r > 0)) return Vec2(0);
    Vec2 v = (local - (rest_centre() + shift_)) / r;
    const float len = glm::length(v);
    if (!std::isfinite(len)) return Vec2(0);
    // Only longer vectors are scaled back, keeping their direction: with a travel of 50, an offset
    // of (60, 80) gives (1.2, 1.6), length 2, and ends as (0.6, 0.8).
    if (len > 1) v /= len;
    return v;
}

void OnScreenStick::on_start() { take_rest_from_layout(); }

void OnScreenStick::take_rest_from_layout() {
    held_ = false;
    value_ = Vec2(0);
    shift_ = Vec2(0);
    if (RectTransform* k = knob.get()) knob_rest_ = k->anchored_position;
    if (RectTransform* b = base.get()) base_rest_ = b->anchored_position;
    rest_known_ = true;
}

void OnScreenStick::on_disable() { release(); }

void OnScreenStick::on_pointer_down(const UiPointerEvent& e) {
    if (held_) return;  // another finger has it
    held_ = true;
    pointer_id_ = e.pointer_id;
    const RectTransform* rt = object().get_component<RectTransform>();
    Vec2 local;
    if (floating && rt && screen_point_to_local_point_in_rectangle(*rt, e.position, local)) {
        // The centre goes under the thumb, but the ring stays whole inside the zone.
        const UiRect zone = rt->rect();
        const Vec2 half = base ? base->size() * 0.5f : Vec2(travel());
        const Vec2 lo = zone.min + half, hi = zone.max - half;
        // In a zone from 0 to 400 with a half width of 60, a touch at 20 puts the centre at 60. A
        // zone smaller than the ring would give std::clamp reversed bounds, so its middle is used
        // instead.
        const Vec2 centre(lo.x <= hi.x ? std::clamp(local.x, lo.x, hi.x) : zone.center().x,
                          lo.y <= hi.y ? std::clamp(local.y, lo.y, hi.y) : zone.center().y);
        shift_ = centre - rest_centre();
    }
    follow(e.position);
}

void OnScreenStick::on_drag(const UiPointerEvent& e) {
    if (held_ && e.pointer_id == pointer_id_) follow(e.position);
}

void OnScreenStick::on_pointer_up(const UiPointerEvent& e) {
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
    shift_ = Vec2(0);
    place_knob();
}

void OnScreenStick::place_knob() const {
    // Until the rest positions are taken they are zero, and a disable before the start would write
    // them over the layout's own.
    if (!rest_known_) return;
    // Anchored positions are in the parent's units; the ring and the knob sit in this
    // object (or in the ring) at the same scale, so offsets map one to one.
    RectTransform* b = base.get();
    if (b) b->anchored_position = base_rest_ + shift_;
    if (RectTransform* k = knob.get()) {
        // A knob that is the ring's child already moves with it, so adding the shift again would
        // move it twice as far.
        const bool rides_on_ring = b && k->object().parent() == &b->object();
        k->anchored_position = knob_rest_ + (rides_on_ring ? Vec2(0) : shift_) + value_ * travel();
    }
}

}  // namespace horda
