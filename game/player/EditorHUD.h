#pragma once
#include <map>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

class AjustesHUD;

namespace horda {
class Registry;
class RectTransform;
class SceneObject;
}  // namespace horda

// The HUD layout editor: a screen over the live HUD (its object spans the canvas, catches
// every press and is the canvas's last child, so it draws on top and no control acts while
// it is open). A finger or the mouse drags a control; a second finger pinches the control
// held (or the one selected) to size it; "-" and "+" beside the selection, and the mouse
// wheel, size the selected control; RESET gives back the level's layout for this screen
// shape; DONE or back closes it. Every change shows at once and is saved when the finger
// lifts, for this screen shape (AjustesHUD keeps the rules: inside the safe area, not too
// small, not over another control).
//
// Level data: hud [null] (the canvas's AjustesHUD), seleccion [null] (a RectTransform laid
// over the selected control), asas [null] (the "-"/"+" handles' RectTransform, kept beside
// the selection inside the canvas), barra [null] (the bar with RESET and DONE: across the
// middle, or above or below it, wherever it covers the selection least), ocultar [] (objects hidden while
// editing: the pause panel), alCerrar [] (bindings run when it closes: the settings screen shows again).
class EditorHUD : public horda::Component, public horda::PointerHandler {
public:
    horda::Ref<AjustesHUD> hud;
    horda::Ref<horda::RectTransform> seleccion;
    horda::Ref<horda::RectTransform> asas;
    horda::Ref<horda::RectTransform> barra;
    std::vector<horda::Ref<horda::SceneObject>> ocultar;
    std::vector<horda::Binding> alCerrar;

    void Abrir();
    void Cerrar();
    void Agrandar();
    void Achicar();
    void Restablecer();
    int seleccionado() const { return seleccionado_; }

    void on_disable() override;
    void on_update() override;
    void on_pointer_down(const horda::UiPointerEvent& e) override;
    void on_drag(const horda::UiPointerEvent& e) override;
    void on_pointer_up(const horda::UiPointerEvent& e) override;

    static void register_type(horda::Registry& r);

private:
    static constexpr float kPaso = 1.1f;  // one press of "-" or "+"
    void escalar(float factor, bool guardar);
    void restaurar();

    std::map<int, horda::Vec2> dedos_;  // pointers down on the editor: where they are
    int seleccionado_ = -1;
    int arrastra_ = 0;  // the pointer moving the selection (0: none)
    bool arrastrando_ = false;
    horda::Vec2 agarre_{0};               // the control's centre from the pointer, in layout space
    float distancia0_ = 0, escala0_ = 1;  // a pinch's start
    std::vector<horda::Ref<horda::SceneObject>> ocultados_, mostrados_;
};
