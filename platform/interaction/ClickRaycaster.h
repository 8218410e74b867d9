#pragma once
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {

class Registry;
class SceneObject;

// Taps and clicks on scene objects, for the camera on its own object. A tap (a finger,
// or the left mouse button) that goes down and comes up without dragging, on no UI
// element (the UI has had it first; elements in `ui_pass_through` or inside one, a look
// panel say, let it through), casts a ray from the camera through the pointer: when the
// press and the release both first hit a collider of the same object, every component
// of that object gets on_clicked(). Within the camera's far plane; the ray skips what
// ray casts skip (the "IgnoreRaycast" layer, triggers when the scene says so). A frame
// whose game time stands still (a pause) takes no taps.
//
// Level data keys (defaults): "ui_pass_through" [] (objects), "dragThreshold" 10 (pixels).
class ClickRaycaster : public Component {
public:
    static void register_type(Registry& r);

    std::vector<Ref<SceneObject>> ui_pass_through;
    float drag_threshold = 10;

    void on_update() override;

private:
    struct Press {
        Ref<SceneObject> target;
        Vec2 position{0};
        bool dragged = false;
    };
    bool taken_by_ui(int pointer_id) const;
    SceneObject* object_under(Vec2 screen) const;

    std::map<int, Press> presses_;
};

}  // namespace horda
