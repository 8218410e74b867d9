/*
 * Turns a scene into plain numbers, then works out a fight on them by arithmetic alone, with no
 * world running. leer_nivel fills a DatosDeNivel from the loaded level, episodios_del_menu takes
 * the quantities from the menu's JSON, and jugar combines one level with one quantity into a
 * Resultado. Loading goes through static game state (ControlJuego, Datos::datos,
 * LogicaJugador::controlPlayer), so that state is reset before the world is made. Distances are in
 * metres and times in seconds, and the fight's clock starts at 0.
 */
#include "tests/game/levels/BalanceNivel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "game/combat/CajaMunicion.h"
#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/player/ControlPlayer.h"
#include "game/player/LogicaJugador.h"
#include "game/player/Timer.h"
#include "game/zombies/EnemigosGenerador.h"
#include "platform/character/FirstPersonController.h"
#include "platform/core/Files.h"

namespace horda::test {

namespace {

constexpr float kPunteria = 0.75f;  // shots that hit
constexpr float kPorMuerte = 0.5f;  // seconds to turn and aim, each kill
constexpr float kAlcance = 20.0f;   // metres at which he starts shooting a zombie
constexpr size_t kPlantillasElegidas = 6;

float campo(const Json& componentes, const char* tipo, const char* nombre, float por_defecto) {
    for (const Json& c : componentes)
        if (c.value("type", "") == tipo && c.contains(nombre)) return c[nombre].get<float>();
    return por_defecto;
}

// A file that cannot be read fails the calling test and yields an empty object, so later lookups
// fall back to their defaults. Comments in the JSON are accepted; malformed text throws.
Json leer_json(const std::string& ruta) {
    const auto texto = read_text_file(ruta);
    if (!texto) {
        ADD_FAILURE() << "cannot read " << ruta;
        return Json::object();
    }
    return Json::parse(*texto, nullptr, true, true);
}

}  // namespace

DatosDeNivel leer_nivel(const std::string& escena) {
    ControlJuego::reset_static_state();
    Datos::datos.reset();
    LogicaJugador::controlPlayer.reset();
    DatosDeNivel d;
    {
        // The world has its own block so that it is destroyed before the static state is reset
        // below.
        TestWorld tw;
        tw.load(escena);
        World& w = tw.world();
        auto* spawner = w.find_component<EnemigosGenerador>();
        if (!spawner) {
            ADD_FAILURE() << escena << " has no EnemigosGenerador";
            return d;
        }
        d.creados_al_empezar = spawner->cantidadZombies;  // as the level data sets it
        d.puertas = static_cast<int>(spawner->object().child_count());
        d.intervalo = spawner->tiempoDeGeneracion;
        for (size_t i = 0; i < std::min(kPlantillasElegidas, spawner->zombies.size()); ++i) {
            const Json& root = spawner->zombies[i].data()->root;
            const Json comps = root.value("components", Json::array());
            d.plantillas.push_back(
                {campo(comps, "NavAgent", "speed", 3.5f), campo(comps, "Vida", "valor", 100)});
        }
        const auto* timer = w.find_component<Timer>();
        const auto* colocar = w.find_component<ControlPlayer>();
        if (!timer || !colocar) {
            ADD_FAILURE() << escena << " has no Timer or ControlPlayer";
            return d;
        }
        d.cuenta_atras = static_cast<float>(std::max(timer->minutos, 0) * 60 + std::max(timer->segundos, 0));
        const std::vector<SceneObject*> inicios = w.find_all_with_tag(colocar->tag);
        // Horizontal distance from p to the farthest player start, heights ignored; 0 when no
        // object carries the tag.
        auto mas_lejos = [&](const Vec3& p) {
            float m = 0;
            for (const SceneObject* s : inicios) {
                Vec3 v = s->position() - p;
                v.y = 0;
                m = std::max(m, glm::length(v));
            }
            return m;
        };
        for (size_t i = 0; i < spawner->object().child_count(); ++i)
            d.distancia_maxima =
                std::max(d.distancia_maxima, mas_lejos(spawner->object().child(i)->position()));
        if (const auto* fpc = w.find_component<FirstPersonController>()) d.andar_jugador = fpc->walk_speed;

        const auto* armas = w.find_component<ControladorDeArmas>();
        if (!armas || armas->armas.empty()) {
            ADD_FAILURE() << escena << " has no weapon holder";
            return d;
        }
        // The index found in codigos is used on armas, so the two lists must run in parallel.
        // Codes {5, 0, 7} choose weapon 1; with no 0 among them it stays weapon 0.
        size_t libre = 0;
        for (size_t i = 0; i < armas->codigos.size(); ++i)
            if (armas->codigos[i] == 0) {
                libre = i;
                break;
            }
        const LogicaArma& arma = *armas->armas[libre];
        d.danio = arma.danio;
        d.cadencia = arma.ritmoDisparo;
        d.cargador = arma.tamanioCartucho;
        d.reserva = arma.maximoDeBalas;
        d.recarga = leer_json(std::string(HORDA_SOURCE_ASSETS) + "/animations/weapon_reload.json")
                        .value("length", 0.0f) +
                    LogicaArma::kFundido;

        for (Component* c : w.components()) {
            auto* caja = dynamic_cast<CajaMunicion*>(c);
            if (!caja) continue;
            d.cajas.push_back({mas_lejos(caja->object().position()), caja->balas, caja->reaparicion});
        }
    }
    ControlJuego::reset_static_state();
    Datos::datos.reset();
    LogicaJugador::controlPlayer.reset();
    return d;
}

std::vector<Episodio> episodios_del_menu() {
    const Json menu = leer_json(std::string(HORDA_SOURCE_ASSETS) + "/scenes/MainMenu.json");
    std::vector<Episodio> out;
    // An episode button calls OTRO.episodio and OTRO.Cantidad with its numbers.
    std::function<void(const Json&)> visitar = [&](const Json& o) {
        for (const Json& c : o.value("components", Json::array())) {
            // Each component gets a fresh Episodio, so number and quantity pair up only within one
            // on_click list, in either order. A component without an episode number keeps 0 and is
            // dropped.
            Episodio e;
            for (const Json& b : c.value("on_click", Json::array())) {
                if (b.value("component", "") != "OTRO") continue;
                if (b.value("op", "") == "episodio") e.numero = b.value("arg", 0);
                if (b.value("op", "") == "Cantidad") e.cantidad = b.value("arg", 0);
            }
            if (e.numero > 0) out.push_back(e);
        }
        for (const Json& h : o.value("children", Json::array())) visitar(h);
    };
    for (const Json& o : menu.value("objects", Json::array())) visitar(o);
    std::sort(out.begin(), out.end(),
              [](const Episodio& a, const Episodio& b) { return a.numero < b.numero; });
    return out;
}

Resultado jugar(const DatosDeNivel& n, int cantidad) {
    Resultado r;
    r.total = 4 * cantidad;
    // The gates, the template count and the damage are divisors further down, so a level lacking
    // one of them is given up here.
    if (n.puertas <= 0 || n.plantillas.empty() || n.danio <= 0) {
        r.sin_balas = true;
        return r;
    }
    const int faltan = std::max(0, r.total - n.creados_al_empezar);
    // Rounds up to whole waves. With 40 zombies wanted, 12 at the start and 5 gates, 28 are
    // missing: (28 + 4) / 5 = 6 waves, 42 created. The first wave falls at time 0, so the last
    // comes after 5 intervals.
    const int oleadas = (faltan + n.puertas - 1) / n.puertas;
    r.creados = n.creados_al_empezar + oleadas * n.puertas;
    r.ultima_oleada = oleadas > 0 ? static_cast<float>(oleadas - 1) * n.intervalo : 0;

    float tiempo_de_paso = 0, disparos = 0;  // averages over the templates
    for (const Plantilla& p : n.plantillas) {
        tiempo_de_paso += std::max(0.0f, n.distancia_maxima - kAlcance) / p.rapidez;
        // 100 life against 30 damage takes 4 hits, so 4 / 0.75 = 5.33 shots. The hits are rounded
        // up for each template, since surplus damage does not pass to the next zombie.
        disparos += std::ceil(p.vida / n.danio) / kPunteria;
    }
    tiempo_de_paso /= static_cast<float>(n.plantillas.size());
    disparos /= static_cast<float>(n.plantillas.size());
    // Reload time is spread over the shots: 4 shots at 0.1 s, a 30-round magazine and a 3 s reload
    // give 0.4 + 0.4 + 0.5 = 1.3 s.
    const float por_muerte =
        disparos * n.cadencia + disparos / static_cast<float>(n.cargador) * n.recarga + kPorMuerte;

    float balas = static_cast<float>(n.cargador + n.reserva);
    r.balas_disponibles = n.cargador + n.reserva;
    std::vector<float> vuelve(n.cajas.size(), 0.0f);  // when each crate is there again
    float t = 0;
    for (int j = 0; j < r.total; ++j) {
        if (balas < disparos) {
            // To the crate that gets him back soonest, and back to the fight.
            int mejor = -1;
            float fin_mejor = std::numeric_limits<float>::max(), recogida_mejor = 0;
            for (size_t c = 0; c < n.cajas.size(); ++c) {
                const float ida = n.cajas[c].distancia / n.andar_jugador;
                // He collects on arrival or when the crate returns, whichever is later: leaving at
                // 50 for a crate 5 s away that returns at 60, he collects at 60 and is back at 65.
                const float recogida = std::max(t + ida, vuelve[c]);
                if (recogida + ida < fin_mejor) {
                    fin_mejor = recogida + ida;
                    recogida_mejor = recogida;
                    mejor = static_cast<int>(c);
                }
            }
            if (mejor < 0 || n.andar_jugador <= 0) {
                r.sin_balas = true;
                break;
            }
            const auto& caja = n.cajas[static_cast<size_t>(mejor)];
            const int gana = std::min(caja.balas, n.reserva);
            balas += static_cast<float>(gana);
            r.balas_disponibles += gana;
            ++r.recogidas;
            vuelve[static_cast<size_t>(mejor)] = recogida_mejor + caja.reaparicion;
            t = fin_mejor;
        }
        // Integer division gives the wave: with 5 gates, j = 7 is in wave 1, so a 10 s interval
        // and a 20 s walk bring that zombie at 30 s. If he is free sooner, he waits for it.
        const float llega = static_cast<float>(j / n.puertas) * n.intervalo + tiempo_de_paso;
        t = std::max(t, llega) + por_muerte;
        balas -= disparos;
        r.balas_necesarias = static_cast<int>(std::ceil(disparos * static_cast<float>(j + 1)));
    }
    // After a break this is the moment he ran out, so holgura has a meaning only while sin_balas
    // is false.
    r.ultima_muerte = t;
    r.holgura = n.cuenta_atras - t;
    return r;
}

}  // namespace horda::test
