#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {

class Registry;
class SceneObject;

// Where the focus goes from this stop (its object is a button's or a FocusStepper's) when
// the rectangles alone would not give a sensible order: a stop for each direction, or null
// to keep the spatial choice. A link to something that is no stop now (hidden, locked)
// falls back to the spatial choice too.
//
// Level data keys (defaults): "up" null, "down" null, "left" null, "right" null (objects)
class FocusLinks : public Component {
public:
    static void register_type(Registry& r);

    Ref<SceneObject> up;
    Ref<SceneObject> down;
    Ref<SceneObject> left;
    Ref<SceneObject> right;
};

}  // namespace horda
