/*
 * Builds and drives the full-screen panel shown during an advert: a title, a countdown, a hint and
 * the Skip and Close buttons. create makes the whole object tree once and leaves it hidden; show
 * sets the title and button layout and reveals it, refresh updates the countdown and unlocks
 * Close, and hide puts it away for the next use. Button presses run the registered operations by
 * name, which pass the decision to StandInAdService; the overlay does not hide itself.
 */
#include "platform/ads/AdvertOverlay.h"

#include <cmath>

#include "platform/ads/StandInAdService.h"
#include "platform/core/Binding.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace horda {

namespace {

using Place = UiPlace;

Place stretched() { return ui_stretched(); }

Text* label(World& world, const std::string& name, SceneObject* parent, const Place& p,
            const std::string& text, float size, Color color = Color{1, 1, 1, 1}) {
    return ui_label(world, name, parent, p, text, size, color);
}

SceneObject* canvas(World& world, const std::string& name, SceneObject* parent, int order, bool safe_area) {
    return ui_canvas(world, name, parent, order, safe_area);
}

Button* button(World& world, AdvertOverlay& overlay, const std::string& name, SceneObject* parent,
               const Place& p, const std::string& text, Color color, const char* op) {
    SceneObject* o = ui_object(world, name, parent, p);
    auto* img = o->add_component<Image>();
    img->color = color;
    img->corner_radius = 18;
    auto* b = o->add_component<Button>();
    // Opaque while it waits for the countdown: nothing of the game shows through it.
    b->disabled_color = Color{0.5f, 0.5f, 0.52f, 1};
    Binding call;
    call.target = &overlay;
    // The operation is found by name and the lookup is used unchecked, so register_type must have
    // run before create, and `op` must be one of the names it registers.
    call.op = Registry::instance().find(typeid(AdvertOverlay))->find_op(op);
    call.description = overlay.object().path() + " AdvertOverlay." + op;
    b->on_click.push_back(call);
    label(world, "Label", o, stretched(), text, 36);
    return b;
}

}  // namespace

// The names given here must match the strings that create passes for the two buttons.
void AdvertOverlay::register_type(Registry& r) {
    r.component<AdvertOverlay>("AdvertOverlay")
        .op("close", &AdvertOverlay::close)
        .op("skip", &AdvertOverlay::skip);
}

AdvertOverlay& AdvertOverlay::create(World& world) {
    SceneObject* root = world.create_object(kName);
    // The tree outlives a level change, so the references to its widgets stay usable in the next
    // level.
    world.keep_across_loads(*root);
    auto& self = *root->add_component<AdvertOverlay>();

    // Two canvases: this one ignores the safe area so the shade reaches the screen's edges, while
    // the panel sorts one step above it and keeps its text and buttons inside the safe area.
    SceneObject* backdrop = canvas(world, "Backdrop", root, kSortOrder, false);
    ui_object(world, "Shade", backdrop, stretched())->add_component<Image>()->color =
        Color{0.03f, 0.03f, 0.05f, 0.96f};

    SceneObject* panel = canvas(world, "Panel", root, kSortOrder + 1, true);
    SceneObject* frame =
        ui_object(world, "Frame", panel, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0, 40), Vec2(760, 420)});
    auto* frame_img = frame->add_component<Image>();
    frame_img->color = Color{0.12f, 0.13f, 0.17f, 1};
    frame_img->corner_radius = 24;
    const Vec2 top(0.5f, 1), mid(0.5f);
    label(world, "Title", frame, {top, top, top, Vec2(0, -24), Vec2(700, 50)}, "ADVERT", 34,
          Color{0.65f, 0.68f, 0.75f, 1});
    // This label, the countdown and the hint start empty: show fills the first, refresh the other
    // two.
    self.placement_ = label(world, "Placement", frame, {top, top, top, Vec2(0, -90), Vec2(700, 80)}, "", 60);
    self.countdown_ = label(world, "Countdown", frame, {mid, mid, mid, Vec2(0, -40), Vec2(300, 140)}, "", 110,
                            Color{1, 0.78f, 0.2f, 1});
    self.hint_ =
        label(world, "Hint", frame, {Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 24), Vec2(700, 44)},
              "", 28, Color{0.8f, 0.82f, 0.88f, 1});

    const Vec2 bottom(0.5f, 0);
    self.skip_ =
        button(world, self, "Skip", panel, {bottom, bottom, bottom, Vec2(-kButtonOffset, 40), Vec2(300, 100)},
               "Skip", Color{0.35f, 0.37f, 0.42f, 1}, "skip");
    self.close_ =
        button(world, self, "Close", panel, {bottom, bottom, bottom, Vec2(kButtonOffset, 40), Vec2(300, 100)},
               "Close", Color{0.16f, 0.62f, 0.3f, 1}, "close");
    // Keys and gamepads drive it too; the focus goes to Close once it can be pressed.
    panel->add_component<FocusScope>()->first.emplace_back(&self.close_->object());
    // Hidden only once everything is built; show makes it active.
    root->set_active(false);
    return self;
}

// The countdown, the hint and whether Close can be pressed stay as they were until the next
// refresh.
void AdvertOverlay::show(const std::string& title, bool skippable) {
    if (placement_) placement_->text = title;
    if (skip_) skip_->object().set_active(skippable);
    // Alone, the close button sits in the middle; beside the skip button, to its right.
    if (RectTransform* rt = close_ ? close_->object().get_component<RectTransform>() : nullptr)
        rt->anchored_position.x = skippable ? kButtonOffset : 0.0f;
    object().set_active(true);
}

void AdvertOverlay::refresh(float remaining, bool can_close) {
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1: the count does not show 0 while
    // time remains.
    if (countdown_)
        countdown_->text = can_close ? "" : format_int(static_cast<long long>(std::ceil(remaining)));
    if (hint_) hint_->text = can_close ? "The advert has ended" : "The advert ends in a few seconds";
    // Compares with the state before this call, so it must come before the assignment below. Focus
    // is then requested once, as Close unlocks, and later refreshes do not pull it back from
    // another button.
    if (close_ && can_close && !close_->interactable)
        if (auto* ui = world().system<UiSystem>()) ui->request_focus(close_->object());
    if (close_) close_->interactable = can_close;
}

void AdvertOverlay::hide() { object().set_active(false); }

// Both operations go to the service of the overlay's own world.
void AdvertOverlay::close() { StandInAdService::of(world()).close(); }
void AdvertOverlay::skip() { StandInAdService::of(world()).skip(); }

}  // namespace horda
