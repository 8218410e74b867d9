#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// The hit marker at the crosshair: every shot of the player's weapons that damages a
// zombie shows `impacto` for a moment, and the one that kills it shows `muerte` instead,
// longer. The weapons find it on their own (the first in the scene). Counted in unscaled
// time, so it also fades while the last kill slows the game down or freezes it.
//
// Level data: impacto (object, null), muerte (object, null), duracion (0.12 s),
//             duracionMuerte (0.45 s).
class MarcaDeImpacto : public horda::Component {
public:
    horda::Ref<horda::SceneObject> impacto;
    horda::Ref<horda::SceneObject> muerte;
    float duracion = 0.12f;
    float duracionMuerte = 0.45f;

    void on_start() override;
    void on_update() override;

    // A hit that took a receiver's health from `antes` to `despues`: a marker when it did
    // damage, the kill marker when it brought the health to 0.
    void Registrar(float antes, float despues);
    void Impacto();
    void Muerte();

    static void register_type(horda::Registry& r);

private:
    void mostrar(bool de_muerte);

    float restante = 0;  // seconds the shown marker stays
};
