#pragma once
#include "platform/core/Component.h"

namespace horda {

class Registry;

// The ears of the scene, normally on the camera: the sound is heard from this
// object's position and orientation. The first active one counts. No level data keys.
class AudioListener : public Component {
public:
    static void register_type(Registry& r);
};

}  // namespace horda
