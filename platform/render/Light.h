#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;

enum class LightKind { Directional, Point, Spot };

template <>
struct EnumNames<LightKind> {
    static constexpr std::pair<LightKind, const char*> values[] = {
        {LightKind::Directional, "directional"}, {LightKind::Point, "point"}, {LightKind::Spot, "spot"}};
};

// A light at its object: directional and spot lights shine along the object's +Z
// (a spot light on the camera object is a flashlight). Switched on and off by
// enabling the component; game code changes `intensity` directly.
//
// Level data keys (defaults): "kind" "point" (directional, point, spot), "color" white,
//   "intensity" 1, "range" 10 (point, spot), "spot_angle" 30 (full cone, degrees),
//   "enabled" true.
class Light : public Component {
public:
    static void register_type(Registry& r);
    void on_enable() override;
    void on_disable() override;

    LightKind kind = LightKind::Point;
    Color color;
    float intensity = 1;
    float range = 10;
    float spot_angle = 30;
};

}  // namespace horda
