#pragma once
// What a level's data allows, episode by episode, computed as a good player would play
// it: when the spawner's zombies exist, whether all `Total` of them can be killed before
// the countdown runs out, and whether the free weapon's ammunition, with the level's
// ammunition crates, lasts. Everything is read from the level as it loads (spawner, gates,
// countdown, player spawn points, the free weapon, the crates, the zombie templates) and
// from the main menu (the quantity each episode's button passes), so a new level is
// checked by naming its scene.
//
// The good player: three shots in four hit the body (no head shots counted); he fires
// at the weapon's cadence and reloads in the weapon's reload time; each kill costs him
// another half second to turn and aim; he shoots a zombie once it is within 20 m (the
// streets' fog ends at 48); when his rounds will not do for the next kill he walks to the
// nearest crate that is there (or waits for one) and back. The spawner draws its six
// templates evenly: a zombie costs the average of the templates' shots, and the last
// zombies come from the farthest gate at the average walking time.
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace horda::test {

struct Plantilla {
    float rapidez = 0;  // agent speed, m/s
    float vida = 0;
};

struct DatosDeNivel {
    int puertas = 0;             // spawn points of the spawner
    float intervalo = 0;         // seconds between waves
    int creados_al_empezar = 0;  // the spawner's start count
    float cuenta_atras = 0;      // seconds until the countdown ends the level
    float distancia_maxima = 0;  // farthest gate from a player spawn point, metres
    float andar_jugador = 0;     // the player's walking speed
    std::vector<Plantilla> plantillas;
    // The free weapon (shop code 0, or the first one without codes).
    float danio = 0, cadencia = 0, recarga = 0;
    int cargador = 0, reserva = 0;
    struct Caja {
        float distancia = 0;  // to the farthest player spawn point
        int balas = 0;
        float reaparicion = 0;
    };
    std::vector<Caja> cajas;
};

struct Episodio {
    int numero = 0;
    int cantidad = 0;
};

struct Resultado {
    int total = 0;
    int creados = 0;          // zombies the spawner makes in all
    float ultima_oleada = 0;  // seconds after the start
    float ultima_muerte = 0;  // when the good player's last kill falls
    float holgura = 0;        // countdown left after it
    int balas_necesarias = 0;
    int balas_disponibles = 0;  // what he had in hand and picked up by the end
    int recogidas = 0;
    bool sin_balas = false;  // he ran out with no crate to reach
    bool ganable() const { return !sin_balas && holgura >= 0 && creados >= total; }
};

// Loads `escena` (with its own carrier) and reads what it allows.
DatosDeNivel leer_nivel(const std::string& escena);
// The episodes of the main menu's buttons, in order, with the quantity each one passes.
std::vector<Episodio> episodios_del_menu();
Resultado jugar(const DatosDeNivel& nivel, int cantidad);

}  // namespace horda::test
