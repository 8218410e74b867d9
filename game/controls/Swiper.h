#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// Swipe rotation of a camera: the turn rate grows with the finger's distance from where
// it went down; the pitch stays within ±45 degrees. The swipe step runs every frame.
//
// Level data: cam (camera object, null), rotspeed (0.5), dir (-1).
class Swiper : public horda::Component {
public:
    static constexpr float kLimitePitch = 45;

    horda::Ref<horda::SceneObject> cam;
    float rotspeed = 0.5f;
    float dir = -1;

    void on_start() override;
    void on_update() override { FixeUpdate(); }

    float pitch() const { return rotX; }
    float yaw() const { return rotY; }
    static void register_type(horda::Registry& r);

private:
    void FixeUpdate();

    horda::Touch iniTouch{0, horda::Vec2(0), horda::Vec2(0), horda::TouchPhase::Began};
    float rotX = 0;
    float rotY = 0;
    horda::Vec3 origrot{0};
};
