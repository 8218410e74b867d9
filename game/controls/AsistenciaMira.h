#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class FirstPersonController;
class Registry;
class SceneObject;
}  // namespace horda

// Aim assist for the touch look and the gamepad's right stick (each on or off in the
// settings, "asistencia_toque" and "asistencia_mando"); the mouse and the gyroscope are
// never assisted. It only turns the view: it never fires and never changes what a shot does.
//
// Each frame the target is the zombie (a LogicaEnemigos with its Vida above 0) nearest the
// centre of the view whose aim point (its position plus `altura` × its scale, upwards) lies
// within `alcance` metres and `cono` degrees of the view, with nothing solid between the
// camera and it (a ray cast; triggers do not hide it). A zombie standing in the line to a
// hidden one is the one seen there (aimed where the line meets it if its own aim point is off
// the cone), so a horde costs a ray or two, not one per zombie hidden behind the front row.
// At an angle a from the centre the look runs at frenado + (1 - frenado) × a / cono of its
// speed from the next frame on (the touch look through factor_toque(), the stick through
// Input::set_stick_look_assist).
// While the assisted touch look or stick moves the view, it also turns toward the target
// by at most `tiron` degrees per second of game time, never past it; at rest, never.
//
// Level data (defaults): alcance 35, cono 6, frenado 0.5 (0..1), tiron 6, altura 1.2.
// Set-up refuses an object without a FirstPersonController.
class AsistenciaMira : public horda::Component {
public:
    float alcance = 35;
    float cono = 6;
    float frenado = 0.5f;
    float tiron = 6;
    float altura = 1.2f;

    void on_create() override;
    void on_disable() override;
    void on_update() override;

    // The touch look's factor for this frame (1 away from a target or when off).
    float factor_toque() const { return factor_toque_; }
    // This frame's target, or null.
    horda::SceneObject* objetivo() const { return objetivo_.get(); }

    static void register_type(horda::Registry& r);

private:
    struct Objetivo {
        horda::SceneObject* zombi = nullptr;
        horda::Vec3 punto{0};
        float angulo = 0;  // degrees from the view's centre
    };
    Objetivo buscar(const horda::Vec3& ojo, const horda::Vec3& delante) const;
    // The first solid thing (triggers aside) on the line from the eye to a point: the hit
    // collider's object and where it was hit, or `despejada` when nothing lies before it.
    struct Linea {
        const horda::SceneObject* visto = nullptr;
        horda::Vec3 punto{0};
        bool despejada = false;
    };
    Linea lo_primero_hacia(const horda::Vec3& ojo, const horda::Vec3& punto) const;
    // The live zombie (LogicaEnemigos, Vida above 0) `o` belongs to, or null.
    static horda::SceneObject* zombi_vivo(const horda::SceneObject* o);
    void tirar_hacia(const horda::Vec3& punto, float dt);
    void poner_factores(float toque, float mando);

    mutable std::vector<Objetivo> candidatos_;
    horda::FirstPersonController* jugador_ = nullptr;
    horda::Ref<horda::SceneObject> objetivo_;
    float factor_toque_ = 1;
};
