#pragma once
// The "controller" field of an Animator: an inline controller object, or "NAME" for
// assets/animations/NAME.json. Once every object of the file exists, the animator
// binds it: clip parts to descendants and event names to operations of the
// object's components; a name that does not resolve refuses the scene.
#include <memory>

#include "platform/animation/AnimatorController.h"
#include "platform/core/FieldTraits.h"

namespace horda {

class Animator;

struct AnimatorControllerRef {
    std::shared_ptr<const AnimatorController> controller;
    Animator* owner = nullptr;  // set by the Animator that holds the field

    explicit operator bool() const { return controller != nullptr; }
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static std::string type_name() { return "animator controller name or null"; }
    static constexpr bool kReadsFiles = true;  // cached: a load may read it ahead
    static void read(const Json& j, AnimatorControllerRef& v, LoadContext& ctx);
    static std::string text(const AnimatorControllerRef& v);
};

}  // namespace horda
