#pragma once
// TEMPORARY SEAM until the UI toolkit (platform/ui) is merged: the three widget
// components the game flow needs, with the fields the toolkit will have. Replaced by
// the toolkit's own Button, Text and Slider on merge; nothing else may grow here.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda {

class Button : public Component {
public:
    bool interactable = true;
    static void register_type(Registry& r) { r.component<Button>("Button").field("interactable", &Button::interactable); }
};

class Text : public Component {
public:
    std::string text;
    static void register_type(Registry& r) { r.component<Text>("Text").field("text", &Text::text); }
};

class Slider : public Component {
public:
    float value = 0;
    static void register_type(Registry& r) { r.component<Slider>("Slider").field("value", &Slider::value); }
};

}  // namespace horda
