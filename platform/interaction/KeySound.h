#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {

class Registry;
class AudioSource;

// Plays the clip of the AudioSource on its object once each time a key (or a gamepad
// button, "gamepad a") goes down: a sound a person can check by hand in a test scene.
// Level data keys (defaults): "key" "space" (a key name as the input manager reads it)
class KeySound : public Component {
public:
    std::string key = "space";

    void on_create() override;
    void on_update() override;

    static void register_type(Registry& r);

private:
    Ref<AudioSource> source_;  // empty once the source is destroyed
};

}  // namespace horda
