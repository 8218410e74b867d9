#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputDevice.h"

namespace horda {

class Registry;
class SceneObject;

// Shows UI objects only while the input in use (InputDevice.h) is one of `shown_with`: the
// touch controls of a HUD while a finger plays, a key prompt while keys or a gamepad do.
// Hidden, an object and everything below it are neither drawn nor hit by pointers nor
// focused; their components go on running, their buttons still click from bindings and
// the console, and their active flags stay as they are (code that shows and hides them, a
// door's button, goes on doing so). `also_while`: they show also while one of these
// objects is active (an editor of their layout, say). The UI reads it every frame.
//
// Level data keys (defaults): "targets" [] (objects; none: this object), "shown_with"
//   ["Touch"] (of "Touch", "Mouse", "Keyboard", "Gamepad"), "also_while" [] (objects)
class InputVisibility : public Component {
public:
    static void register_type(Registry& r);

    std::vector<Ref<SceneObject>> targets;
    std::vector<InputDevice> shown_with{InputDevice::Touch};
    std::vector<Ref<SceneObject>> also_while;

    // Whether the targets show while `device` is in use.
    bool shows(InputDevice device) const;
};

}  // namespace horda
