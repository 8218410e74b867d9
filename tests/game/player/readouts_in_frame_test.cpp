// Every HUD readout of a level shows the state of the frame it is drawn in: whatever a step
// of the game changed in a frame, whatever the order of the objects, is on the HUD when that
// frame is drawn. The game's own level (Nivel1) with its own HUD, player and zombies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/combat/Vida.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/RunState.h"
#include "game/player/IndicadorDanio.h"
#include "game/player/MarcaArmaEnMano.h"
#include "game/player/PantallaEnemigos.h"
#include "game/player/PrimeraPartida.h"
#include "game/player/Puntaje.h"
#include "game/player/Timer.h"
#include "game/settings/AlmacenAjustes.h"
#include "game/zombies/EnemigosGenerador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "game/zombies/ZombisEnJuego.h"
#include "platform/core/Format.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

const std::string kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas";

// A step of the game made after the level (the last per-frame step of the game): it does
// `hacer` once, in the next frame.
class PasoDeJuego : public Component {
public:
    std::function<void()> hacer;
    void on_update() override {
        if (!hacer) return;
        const std::function<void()> h = std::move(hacer);
        hacer = nullptr;
        h();
    }
};

class LecturasDelFrame : public ::testing::Test {
protected:
    void SetUp() override {
        reset_run_state();
        ControlJuego::ArmasCompradas = std::vector<int>{1, 6};  // the rifle and the grenade too
        tw.load("Nivel1");
        // The kill readout no level uses, on the HUD like the others.
        SceneObject* zombis = tw->create_object("Zombis", tw.find("/HUD"));
        zombis->add_component<Text>();
        zombis->add_component<PantallaEnemigos>()->texto = zombis->get_component<Text>();
        tw.frames(2);
        // Every weapon readout has run once (each starts in its first frame with its weapon
        // out), then the pistol is in hand again.
        for (int i : {6, 1, 0}) {
            armas().SeleccionarArma(i);
            tw.frames(1);
        }
        ASSERT_TRUE(tw.find(kArmas + "/arms@bpPistol")->active_self());
        ASSERT_FALSE(ZombisEnJuego::of(tw.world()).zombis().empty());
    }
    void TearDown() override { reset_run_state(); }

    // Runs one frame in which the game's last step does `hacer`.
    void frame_en_el_que(std::function<void()> hacer) {
        SceneObject* o = tw->create_object("Paso");
        o->add_component<PasoDeJuego>()->hacer = std::move(hacer);
        tw.frames(1);
        tw->destroy(o);
    }
    std::string text(const std::string& path) const { return tw.get<Text>(path)->text; }
    bool shown(const std::string& path) const { return tw.find(path)->active_self(); }
    ControladorDeArmas& armas() { return *tw.get<ControladorDeArmas>(kArmas); }
    LogicaArma& arma(const std::string& name) const { return *tw.get<LogicaArma>(kArmas + "/" + name); }
    LogicaEnemigos& zombi() {
        for (LogicaEnemigos* z : ZombisEnJuego::of(tw.world()).zombis())
            if (z) return *z;
        throw std::logic_error("no zombie");
    }
    std::string total() const { return format_int(tw.get<EnemigosGenerador>("/GeneradorZombies")->Total); }

    TestWorld tw;
};

// The kill counted in a frame is on the score label in that frame: "1/8" at once, never a
// frame of "0/8" after the zombie went down.
TEST_F(LecturasDelFrame, AKillShowsOnTheScoreLabelInTheFrameItIsCounted) {
    EXPECT_EQ(text("/HUD/Puntos/Texto"), "0/" + total());
    zombi().vida->RecibirDanio(10000);  // a shot at the end of the last frame
    tw.frames(1);                       // the zombie counts itself dead in this one
    ASSERT_EQ(tw.get<Puntaje>("/Puntaje")->valor, 1);
    EXPECT_EQ(text("/HUD/Puntos/Texto"), "1/" + total());
}

// Each readout, after a frame whose last game step changed what it shows.
TEST_F(LecturasDelFrame, EveryReadoutShowsWhatTheGameDidInTheFrame) {
    struct Lectura {
        const char* que;
        std::function<void()> cambio;        // done by the frame's last game step
        std::function<std::string()> visto;  // what the HUD shows after that frame
        std::function<std::string()> esperado;
        std::function<void()> antes = {};  // done before that frame
    };
    IndicadorDanio& danio = *tw.get<IndicadorDanio>("/Visor");
    Vida& jugador = *tw.get<Vida>("/Player3");
    MarcaArmaEnMano& marca = *tw.get<MarcaArmaEnMano>("/HUD/PanelArmas");
    const std::vector<Lectura> lecturas = {
        {"score", [&] { tw.get<Puntaje>("/Puntaje")->valor = 7; }, [&] { return text("/HUD/Puntos/Texto"); },
         [&] { return "7/" + total(); }},
        {"kills", [&] { tw.get<PantallaEnemigos>("/HUD/Zombis")->recibir->CantidadMuertes = 3; },
         [&] { return text("/HUD/Zombis"); }, [] { return "3100"; }},
        {"health", [&] { jugador.valor = 62.5f; }, [&] { return text("/HUD/Vida/Texto"); },
         [] { return "62.5"; }},
        {"ammunition",
         [&] {
             arma("arms@bpPistol").balasEnCartucho = 5;
             arma("arms@bpPistol").balasRestantes = 40;
         },
         [&] { return text("/HUD/Balas/Texto"); }, [] { return "5/40"; }},
        {"ammunition crate marker",
         [&] {
             arma("arms@bpPistol").balasEnCartucho = 1;
             arma("arms@bpPistol").balasRestantes = 0;
         },
         [&] {
             return std::string(shown("/HUD/Municion/Marca") ? "shown: " : "hidden: ") +
                    text("/HUD/Municion/Marca/Texto").substr(0, 5);
         },
         [] { return "shown: AMMO "; }},
        {"weapon in hand on the open panel", [&] { armas().SiguienteArmaComprada(); },
         [&] { return std::to_string(marca.marcado()); }, [] { return "1"; },
         [&] { armas().MostrarPanelArmas(); }},
        {"grenades, drawn in the frame", [&] { armas().SeleccionarArma(6); },
         [&] { return text("/HUD/Balas/Texto"); },
         [&] {
             const LogicaArma& g = arma("arms@grenade");
             return format_int(g.balasEnCartucho) + "/" + format_int(g.balasRestantes);
         },
         [&] { arma("arms@grenade").balasRestantes -= 1; }},
        {"damage indicator",
         [&] {
             jugador.valor -= 25;
             IndicadorDanio::avisar(tw.world(), tw.find("/Player3")->position() + Vec3(0, 0, 5));
         },
         [&] {
             return std::string(shown("/Visor/Danio") ? "arc" : "no arc") +
                    (danio.fuerza() > 0 ? " and vignette" : "");
         },
         [] { return "arc and vignette"; }},
        {"door prompt", [&] { tw.find("/HUD/AbrirPuerta")->set_active(true); },
         [&] { return std::string(shown("/HUD/AvisoPuerta/Marco") ? "shown" : "hidden"); },
         [] { return "shown"; }},
        {"controls, named as bound",
         [&] {
             Ajustes a = AlmacenAjustes::of(tw.world()).ajustes();
             a.controles.teclas[static_cast<size_t>(Controles::indice("recargar"))] = "t";
             AlmacenAjustes::of(tw.world()).cambiar(a);
         },
         [&] {
             return std::string(
                 text("/HUD/Instrucciones/Texto").find("T: RELOAD") != std::string::npos ? "T" : "not T");
         },
         [] { return "T"; }},
    };
    // The keyboard plays, so the controls text names keys.
    InputSystem& input = *tw->system<InputSystem>();
    input.key("k", true);
    tw.frames(1);
    input.key("k", false);
    tw.frames(1);
    for (const Lectura& l : lecturas) {
        SCOPED_TRACE(l.que);
        if (l.antes) l.antes();
        tw.frames(1);
        frame_en_el_que(l.cambio);
        EXPECT_EQ(l.visto(), l.esperado());
    }
}

// The countdown's label is written by its tick: in every frame it reads the time the clock holds.
TEST_F(LecturasDelFrame, TheClockShowsItsTimeInEveryFrame) {
    tw.get<PrimeraPartida>("/HUD/Instrucciones")->Ocultar();
    const Timer& reloj = *tw.get<Timer>("/Reloj");
    const int al_empezar = reloj.m * 60 + reloj.s;
    for (int i = 0; i < 100 && reloj.m * 60 + reloj.s > al_empezar - 2; ++i) {
        tw.frames(1);
        ASSERT_EQ(text("/HUD/Tiempo/Texto"), Timer::format_time(reloj.m, reloj.s)) << "frame " << i;
    }
    EXPECT_EQ(reloj.m * 60 + reloj.s, al_empezar - 2);
}

}  // namespace
}  // namespace horda::test
