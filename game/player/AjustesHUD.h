#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Image;
class OnScreenStick;
class Registry;
class RectTransform;
class Text;
}  // namespace horda

// Applies the player's HUD settings to the controls of the canvas it sits on (its children
// active at start, with their contents), at start and after every change: left-handed (every control mirrored left to right inside the canvas, which keeps
// inside the safe area: the stick's zone goes right, the buttons left), button size (each
// button with its contents, about its own place), button opacity, text size, and the
// high-contrast crosshair. It works from the layout the level file gave, so the changes
// never add up.
//
// Level data: mira [null] (the crosshair's Image), palanca [null] (the floating stick,
// whose ring is mirrored inside its zone too).
class AjustesHUD : public horda::Component {
public:
    horda::Ref<horda::Image> mira;
    horda::Ref<horda::OnScreenStick> palanca;

    void on_start() override;
    void on_update() override;

    static void register_type(horda::Registry& r);

private:
    struct Rect {
        horda::Ref<horda::RectTransform> rect;
        horda::Vec2 anchor_min, anchor_max, pivot, position, size;
        bool espejo = false;  // mirrored when left-handed (the canvas's children, the ring)
        bool boton = false;   // inside a button: scaled with it
        bool raiz_boton = false;  // the button itself: scaled about its own place
    };
    struct Color {
        horda::Ref<horda::Image> image;
        float alpha;
    };
    struct Letra {
        horda::Ref<horda::Text> text;
        float size;
    };
    void recordar(horda::SceneObject& o, bool espejo, bool en_boton);
    void aplicar();

    std::vector<Rect> rects_;
    std::vector<Color> botones_;
    std::vector<Letra> letras_;
    horda::Color mira_original_;
    long long version_ = -1;
};
