#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// The marks of the player's shots. The hit marker at the crosshair: every shot of the
// player's weapons that damages a zombie shows `impacto` for a moment, and the one that kills
// it shows `muerte` instead, longer. Counted in unscaled time, so it also fades while the last
// kill slows the game down or freezes it. And the marks on the level: a shot into a wall, the
// floor or a prop leaves a bullet hole there (a decal of the renderer) and a puff of dust
// (`polvo`, destroyed after 1.5 s). The weapons find it on their own (the first in the scene).
//
// Level data: impacto (object, null), muerte (object, null), duracion (0.12 s),
//             duracionMuerte (0.45 s), polvo (template, none).
class MarcaDeImpacto : public horda::Component {
public:
    horda::Ref<horda::SceneObject> impacto;
    horda::Ref<horda::SceneObject> muerte;
    float duracion = 0.12f;
    float duracionMuerte = 0.45f;
    horda::Prefab polvo;

    void on_start() override;
    void on_update() override;

    // A hit that took a receiver's health from `antes` to `despues`: a marker when it did
    // damage, the kill marker when it brought the health to 0.
    void Registrar(float antes, float despues);
    void Impacto();
    void Muerte();
    // A shot met the level at `punto`, on a surface facing `normal`.
    void Pared(const horda::Vec3& punto, const horda::Vec3& normal);

    static void register_type(horda::Registry& r);

private:
    void mostrar(bool de_muerte);

    float restante = 0;  // seconds the shown marker stays
};
