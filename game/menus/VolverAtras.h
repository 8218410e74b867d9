#pragma once
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// Back (Esc, the gamepad's back) on a panel that opens screens over itself: `Atras` closes
// the topmost open screen of `pantallas` (the last in the list that is open) and, only when
// none is open, runs `siNoHay` (the pause panel's: resume). When its object shows, every
// screen of `pantallas` is closed, so a panel opens as it was made (the pause never opens
// on the settings screen left open the time before). While a screen's CONTROLS page waits
// for a control, back is that page's (Escape stops the wait; the gamepad's back is bound).
//
// Level data: pantallas [] (objects, bottom to top), siNoHay [] (bindings).
class VolverAtras : public horda::Component {
public:
    std::vector<horda::Ref<horda::SceneObject>> pantallas;
    std::vector<horda::Binding> siNoHay;

    void on_enable() override;
    void Atras();

    static void register_type(horda::Registry& r);
};
