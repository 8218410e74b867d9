#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda
class Timer;

// Places the player at a random spawn point and then starts the level countdown
// (the Timer on the same object). Only the position changes.
//
// Level data:
//   tag            string  ""    the tag of the spawn-point objects
//   playerPrefabs  object  null  the player object that is moved
//   player         object  null  nothing reads it
class ControlPlayer : public horda::Component {
public:
    std::string tag;
    horda::Ref<horda::SceneObject> playerPrefabs;
    horda::Ref<horda::SceneObject> player;
    std::vector<horda::Ref<horda::SceneObject>> points;
    horda::Ref<horda::SceneObject> puntoseleccionado;
    horda::Ref<Timer> timer;

    void on_start() override;
    void playerPoint();

    static void register_type(horda::Registry& r);
};
