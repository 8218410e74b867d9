// Every episode the menu offers must be winnable by a good player on every level's data: all
// `Total` zombies exist with time left to kill them, and the free pistol's rounds, with
// the level's ammunition crates, last to the final kill (see BalanceNivel.h). Every level,
// every episode: the result panel's NEXT LEVEL replays a level with the episode after the
// one won, so any level may be played at any episode.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/game/levels/BalanceNivel.h"

namespace horda::test {
namespace {

class EpisodiosDelNivel : public ::testing::TestWithParam<const char*> {};

TEST_P(EpisodiosDelNivel, EveryEpisodeCanBeWonWithThePistol) {
    const DatosDeNivel nivel = leer_nivel(GetParam());
    const std::vector<Episodio> episodios = episodios_del_menu();
    ASSERT_EQ(episodios.size(), 20u);
    std::printf("episode  total  made  last wave  last kill  left  rounds needed/had  crates\n");
    for (const Episodio& e : episodios) {
        SCOPED_TRACE(e.numero);
        const Resultado r = jugar(nivel, e.cantidad);
        std::printf("%7d  %5d  %4d  %8.0fs  %8.0fs  %3.0fs  %6d/%-6d  %6d\n", e.numero, r.total, r.creados,
                    r.ultima_oleada, r.ultima_muerte, r.holgura, r.balas_necesarias, r.balas_disponibles,
                    r.recogidas);
        EXPECT_GE(r.creados, r.total);
        EXPECT_LT(r.ultima_oleada, nivel.cuenta_atras);
        EXPECT_FALSE(r.sin_balas) << "out of rounds";
        // A margin for a player who is good, not perfect.
        EXPECT_GE(r.holgura, 20.0f) << "last kill at " << r.ultima_muerte << " s of " << nivel.cuenta_atras;
    }
}

INSTANTIATE_TEST_SUITE_P(Niveles, EpisodiosDelNivel,
                         ::testing::Values("Nivel1", "Nivel2", "Nivel3", "Nivel4"),
                         [](const auto& info) { return std::string(info.param); });

// The calculation itself, on the data level 1 had before: three gates, a wave every 7 s,
// a 3:00 countdown and no crates. Only 78 zombies existed by the end, so episodes 18 to 20
// could not be won, and 132 rounds ran out long before.
TEST(Episodios, TheOldLevelOneDataFailsWhereThePlayersDid) {
    DatosDeNivel viejo = leer_nivel("Nivel1");
    viejo.puertas = 3;
    viejo.intervalo = 7;
    viejo.cuenta_atras = 180;
    viejo.cajas.clear();
    EXPECT_EQ(jugar(viejo, 20).creados, 81);
    for (int cantidad : {20, 21, 22}) {  // episodes 18 to 20
        const Resultado r = jugar(viejo, cantidad);
        EXPECT_GT(r.ultima_oleada, 180.0f) << cantidad;
        EXPECT_FALSE(r.ganable()) << cantidad;
    }
    // Without crates the pistol's 132 rounds are about 23 kills at three hits in four.
    EXPECT_FALSE(jugar(viejo, 5).sin_balas);  // 20 kills
    EXPECT_TRUE(jugar(viejo, 6).sin_balas);   // 24
}

}  // namespace
}  // namespace horda::test
