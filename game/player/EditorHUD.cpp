/*
 * Turns presses, drags and pinches on the editor's object into places that AjustesHUD::colocar
 * limits and applies. Movement is applied without saving, and the place in effect is saved once
 * the last finger lifts. Abrir notes which objects it hides or shows so that on_disable can put
 * them back. on_update reads the selected control's resulting rectangle and arranges the frame,
 * handles and bar around it.
 */
#include "game/player/EditorHUD.h"

#include <algorithm>

#include "game/player/AjustesHUD.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace horda;

// Does nothing when already open, which keeps the selection and any drag in progress. Only objects
// whose state really changes are noted, so one that was hidden before stays hidden after closing.
void EditorHUD::Abrir() {
    if (!hud || object().active_self()) return;
    for (const auto& o : ocultar)
        if (o && o->active_self()) {
            o->set_active(false);
            ocultados_.push_back(o);
        }
    // The controls that show only at times (the door's) show while the layout is made.
    for (const auto& e : hud->editables)
        if (e && !e->active_self()) {
            e->set_active(true);
            mostrados_.push_back(e);
        }
    dedos_.clear();
    arrastra_ = 0;
    seleccionado_ = hud->editables.empty() ? -1 : 0;
    object().set_active(true);
}

// The lists are emptied at the end, so a second call changes nothing.
void EditorHUD::restaurar() {
    for (const auto& e : mostrados_)
        if (e) e->set_active(false);
    for (const auto& o : ocultados_)
        if (o) o->set_active(true);
    mostrados_.clear();
    ocultados_.clear();
}

void EditorHUD::on_disable() {
    // Closing in the middle of a drag skips the usual release, so the last place applied is saved
    // here.
    if (hud && arrastra_ != 0 && seleccionado_ >= 0)
        hud->colocar(seleccionado_, hud->colocacion(seleccionado_), true);
    dedos_.clear();
    arrastra_ = 0;
    restaurar();
}

void EditorHUD::Cerrar() {
    if (!object().active_self()) return;
    // The editor is hidden before the bindings run, so they act on a screen it has already left.
    object().set_active(false);
    for (const Binding& b : alCerrar) b.invoke();
}

// Multiplies the scale in effect, not the level's: two presses of "+" take 1 to 1.1 and then 1.21,
// within the limits colocar sets. Dividing by the same step lets "-" undo "+".
void EditorHUD::escalar(float factor, bool guardar) {
    if (!hud || seleccionado_ < 0) return;
    AjustesHUD::Colocacion c = hud->colocacion(seleccionado_);
    c.escala *= factor;
    hud->colocar(seleccionado_, c, guardar);
}

void EditorHUD::Agrandar() { escalar(kPaso, true); }
void EditorHUD::Achicar() { escalar(1 / kPaso, true); }

void EditorHUD::Restablecer() {
    if (hud) hud->restablecer();
}

void EditorHUD::on_pointer_down(const UiPointerEvent& e) {
    if (!hud) return;
    dedos_[e.pointer_id] = e.position;
    if (dedos_.size() == 1) {
        const int k = hud->control_en(e.position);
        // A press on empty space keeps the selection, so both fingers of a pinch may land outside
        // a small control.
        if (k >= 0) {
            seleccionado_ = k;
            arrastra_ = e.pointer_id;
            // Keeping the offset stops the control from jumping to the finger: with its centre at
            // 0.50 and the press at 0.45, moving to 0.60 puts the centre at 0.65.
            agarre_ = hud->colocacion(k).centro - hud->punto(e.position);
        }
    } else if (dedos_.size() == 2 && seleccionado_ >= 0) {
        // A pinch sizes the selection; it no longer follows the first finger.
        arrastra_ = 0;
        distancia0_ = glm::distance(dedos_.begin()->second, std::next(dedos_.begin())->second);
        escala0_ = hud->colocacion(seleccionado_).escala;
    }
}

void EditorHUD::on_drag(const UiPointerEvent& e) {
    // A pointer whose press wasn't recorded since the editor opened is ignored.
    if (!hud || !dedos_.count(e.pointer_id)) return;
    dedos_[e.pointer_id] = e.position;
    if (seleccionado_ < 0) return;
    // A pinch that began one pixel apart or less gives no usable ratio.
    if (dedos_.size() >= 2 && distancia0_ > 1) {
        const float d = glm::distance(dedos_.begin()->second, std::next(dedos_.begin())->second);
        AjustesHUD::Colocacion c = hud->colocacion(seleccionado_);
        // Works from the pinch's start, so rounding and limits don't build up: fingers going from
        // 200 to 300 pixels apart take a scale of 1 to 1.5.
        c.escala = escala0_ * d / distancia0_;
        hud->colocar(seleccionado_, c, false);
    } else if (e.pointer_id == arrastra_) {
        AjustesHUD::Colocacion c = hud->colocacion(seleccionado_);
        c.centro = hud->punto(e.position) + agarre_;
        hud->colocar(seleccionado_, c, false);
    }
}

// After a pinch the finger still down doesn't take up the drag again, since arrastra_ was cleared;
// it must lift and press anew.
void EditorHUD::on_pointer_up(const UiPointerEvent& e) {
    dedos_.erase(e.pointer_id);
    if (e.pointer_id == arrastra_) arrastra_ = 0;
    if (dedos_.size() < 2) distancia0_ = 0;
    if (dedos_.empty() && hud && seleccionado_ >= 0)
        hud->colocar(seleccionado_, hud->colocacion(seleccionado_), true);
}

void EditorHUD::on_update() {
    // The frame and the handles follow the selected control.
    RectTransform* propio = object().get_component<RectTransform>();
    const SceneObject* control =
        hud && seleccionado_ >= 0 ? hud->editables[size_t(seleccionado_)].get() : nullptr;
    const RectTransform* rc = control ? control->get_component<RectTransform>() : nullptr;
    if (seleccion) seleccion->object().set_active(rc != nullptr);
    if (asas) asas->object().set_active(rc != nullptr);
    if (!rc || !propio) return;
    const Canvas* lienzo = hud->object().get_component<Canvas>();
    // World rectangles are in pixels and the layout in canvas units: at a factor of 2, 200 pixels
    // are 100 units. The floor avoids dividing by zero.
    const float escala = lienzo ? std::max(lienzo->scale_factor(), 1e-3f) : 1.0f;
    const UiRect area = propio->world_rect(), r = rc->world_rect();
    const Vec2 centro = (r.center() - area.min) / escala, tam = r.size() / escala,
               lado = area.size() / escala;
    if (RectTransform* s = seleccion.get()) {
        s->anchor_min = s->anchor_max = Vec2(0);
        s->pivot = Vec2(0.5f);
        s->anchored_position = centro;
        // Leaves 8 units of margin on each side of the control.
        s->size_delta = tam + Vec2(16);
    }
    if (RectTransform* b = barra.get()) {
        // Where it covers the controls least, the selected one above all: the middle first.
        float mejor = -1, y_mejor = lado.y * 0.5f;
        // Only a strictly smaller cover replaces the best so far, so a tie keeps the earlier
        // height and the middle wins when nothing is covered.
        for (const float f : {0.5f, 0.75f, 0.25f}) {
            const Vec2 c(lado.x * 0.5f, lado.y * f), m = b->size_delta * 0.5f;
            float tapado = 0;
            for (size_t k = 0; k < hud->editables.size(); ++k) {
                const SceneObject* e = hud->editables[k].get();
                const RectTransform* er =
                    e && e->active_in_hierarchy() ? e->get_component<RectTransform>() : nullptr;
                if (!er) continue;
                const UiRect w = er->world_rect();
                const Vec2 emin = (w.min - area.min) / escala, emax = (w.max - area.min) / escala;
                const Vec2 lo = glm::max(emin, c - m), hi = glm::min(emax, c + m);
                // Each side is held at zero because two negative ones would multiply into a false
                // overlap. The selected control weighs four times: covering 300 of it counts 1200,
                // worse than 1000 of another.
                tapado += std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y) *
                          (int(k) == seleccionado_ ? 4.0f : 1.0f);
            }
            if (mejor < 0 || tapado < mejor) {
                mejor = tapado;
                y_mejor = c.y;
            }
        }
        b->anchor_min = b->anchor_max = Vec2(0);
        b->pivot = Vec2(0.5f);
        b->anchored_position = Vec2(lado.x * 0.5f, y_mejor);
    }
    if (RectTransform* a = asas.get()) {
        // Above the control, or below it where the top has no room; inside the canvas.
        const Vec2 m = a->size_delta * 0.5f;
        // On a canvas 720 high, a control 100 high centred at 650 with handles 40 high gives y
        // 732, past the top, so they go below it at 568.
        float y = centro.y + tam.y * 0.5f + 12 + m.y;
        if (y + m.y > lado.y) y = centro.y - tam.y * 0.5f - 12 - m.y;
        a->anchor_min = a->anchor_max = Vec2(0);
        a->pivot = Vec2(0.5f);
        // The inner max keeps the upper limit from falling below the lower one when the canvas is
        // smaller than the handles.
        a->anchored_position = glm::clamp(Vec2(centro.x, y), m, glm::max(m, lado - m));
    }
}

void EditorHUD::register_type(Registry& r) {
    r.component<EditorHUD>("EditorHUD")
        .field("hud", &EditorHUD::hud)
        .field("seleccion", &EditorHUD::seleccion)
        .field("asas", &EditorHUD::asas)
        .field("barra", &EditorHUD::barra)
        .field("ocultar", &EditorHUD::ocultar)
        .field("alCerrar", &EditorHUD::alCerrar)
        .op("Abrir", &EditorHUD::Abrir)
        .op("Cerrar", &EditorHUD::Cerrar)
        .op("Agrandar", &EditorHUD::Agrandar)
        .op("Achicar", &EditorHUD::Achicar)
        .op("Restablecer", &EditorHUD::Restablecer);
}
