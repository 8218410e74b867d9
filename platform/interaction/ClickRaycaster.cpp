/*
 * Turns pointer presses into clicks on scene objects. A press remembers the object under it, and
 * the release calls on_clicked on that object's components if the pointer was not dragged and
 * still hits the same object. The frame's pointer events are replayed in order, with one pending
 * press kept per pointer id. Rays go through the Camera on this component's own object.
 */
#include "platform/interaction/ClickRaycaster.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace horda {

namespace {

// The right and middle mouse buttons aim and do other things; they never tap.
bool taps(int pointer_id) { return pointer_id >= 0 || pointer_id == mouse_pointer_id(0); }

}  // namespace

void ClickRaycaster::register_type(Registry& r) {
    r.component<ClickRaycaster>("ClickRaycaster")
        .field("ui_pass_through", &ClickRaycaster::ui_pass_through)
        .field("dragThreshold", &ClickRaycaster::drag_threshold);
}

bool ClickRaycaster::taken_by_ui(int pointer_id) const {
    const UiSystem* ui = world().system<UiSystem>();
    if (!ui) return false;
    const UiSystem::PressHit hit = ui->press_hit(pointer_id);
    if (!hit.on_ui) return false;
    for (const Ref<SceneObject>& through : ui_pass_through) {
        // Climbs from the hit object through its parents, so listing a panel also lets presses on
        // its descendants through. An empty entry is skipped.
        for (const SceneObject* o = hit.object.get(); o && through; o = o->parent())
            if (o == through.get()) return false;
    }
    return true;
}

SceneObject* ClickRaycaster::object_under(Vec2 screen) const {
    const Camera* camera = object().get_component<Camera>();
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!camera || !physics) return nullptr;
    const AppServices& app = world().app();
    const Vec3 direction = camera->direction_through(screen, app.screen_width, app.screen_height);
    const auto hit = physics->raycast(object().position(), direction, camera->far_plane);
    return hit && hit->collider ? &hit->collider->object() : nullptr;
}

void ClickRaycaster::on_update() {
    const InputSystem* input = world().system<InputSystem>();
    if (!input) return;
    // With time stopped neither a press nor a release clicks, but events are still read so that
    // presses_ stays current.
    const bool frozen = time().delta() == 0;
    // Copied: a clicked component may change the input's state.
    const std::vector<PointerInput> events = input->input().pointer_events();
    for (const PointerInput& e : events) {
        if (!taps(e.id)) continue;
        switch (e.kind) {
            case PointerInput::Kind::Down:
                // Forgets a press whose release never came; otherwise a press refused below could
                // still click the old target.
                presses_.erase(e.id);
                if (frozen || taken_by_ui(e.id)) break;
                if (SceneObject* target = object_under(e.position))
                    presses_[e.id] = Press{target, e.position};
                break;
            case PointerInput::Kind::Move:
                // Measured straight from the press point, and never reset: with a threshold of 10,
                // moving from (100, 100) to (106, 108) is a drag even if the pointer returns.
                if (auto it = presses_.find(e.id);
                    it != presses_.end() && glm::length(e.position - it->second.position) >= drag_threshold)
                    it->second.dragged = true;
                break;
            case PointerInput::Kind::Up: {
                const auto it = presses_.find(e.id);
                if (it == presses_.end()) break;
                const Press press = it->second;
                presses_.erase(it);
                if (press.dragged || frozen || !press.target) break;
                SceneObject* target = object_under(e.position);
                // The target is known to be non-null here, so a release over nothing fails this
                // test too.
                if (target != press.target.get()) break;
                // Handles are gathered first because a handler may add or destroy components; each
                // one is checked again just before its call.
                std::vector<Ref<Component>> receivers;
                for (const auto& c : target->components()) receivers.emplace_back(c.get());
                for (const Ref<Component>& ref : receivers) {
                    Component* c = ref.get();
                    if (!c || !c->created() || c->inert() || c->pending_destroy() ||
                        !c->is_active_and_enabled())
                        continue;
                    world().guard(*c, false, [&] { c->on_clicked(); });
                }
                break;
            }
        }
    }
}

}  // namespace horda
