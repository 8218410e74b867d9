#pragma once
// Advances every active Animator once a frame by the frame time (game time: a
// time scale of 0 freezes animation), after the components' per-frame steps.
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace horda {

class Animator;
class Registry;

class AnimationSystem : public System {
public:
    void add(Animator& animator);
    void update(World& world) override;
    AnimationLibrary& library() { return library_; }

private:
    std::vector<Ref<Animator>> animators_;
    AnimationLibrary library_;
};

void register_animation_types(Registry& registry);

}  // namespace horda
