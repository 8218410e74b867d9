#pragma once
#include <string>
#include <vector>

#include "game/settings/DisposicionesHUD.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectLayout.h"

namespace horda {
class Canvas;
class Image;
class OnScreenStick;
class Registry;
class RectTransform;
class Text;
}  // namespace horda

// Applies the player's HUD settings to the controls of the canvas it sits on (its children
// active at start, with their contents), at start and after every change: the layout the
// player made in the layout editor for this screen shape (each editable control moved and
// sized), left-handed on top of it (every control mirrored left to right inside the canvas,
// which keeps inside the safe area: the stick's zone goes right, the buttons left), button
// size (each button with its contents, about its own place), button opacity, text size, and
// the high-contrast crosshair. It works from the layout the level file gave, so the changes
// never add up.
//
// The layout's rules: a control stays whole inside its bounds (the safe area; the stick's
// ring inside its zone), stays within the layout's size range and, when a thumb presses it
// (a button, the stick), is never smaller than kLadoMinimo canvas units across, and never covers another
// control by more than half of the smaller one; a place that would is refused (the control stays where it
// was), and a saved layout that breaks the last rule here loads as the default, with a log line.
//
// Level data: mira [null] (the crosshair's Image), palanca [null] (the floating stick,
// whose ring is mirrored inside its zone too), editables [] (the controls the layout editor
// moves: children of this canvas, or of a child that spans its anchors with no size delta,
// as the stick's ring in its zone), copias [] and originales [] (objects that take the
// place of the editable at the same index in originales: the door's CLOSE button shows
// where its OPEN button was put).
class AjustesHUD : public horda::Component {
public:
    using Colocacion = DisposicionesHUD::Colocacion;
    static constexpr float kLadoMinimo = 64;

    horda::Ref<horda::Image> mira;
    horda::Ref<horda::OnScreenStick> palanca;
    std::vector<horda::Ref<horda::SceneObject>> editables;
    std::vector<horda::Ref<horda::SceneObject>> copias;
    std::vector<horda::Ref<horda::SceneObject>> originales;

    void on_start() override;
    void on_update() override;

    // ---- For the layout editor (screen points in pixels, origin bottom-left) ----
    // The editable under the point (the last listed first), or -1.
    int control_en(horda::Vec2 pantalla) const;
    // The point in layout space: 0..1 across and up the safe area, as right-handed.
    horda::Vec2 punto(horda::Vec2 pantalla) const;
    Colocacion colocacion(int k) const;
    // Places control k within the rules; saved in the settings when `guardar` (a drag
    // saves when the finger lifts).
    void colocar(int k, Colocacion c, bool guardar);
    // Back to the level's layout for this screen shape.
    void restablecer();
    const std::string& forma() const { return forma_; }

    static void register_type(horda::Registry& r);

private:
    struct Rect {
        horda::Ref<horda::RectTransform> rect;
        horda::Vec2 anchor_min, anchor_max, pivot, position, size;
        bool espejo = false;      // mirrored when left-handed (the canvas's children, the ring)
        bool boton = false;       // inside a button: scaled with it
        bool raiz_boton = false;  // the button itself: scaled about its own place
        int control = -1;         // inside editable `control`: moved and scaled with it
        bool raiz_control = false;
        horda::Ref<horda::Image> image;  // its rounded corners scale with it
        float radio = 0;
    };
    struct Editable {
        int rect = -1;   // its own entry in rects_
        int padre = -1;  // its parent's entry, or -1 for the canvas
    };
    struct Color {
        horda::Ref<horda::Image> image;
        float alpha;
    };
    struct Letra {
        horda::Ref<horda::Text> text;
        float size;
    };
    void recordar(horda::SceneObject& o, bool espejo, bool en_boton, int control, int padre);
    int editable_de(const horda::SceneObject& o) const;
    void aplicar();
    void disponer();
    horda::Vec2 lienzo() const;
    horda::UiRect limites(int k) const;
    horda::Vec2 tamano(int k) const;  // with the button size, before the layout's scale
    horda::UiRect ocupa(int k, const Colocacion& c) const;
    Colocacion limitar(int k, Colocacion c) const;
    bool tapa(int k, const horda::UiRect& r, const DisposicionesHUD::Disposicion& d) const;
    Colocacion colocacion_en(int k, const DisposicionesHUD::Disposicion& d) const;
    std::string nombre(int k) const;

    std::vector<Rect> rects_;
    std::vector<Editable> controles_;
    std::vector<Color> botones_;
    std::vector<Letra> letras_;
    horda::Color mira_original_;
    float radio_original_ = 0;
    long long version_ = -1;
    std::string forma_;
    DisposicionesHUD::Disposicion disposicion_;  // this shape's, as in effect
};
