#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {

class Button;
class Registry;

// One stop of the focus for a setting made of buttons: left clicks `decrease`, right
// clicks `increase` (a switch gives the same button for both), Submit clicks `press` when
// there is one. Its rectangle is its buttons' together; its buttons are not stops of their
// own. Up and down leave it as from any stop.
//
// Level data keys (defaults): "decrease" null, "increase" null, "press" null (buttons)
class FocusStepper : public Component {
public:
    static void register_type(Registry& r);

    Ref<Button> decrease;
    Ref<Button> increase;
    Ref<Button> press;

    // Whether `b` is one of its buttons.
    bool owns(const Button* b) const;
};

}  // namespace horda
