#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/MoveActionReceiver.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// Pointer look without keys; keeps the latest movement input (raw axes or the "Move"
// action) in inputvector, which nothing moves by.
//
// Level data: fps_camera (camera object, null), horaizontalSpeed (0), verticalSpeed (0).
class FPS_Camera : public horda::Component, public horda::MoveActionReceiver {
public:
    horda::Ref<horda::SceneObject> fps_camera;
    float horaizontalSpeed = 0;
    float verticalSpeed = 0;

    void on_update() override;
    void on_move(horda::Vec2 value) override;
    horda::Vec3 input_vector() const { return inputvector; }

    static void register_type(horda::Registry& r);

private:
    float h = 0;
    float v = 0;
    horda::Vec3 inputvector{0};
};
