/*
 * Reads an animator's controller in two steps: the JSON becomes a shared controller at once, and
 * the owner is bound to it later by a deferred call.
 */
#include "platform/animation/AnimatorControllerRef.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace horda {

void FieldTraits<AnimatorControllerRef>::read(const Json& j, AnimatorControllerRef& v, LoadContext& ctx) {
    // Stands in when the world has no AnimationSystem; the controller outlives it through its
    // shared pointer.
    AnimationLibrary local;
    AnimationSystem* system = ctx.world().system<AnimationSystem>();
    AnimationLibrary& library = system ? system->library() : local;
    std::shared_ptr<const AnimatorController> controller;
    try {
        if (j.is_null()) controller = nullptr;
        else if (j.is_string()) controller = library.controller(ctx.world().assets(), j.get<std::string>());
        else if (j.is_object()) controller = library.parse_controller(ctx.world().assets(), j);
        else ctx.fail("expected a controller object, a controller name or null");
    } catch (const AnimationDataError& e) {
        ctx.fail(e.what());
    }
    v.controller = controller;
    if (!v.owner) return;
    // Deferred because bind() looks up descendants and components that may not exist yet. The call
    // keeps references, so v and ctx must stay in place until it has run.
    ctx.defer([&v, &ctx] {
        const std::string error = v.owner->bind(v.controller);
        if (!error.empty()) ctx.fail(error);
    });
}

std::string FieldTraits<AnimatorControllerRef>::text(const AnimatorControllerRef& v) {
    if (!v.controller) return "null";
    std::string s = "states [";
    for (size_t i = 0; i < v.controller->states.size(); ++i)
        s += (i ? ", " : "") + v.controller->states[i].name;
    return s + "]";
}

}  // namespace horda
