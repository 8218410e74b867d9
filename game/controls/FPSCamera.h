#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda
class ControlJoystyck;

// Pointer look (yaw on this object, pitch on its camera), fixed steps on W/S/A/D, and a
// move term from the on-screen stick; keys and stick both walk along the object's own axes,
// where the player faces.
//
// Level data: FPS_Camera (camera object, null), horizontalSpeed (0), verticalSpeed (0),
//             velocidad (3 units per second at full deflection: a held key's 0.1 per frame
//             at the game's 30 frames per second, so stick and keys walk alike),
//             S1 (ControlJoystyck, null).
class FPSCamera : public horda::Component {
public:
    static constexpr float kPaso = 0.1f;              // world units per frame per held key
    static constexpr float kVelocidadPorDefecto = 3;  // kPaso × 30 frames per second

    horda::Ref<horda::SceneObject> FPS_Camera;
    float horizontalSpeed = 0;
    float verticalSpeed = 0;
    float velocidad = kVelocidadPorDefecto;
    horda::Ref<ControlJoystyck> S1;

    void on_update() override;
    static void register_type(horda::Registry& r);

private:
    float hmouse = 0;
    float vmouse = 0;
    float speed = 5;
    float rotationSpeed = 10;
};
