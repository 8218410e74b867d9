// Level 1's opening, measured: the first wave exists before the first frame, and a player
// who stands still where the level put him is first hit after about 20 s, whichever of
// the spawn points he got and whichever zombies the first wave drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/combat/Vida.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"
#include "game/settings/AlmacenAjustes.h"
#include "game/zombies/EnemigosGenerador.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

struct Llegada {
    double primer_golpe = -1;               // game seconds after the level's first frame; -1: none in 60 s
    int zombis_antes_del_primer_frame = 0;  // made by the spawner's set-up
};

Llegada medir(uint64_t seed) {
    ControlJuego::reset_static_state();
    Datos::datos.reset();
    LogicaJugador::controlPlayer.reset();
    RuntimeOptions o;
    o.seed = seed;
    TestWorld tw(o);
    // A player who has seen the controls: the panel of a first play holds the level.
    AlmacenAjustes& ajustes = AlmacenAjustes::of(tw.world());
    Ajustes a = ajustes.ajustes();
    a.primera_partida_vista = true;
    ajustes.cambiar(a);
    tw.load("Nivel1");
    tw.frames(1);  // the spawner's set-up runs before this frame
    Llegada l;
    l.zombis_antes_del_primer_frame = tw.get<EnemigosGenerador>("/GeneradorZombies")->cantidadZombies;
    const Vida* vida = tw.get<Vida>("/Player3");
    const double inicio = tw->time().time() - tw.dt();
    while (tw->time().time() - inicio < 60) {
        tw.frames(1);
        if (vida->valor < 100) {
            l.primer_golpe = tw->time().time() - inicio;
            break;
        }
    }
    return l;
}

TEST(Nivel1Apertura, AStillPlayerIsFirstHitAfterAboutTwentySeconds) {
    std::vector<double> golpes;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const Llegada l = medir(seed);
        EXPECT_EQ(l.zombis_antes_del_primer_frame, 4);  // the first wave, one per gate
        EXPECT_GE(l.primer_golpe, 18.0);
        golpes.push_back(l.primer_golpe);
    }
    std::sort(golpes.begin(), golpes.end());
    const double mediana = (golpes[3] + golpes[4]) / 2;
    EXPECT_GE(golpes.front(), 18.0);
    EXPECT_LE(mediana, 30.0);
    for (double g : golpes) std::printf("primer golpe %.1f s\n", g);
    ControlJuego::reset_static_state();
    Datos::datos.reset();
    LogicaJugador::controlPlayer.reset();
}

}  // namespace
}  // namespace horda::test
