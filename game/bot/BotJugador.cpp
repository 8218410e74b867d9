#include "game/bot/BotJugador.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/combat/CajaMunicion.h"
#include "game/combat/LogicaArma.h"
#include "game/controls/FPSControllerCustom.h"
#include "game/controls/InputAccess.h"
#include "game/player/LogicaJugador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/character/FirstPersonController.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace horda;

namespace {

// How far off the aim may be, in degrees, for a shot.
constexpr float kToleranciaGiro = 2.5f;
constexpr float kToleranciaInclinacion = 3.0f;
constexpr float kCambioDeLado = 1.5f;  // seconds of strafing before trying the other side
constexpr float kFallo = 0.9f;         // metres beside the zombie a missed shot is aimed

bool debajo_de(const SceneObject* o, const SceneObject& raiz) {
    for (; o; o = o->parent())
        if (o == &raiz) return true;
    return false;
}

// The point to aim at: the centre of the zombie's collider, else a chest height.
Vec3 punto_de_mira(const SceneObject& zombi) {
    if (const Collider* c = zombi.get_component<Collider>()) return zombi.transform_point(c->center);
    return zombi.position() + Vec3(0, 1.1f, 0);
}

}  // namespace

void BotJugador::tomar_controles() {
    for (Component* c : world().components())
        if (auto* touch = dynamic_cast<FPSControllerCustom*>(c)) touch->set_enabled(false);
    controles_tomados_ = true;
}

void BotJugador::mover(float horizontal, float vertical, float mirar_x, float mirar_y) {
    VirtualAxes& axes = controls::virtual_axes(world());
    axes.set("Horizontal", horizontal);
    axes.set("Vertical", vertical);
    axes.set("Mouse X", mirar_x);
    axes.set("Mouse Y", mirar_y);
}

LogicaArma* BotJugador::arma_activa() const {
    for (Component* c : world().components()) {
        auto* arma = dynamic_cast<LogicaArma*>(c);
        if (arma && !arma->pending_destroy() && arma->object().active_in_hierarchy() &&
            debajo_de(&arma->object(), object()))
            return arma;
    }
    return nullptr;
}

SceneObject* BotJugador::zombi_mas_cercano() const {
    SceneObject* mejor = nullptr;
    float mejor_d = std::numeric_limits<float>::infinity();
    for (SceneObject* o : world().find_all_with_tag("Enemigo")) {
        const LogicaEnemigos* z = o->get_component<LogicaEnemigos>();  // hit zones carry none
        if (!z || z->vida0 || !o->active_in_hierarchy()) continue;
        const float d = glm::distance(o->position(), object().position());
        if (d < mejor_d) {
            mejor_d = d;
            mejor = o;
        }
    }
    return mejor;
}

bool BotJugador::a_la_vista(const SceneObject& zombi, const Vec3& desde, const Vec3& hacia) const {
    PhysicsWorld* fisica = world().system<PhysicsWorld>();
    if (!fisica) return true;
    const auto hit = fisica->raycast(desde, hacia - desde);
    // A hit zone of the zombie (its head) counts as the zombie.
    return hit && hit->object && debajo_de(hit->object, zombi);
}

bool BotJugador::da_en_zombi(const Vec3& desde, const Vec3& direccion) const {
    PhysicsWorld* fisica = world().system<PhysicsWorld>();
    if (!fisica) return false;
    const auto hit = fisica->raycast(desde, direccion);
    for (const SceneObject* o = hit ? hit->object : nullptr; o; o = o->parent())
        if (o->get_component<LogicaEnemigos>()) return true;
    return false;
}

// The route step: the body-frame walk (x strafe, y forward) towards the current route
// point at `paso` of full speed, moving on to the next point once there.
const SceneObject* BotJugador::caja_si_faltan_balas() const {
    const LogicaArma* arma = arma_activa();
    if (!arma || arma->balasRestantes >= arma->tamanioCartucho) return nullptr;
    const SceneObject* mejor = nullptr;
    float mejor_d = std::numeric_limits<float>::infinity();
    for (Component* c : world().components()) {
        auto* caja = dynamic_cast<CajaMunicion*>(c);
        if (!caja || !caja->disponible || !caja->object().active_in_hierarchy()) continue;
        const float d = glm::distance(caja->object().position(), object().position());
        if (d < mejor_d) {
            mejor_d = d;
            mejor = &caja->object();
        }
    }
    return mejor;
}

Vec2 BotJugador::andar_ruta(float paso) {
    // Short of rounds: to the nearest ammunition crate that is there, then back on the route.
    const SceneObject* caja = caja_si_faltan_balas();
    if (ruta.empty() && !caja) return Vec2(0);
    Vec3 d = (caja ? caja->position() : ruta[punto_ % ruta.size()]) - object().position();
    d.y = 0;
    if (caja) {
        if (glm::length(d) < 0.1f) return Vec2(0);
        d = glm::normalize(d) * paso;
        return Vec2(glm::dot(d, object().right()), glm::dot(d, object().forward()));
    }
    if (glm::length(d) < 0.8f) {
        punto_ = (punto_ + 1) % ruta.size();
        return Vec2(0);
    }
    d = glm::normalize(d) * paso;
    return Vec2(glm::dot(d, object().right()), glm::dot(d, object().forward()));
}

void BotJugador::on_update() {
    if (!activo) return;
    if (!controles_tomados_) tomar_controles();
    const LogicaJugador* jugador = object().get_component<LogicaJugador>();
    const FirstPersonController* cuerpo = object().get_component<FirstPersonController>();
    if (!cuerpo || !jugador || jugador->vida0 || time().scale() == 0) {
        mover(0, 0, 0, 0);
        return;
    }
    // The controller turns by axis × lookSensitivity × virtualLookScale degrees.
    const float grados_por_unidad = std::max(cuerpo->look_sensitivity * cuerpo->virtual_look_scale, 1e-4f);
    const float paso = giro * time().delta();
    SceneObject* zombi = zombi_mas_cercano();
    if (!zombi) {
        // Nobody to shoot: walk the route looking where it goes, the view level.
        const Vec2 andar = quieto ? Vec2(0) : andar_ruta(1);
        const float hacia_ruta = glm::degrees(std::atan2(andar.x, std::max(andar.y, 0.2f)));
        mover(andar.x, andar.y, std::clamp(hacia_ruta, -paso, paso) / grados_por_unidad,
              std::clamp(cuerpo->pitch(), -paso, paso) / grados_por_unidad);
        return;
    }
    const SceneObject* camara = cuerpo->camera_object();
    const Vec3 ojo = camara ? camara->position() : object().position();
    Vec3 objetivo = punto_de_mira(*zombi);
    if (fallar_) {
        // Beside the zombie, on the side away from the view's centre line of the crowd.
        Vec3 lado = glm::cross(Vec3(0, 1, 0), objetivo - ojo);
        if (glm::length(lado) > 1e-4f) objetivo += glm::normalize(lado) * kFallo;
    }
    const Vec3 hacia = objetivo - ojo;
    const float plano = std::sqrt(hacia.x * hacia.x + hacia.z * hacia.z);
    const float giro_deseado = glm::degrees(std::atan2(hacia.x, hacia.z));
    const float inclinacion_deseada = -glm::degrees(std::atan2(hacia.y, plano));  // positive looks down
    const float falta_giro = delta_angle(cuerpo->yaw(), giro_deseado);
    const float falta_inclinacion = inclinacion_deseada - cuerpo->pitch();
    const float giro_x = std::clamp(falta_giro, -paso, paso) / grados_por_unidad;
    const float giro_y = -std::clamp(falta_inclinacion, -paso, paso) / grados_por_unidad;

    const bool visto = a_la_vista(*zombi, ojo, punto_de_mira(*zombi));
    Vec2 andar = quieto ? Vec2(0) : andar_ruta(0.5f);  // half speed along the route while fighting
    if (!quieto && plano < distanciaSegura) andar = Vec2(andar.x, -1);  // too close: back away while shooting
    if (!visto && !quieto) {
        // Something in between: side-step, one way and then the other.
        tiempo_lado_ -= time().delta();
        if (tiempo_lado_ <= 0) {
            lado_ = -lado_;
            tiempo_lado_ = kCambioDeLado;
        }
        andar.x = lado_;
    }
    mover(andar.x, andar.y, giro_x, giro_y);

    LogicaArma* arma = arma_activa();
    if (!arma) return;
    if (arma->balasEnCartucho < 1) {
        if (!arma->recargando && arma->balasRestantes > 0) {
            arma->RevisarRecargar();
            if (arma->recargando) ++recargas;
        }
        return;  // firing now would dry-fire and end the reload
    }
    if (arma->recargando) return;
    const bool apuntado =
        std::abs(falta_giro) < kToleranciaGiro && std::abs(falta_inclinacion) < kToleranciaInclinacion;
    if (apuntado && visto) {
        const int antes = arma->balasEnCartucho;
        arma->DispararArma();
        if (arma->balasEnCartucho < antes) {
            ++disparos;
            if (camara && da_en_zombi(ojo, camara->forward())) ++impactos;
            if (!fallar_) ++apuntados_;
            // The next shot misses while the aimed ones are ahead of the share.
            fallar_ = static_cast<float>(apuntados_) >= acierto * static_cast<float>(disparos + 1) + 1e-4f;
        }
    }
}

void BotJugador::register_type(Registry& r) {
    r.component<BotJugador>("BotJugador")
        .field("activo", &BotJugador::activo)
        .field("giro", &BotJugador::giro)
        .field("distanciaSegura", &BotJugador::distanciaSegura)
        .field("ruta", &BotJugador::ruta)
        .field("acierto", &BotJugador::acierto)
        .field("quieto", &BotJugador::quieto)
        .field("disparos", &BotJugador::disparos)
        .field("recargas", &BotJugador::recargas)
        .field("impactos", &BotJugador::impactos);
}
