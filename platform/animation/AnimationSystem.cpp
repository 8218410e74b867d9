#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace horda {

void AnimationSystem::add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationSystem::update(World& world) {
    const float dt = world.time().delta();
    // Events may create animators (copies of templates): those wait for the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->is_active_and_enabled() && !a->inert()) a->advance(dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void register_animation_types(Registry& registry) { Animator::register_type(registry); }

}  // namespace horda
