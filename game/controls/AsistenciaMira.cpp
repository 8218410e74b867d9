#include "game/controls/AsistenciaMira.h"

#include <algorithm>
#include <cmath>

#include "game/combat/Vida.h"
#include "game/settings/AlmacenAjustes.h"
#include "game/zombies/LogicaEnemigos.h"
#include "game/zombies/ZombisEnJuego.h"
#include "platform/character/FirstPersonController.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace horda;

namespace {

bool debajo_de(const SceneObject* o, const SceneObject& raiz) {
    for (; o; o = o->parent())
        if (o == &raiz) return true;
    return false;
}

// A zombie the assist may aim at: its logic live, its Vida (if any) above 0.
bool en_juego(const LogicaEnemigos& logica) {
    if (logica.pending_destroy() || !logica.is_active_and_enabled()) return false;
    const Vida* vida = logica.vida_propia();
    return !vida || vida->valor > 0;
}

float grados_entre(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

}  // namespace

void AsistenciaMira::register_type(Registry& r) {
    r.component<AsistenciaMira>("AsistenciaMira")
        .field("alcance", &AsistenciaMira::alcance)
        .above(0)
        .field("cono", &AsistenciaMira::cono)
        .range(0.1f, 45)
        .field("frenado", &AsistenciaMira::frenado)
        .range(0, 1)
        .field("tiron", &AsistenciaMira::tiron)
        .range(0, 90)
        .field("altura", &AsistenciaMira::altura);
}

void AsistenciaMira::on_create() {
    jugador_ = object().get_component<FirstPersonController>();
    if (!jugador_) throw ComponentError("AsistenciaMira necesita un FirstPersonController");
}

void AsistenciaMira::on_disable() {
    objetivo_ = nullptr;
    poner_factores(1, 1);
}

void AsistenciaMira::poner_factores(float toque, float mando) {
    factor_toque_ = toque;
    if (auto* input = world().system<InputSystem>()) input->input().set_stick_look_assist(mando);
}

AsistenciaMira::Objetivo AsistenciaMira::buscar(const Vec3& ojo, const Vec3& delante) const {
    // Nearest the centre first; the ray casts only for those inside the cone. The list keeps
    // its room from frame to frame: no allocation per frame.
    std::vector<Objetivo>& candidatos = candidatos_;
    candidatos.clear();
    const float cos_cono = std::cos(glm::radians(cono));
    for (const LogicaEnemigos* c : ZombisEnJuego::of(world()).zombis()) {
        if (!c || !en_juego(*c)) continue;
        SceneObject& z = c->object();
        // The cheap tests first: most of a horde is out of reach or off to the side.
        const Vec3 punto = z.position() + Vec3(0, altura * z.lossy_scale().y, 0);
        const Vec3 hacia = punto - ojo;
        const float distancia = glm::length(hacia);
        if (distancia < 1e-3f || distancia > alcance || glm::dot(delante, hacia) < cos_cono * distancia)
            continue;
        candidatos.push_back({&z, punto, grados_entre(delante, hacia / distancia)});
    }
    std::sort(candidatos.begin(), candidatos.end(),
              [](const Objetivo& a, const Objetivo& b) { return a.angulo < b.angulo; });
    for (const Objetivo& o : candidatos) {
        const Linea linea = lo_primero_hacia(ojo, o.punto);
        if (linea.despejada) return o;
        if (!linea.visto) continue;  // a wall
        // A zombie standing in the line is the one seen there: another candidate, or one
        // whose aim point lies off the cone (close in front, its aim point below the view),
        // aimed at where the line meets it. In a horde the first ray finds the front row
        // instead of one ray per zombie hidden behind it.
        for (const Objetivo& delante_de_el : candidatos)
            if (debajo_de(linea.visto, *delante_de_el.zombi)) return delante_de_el;
        if (SceneObject* z = zombi_vivo(linea.visto)) return {z, linea.punto, o.angulo};
    }
    return {};
}

SceneObject* AsistenciaMira::zombi_vivo(const SceneObject* o) {
    for (; o; o = o->parent()) {
        if (auto* logica = o->get_component<LogicaEnemigos>())
            return en_juego(*logica) ? &logica->object() : nullptr;
    }
    return nullptr;
}

AsistenciaMira::Linea AsistenciaMira::lo_primero_hacia(const Vec3& ojo, const Vec3& punto) const {
    PhysicsWorld* fisica = world().system<PhysicsWorld>();
    if (!fisica) return {nullptr, punto, true};
    const Vec3 hacia = punto - ojo;
    const float total = glm::length(hacia);
    const Vec3 dir = hacia / total;
    // Triggers (door zones, crates' pick-up spheres) hide nothing: cast again past them.
    Vec3 desde = ojo;
    for (int i = 0; i < 8; ++i) {
        const float queda = total - glm::length(desde - ojo);
        const auto hit = queda > 0 ? fisica->raycast(desde, dir, queda) : std::nullopt;
        if (!hit) return {nullptr, punto, true};
        if (!hit->collider || !hit->collider->is_trigger)
            return {hit->collider ? &hit->collider->object() : hit->object, hit->point, false};
        desde = hit->point + dir * 0.01f;
    }
    return {nullptr, punto, false};  // eight triggers deep: taken as hidden
}

void AsistenciaMira::tirar_hacia(const Vec3& punto, float dt) {
    SceneObject* camara = jugador_->camera_object();
    if (!camara || dt <= 0) return;
    const Vec3 delante = camara->forward();
    const Vec3 hacia = glm::normalize(punto - camara->position());
    // Yaw about the world's up, pitch positive down, as the controller counts them.
    const auto yaw = [](const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); };
    const auto pitch = [](const Vec3& d) { return -glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))); };
    float d_yaw = delta_angle(yaw(delante), yaw(hacia));
    float d_pitch = pitch(hacia) - pitch(delante);
    const float falta = std::sqrt(d_yaw * d_yaw + d_pitch * d_pitch);
    if (falta < 1e-4f) return;
    const float k = std::min(1.0f, tiron * dt / falta);
    d_yaw *= k;
    d_pitch *= k;
    object().set_rotation(quat_from_euler(Vec3(0, object().euler_angles().y + d_yaw, 0)));
    const float p = std::clamp(delta_angle(0, camara->local_euler_angles().x) + d_pitch, jugador_->min_pitch,
                               jugador_->max_pitch);
    camara->set_local_euler_angles(Vec3(p, 0, 0));
}

void AsistenciaMira::on_update() {
    const Ajustes& a = AlmacenAjustes::of(world()).ajustes();
    InputSystem* input = world().system<InputSystem>();
    SceneObject* camara = jugador_->camera_object();
    if (!input || !camara || (!a.asistencia_toque && !a.asistencia_mando)) {
        objetivo_ = nullptr;
        poner_factores(1, 1);
        return;
    }
    const Objetivo o = buscar(camara->position(), camara->forward());
    objetivo_ = o.zombi;
    const float factor = o.zombi ? frenado + (1 - frenado) * o.angulo / cono : 1.0f;
    poner_factores(a.asistencia_toque ? factor : 1.0f, a.asistencia_mando ? factor : 1.0f);
    if (!o.zombi || time().scale() <= 0) return;
    const auto x = input->virtual_axes().value_if_set("Mouse X"),
               y = input->virtual_axes().value_if_set("Mouse Y");
    const bool toque = a.asistencia_toque && ((x && *x != 0) || (y && *y != 0));
    const bool mando = a.asistencia_mando && input->input().gamepad_stick(Input::Stick::Right) != Vec2(0);
    if (toque || mando) tirar_hacia(o.punto, time().delta());
}
