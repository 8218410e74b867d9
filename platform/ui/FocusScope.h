#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {

class Registry;
class SceneObject;

// A panel the keys and the gamepad can drive (UiSystem's focus): while it is shown and the
// last shown scope in draw order (canvases by sort order, then their trees), the focus
// moves between its stops: the buttons below it that can be clicked and are shown, and its
// FocusSteppers, but not those of a scope nested in it. The focus starts on the first stop
// of `first` each time the panel shows (none of them: the first stop in reading order);
// when a scope over it closes, it comes back where it was. A scope without stops (a loading
// screen) holds the focus away from the panels under it.
//
// Level data keys (defaults): "first" [] (stops, best first: the panel's main action),
//   "also" [] (objects outside this one whose stops belong to it, as a header's)
class FocusScope : public Component {
public:
    static void register_type(Registry& r);

    std::vector<Ref<SceneObject>> first;
    std::vector<Ref<SceneObject>> also;
};

}  // namespace horda
