// Two model players play each level's episodes through the real game (the bot on the
// player, the free pistol, the level's data as it loads): a casual one, who stands where
// the level put him and aims three shots in five at the zombie, wins each level's first
// episode; a good one, who walks, backs away from zombies that come close, fetches rounds
// from the crates and aims four shots in five, wins every episode of the level. The figures
// of every game are printed: outcome, kills, time, health left, rounds fired and hits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/JuegoPorConsola.h"
#include "tests/game/levels/BalanceNivel.h"

namespace horda::test {
namespace {

struct Modelo {
    const char* nombre;
    float acierto;
    bool quieto;
};
constexpr Modelo kCasual{"casual", 0.6f, true};
constexpr Modelo kBueno{"good", 0.8f, false};

struct Partida {
    bool ganada = false;
    int muertes = 0, total = 0;
    int tiempo = 0;  // seconds of the countdown used
    float vida = 0;
    int balas = 0, impactos = 0;
};

class JugadoresModelo : public JuegoPorConsola, public ::testing::WithParamInterface<int> {
protected:
    Partida jugar(const std::string& escena, int cantidad, const Modelo& m) {
        new_run();
        run("load " + escena);
        run("set /Datos Datos.Cantidad " + std::to_string(cantidad));
        run("load " + escena);
        run("frames 1");
        if (run("active /HUD/Instrucciones") == "true") run("call /HUD/Instrucciones PrimeraPartida.Ocultar");
        run("set /Player3 BotJugador.acierto " + std::to_string(m.acierto));
        run("set /Player3 BotJugador.quieto " + std::string(m.quieto ? "true" : "false"));
        run("set /Player3 BotJugador.activo true");
        for (int i = 0; i < 400 && run("active /HUD/Resultado") != "true"; ++i) run("frames 30");
        Partida p;
        p.ganada =
            run("get /Player3 LogicaJugador.aGanado") == "true" && run("active /HUD/Resultado") == "true";
        p.muertes = std::stoi(run("get /Player3 LogicaJugador.CantidadMuertes"));
        p.total = std::stoi(run("get /GeneradorZombies EnemigosGenerador.Total"));
        const int inicio =
            std::stoi(run("get /Reloj Timer.minutos")) * 60 + std::stoi(run("get /Reloj Timer.segundos"));
        p.tiempo =
            inicio - (std::stoi(run("get /Reloj Timer.m")) * 60 + std::stoi(run("get /Reloj Timer.s")));
        p.vida = std::stof(run("get /Player3 Vida.valor"));
        p.balas = std::stoi(run("get /Player3 BotJugador.disparos"));
        p.impactos = std::stoi(run("get /Player3 BotJugador.impactos"));
        return p;
    }
    static void imprimir(const std::string& escena, int episodio, const Modelo& m, const Partida& p) {
        std::printf(
            "%s episode %2d %-6s %-4s kills %3d/%-3d time %3d s health %5.1f rounds %4d hits %3.0f%%\n",
            escena.c_str(), episodio, m.nombre, p.ganada ? "WIN" : "LOSS", p.muertes, p.total, p.tiempo,
            std::max(0.0f, p.vida), p.balas, p.balas > 0 ? 100.0 * p.impactos / p.balas : 0.0);
    }
    static std::vector<Episodio> del_nivel(int nivel) {
        std::vector<Episodio> todos = episodios_del_menu();
        return {todos.begin() + (nivel - 1) * 5, todos.begin() + nivel * 5};
    }
};

TEST_P(JugadoresModelo, ACasualPlayerWinsTheFirstEpisodeAndAGoodOneEveryEpisode) {
    const int nivel = GetParam();
    const std::string escena = "Nivel" + std::to_string(nivel);
    const std::vector<Episodio> episodios = del_nivel(nivel);
    ASSERT_EQ(episodios.size(), 5u);
    const Partida casual = jugar(escena, episodios.front().cantidad, kCasual);
    imprimir(escena, episodios.front().numero, kCasual, casual);
    EXPECT_TRUE(casual.ganada) << "the casual player loses the level's first episode";
    for (const Episodio& e : episodios) {
        SCOPED_TRACE(e.numero);
        const Partida bueno = jugar(escena, e.cantidad, kBueno);
        imprimir(escena, e.numero, kBueno, bueno);
        EXPECT_TRUE(bueno.ganada);
    }
}

INSTANTIATE_TEST_SUITE_P(Niveles, JugadoresModelo, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Nivel" + std::to_string(info.param); });

}  // namespace
}  // namespace horda::test
