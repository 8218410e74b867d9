#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Services.h"
#include "platform/ui/RectTransform.h"

namespace horda {

void Canvas::register_type(Registry& r) {
    r.component<Canvas>("Canvas")
        .field("reference_resolution", &Canvas::reference_resolution)
        .field("match_width_or_height", &Canvas::match_width_or_height)
        .field("use_safe_area", &Canvas::use_safe_area)
        .field("sort_order", &Canvas::sort_order);
}

void Canvas::on_create() {
    // Code that treats the canvas as a rectangle (screen-to-local conversions) finds one.
    if (!rect_transform()) object().add_component<RectTransform>();
}

bool Canvas::is_root() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent()) {
        if (o->get_component<Canvas>()) return false;
    }
    return true;
}

RectTransform* Canvas::rect_transform() const { return object().get_component<RectTransform>(); }

void Canvas::apply_screen(const AppServices& app) {
    const Vec2 screen(static_cast<float>(std::max(app.screen_width, 1)), static_cast<float>(std::max(app.screen_height, 1)));
    UiRect area{Vec2(0), screen};
    if (use_safe_area && app.safe_w > 0 && app.safe_h > 0) {
        // Clamped to the screen, so a stale safe area never puts the UI off screen.
        const Vec2 lo = glm::clamp(Vec2(app.safe_x, app.safe_y), Vec2(0), screen);
        const Vec2 hi = glm::clamp(Vec2(app.safe_x + app.safe_w, app.safe_y + app.safe_h), Vec2(0), screen);
        if (hi.x > lo.x && hi.y > lo.y) area = {lo, hi};
    }
    // The scale follows the whole screen, so a notch does not shrink the UI; the
    // layout then fits inside the safe area.
    scale_ = rect_layout::canvas_scale(screen, reference_resolution, match_width_or_height);
    size_ = area.size() / scale_;

    SceneObject& obj = object();
    obj.set_local_rotation(quat_identity());
    obj.set_local_scale(Vec3(scale_, scale_, 1));
    obj.set_position(Vec3(area.center(), 0));
    if (RectTransform* rt = rect_transform()) rt->apply_fixed_size(size_);
}

}  // namespace horda
