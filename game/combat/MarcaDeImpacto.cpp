/*
 * Shows one of two hit markers on a countdown, and marks the level where a shot lands. Registrar,
 * Impacto and Muerte all go through mostrar, which picks the marker and restarts the countdown
 * that on_update runs down. Pared shares none of that state: it adds a decal and spawns dust.
 */
#include "game/combat/MarcaDeImpacto.h"

#include "game/combat/ManchaDeSangre.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

using namespace horda;

namespace {
void show(const Ref<SceneObject>& o, bool visible) {
    if (o) o->set_active(visible);
}
}  // namespace

void MarcaDeImpacto::on_start() {
    show(impacto, false);
    show(muerte, false);
}

void MarcaDeImpacto::on_update() {
    // Zero or less means no marker is pending, so the two objects are switched off once, on the
    // frame where the countdown runs out.
    if (restante <= 0) return;
    restante -= time().unscaled_delta();
    if (restante > 0) return;
    show(impacto, false);
    show(muerte, false);
}

void MarcaDeImpacto::Registrar(float antes, float despues) {
    if (!(despues < antes)) return;  // a receiver already at 0, or a dropped hit
    // A drop from 100 to 80 is a plain hit, one from 20 to 0 or below a kill.
    mostrar(despues <= 0);
}

void MarcaDeImpacto::Impacto() { mostrar(false); }
void MarcaDeImpacto::Muerte() { mostrar(true); }

void MarcaDeImpacto::Pared(const Vec3& punto, const Vec3& normal) {
    if (RenderSystem* render = world().system<RenderSystem>()) {
        Decal d;
        d.kind = Decal::Kind::BulletHole;
        d.position = punto;
        d.normal = normal;
        // Gives 9 to 12 cm. Salts 4 to 6 are separate from the 1 to 3 of the blood stains, so both
        // kinds of mark at one point still vary independently.
        d.size = 0.09f + 0.03f * variacion_de_marca(punto, 4.0f);
        d.rotation = 360.0f * variacion_de_marca(punto, 5.0f);
        d.color = {0.06f, 0.055f, 0.05f, 1};
        d.seed = variacion_de_marca(punto, 6.0f);
        render->add_decal(d);
    }
    // A zero normal has no direction to face, so the dust is left out while the hole is still
    // added.
    if (polvo && glm::length(normal) > 1e-4f) {
        // The dust flies back off the surface, towards where the shot came from.
        SceneObject* nube =
            world().instantiate(polvo, punto + normal * 0.03f, quat_look_rotation(glm::normalize(normal)));
        world().destroy(nube, 1.5f);
    }
}

void MarcaDeImpacto::mostrar(bool de_muerte) {
    // A kill marker still showing is not cut short by the next shot's plain hit.
    if (!de_muerte && muerte && muerte->active_self() && restante > 0) return;
    // The opposite flags keep both markers from showing at once; a kill replaces a plain hit at
    // once, and a second kill restarts the longer time.
    show(impacto, !de_muerte);
    show(muerte, de_muerte);
    restante = de_muerte ? duracionMuerte : duracion;
}

void MarcaDeImpacto::register_type(Registry& r) {
    r.component<MarcaDeImpacto>("MarcaDeImpacto")
        .field("impacto", &MarcaDeImpacto::impacto)
        .field("muerte", &MarcaDeImpacto::muerte)
        .field("duracion", &MarcaDeImpacto::duracion)
        .field("duracionMuerte", &MarcaDeImpacto::duracionMuerte)
        .field("polvo", &MarcaDeImpacto::polvo)
        .op("Impacto", &MarcaDeImpacto::Impacto)
        .op("Muerte", &MarcaDeImpacto::Muerte);
}
