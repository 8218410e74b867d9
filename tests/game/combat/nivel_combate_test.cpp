// The whole path of a shot in a small level: the rifle's ray hits a walking zombie, its
// health reaches 0, the zombie counts the kill, and four kills win the level.
#include <gtest/gtest.h>

#include "game/combat/Vida.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"
#include "tests/game/combat/CombatScene.h"

namespace horda::test {
namespace {

class NivelDeCombate : public ::testing::Test {
protected:
    void SetUp() override {
        reset_run_state();
        load_combat_scene(tw, "nivel");
        tw.run_for(LogicaArma::kRetardoHabilitar + 0.1f);
        rifle = tw.get<LogicaArma>("/Player3/FirstPersonCharacter/Armas/Rifle");
        jugador = tw.get<LogicaJugador>("/Player3");
    }
    std::string text(const std::string& path) const { return tw.get<Text>(path)->text; }
    // Turns the weapon holder to `point` and fires once.
    void shoot_at(const Vec3& point) {
        tw.find("/Player3/FirstPersonCharacter/Armas")->look_at(point);
        rifle->DispararArma();
    }

    TestWorld tw;
    LogicaArma* rifle = nullptr;
    LogicaJugador* jugador = nullptr;
};

TEST_F(NivelDeCombate, ShootingTheWaveDownWinsTheLevel) {
    ASSERT_EQ(tw.errors(), "");
    ASSERT_TRUE(rifle->puedeDisparar);
    const Vec3 start = tw.find("/Z2")->position();
    tw.run_for(0.5f);
    EXPECT_LT(glm::length(tw.find("/Z2")->position()), glm::length(start));  // walking at the player

    // Body shots for the first three (health 100, 70 and 50 against a damage of 100), a
    // head shot for the last: its head zone hands 100 to the body.
    const struct {
        const char* zombie;
        bool head;
    } shots[] = {{"/Z1", false}, {"/Z2", false}, {"/Z3", false}, {"/Z4", true}};
    int kills = 0;
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.zombie);
        Ref<SceneObject> zombie = tw.find(shot.zombie);
        SceneObject* cabeza = zombie->find_descendant_path("Body/Cabeza");
        ASSERT_NE(cabeza, nullptr);
        shoot_at(shot.head ? cabeza->position() : zombie->position() + Vec3(0, 0.8f, 0));
        EXPECT_FLOAT_EQ(zombie->get_component<Vida>()->valor, 0);
        SceneObject* texto = zombie->find_child("ZombieTextoFlotante(Clone)");
        ASSERT_NE(texto, nullptr);
        EXPECT_EQ(texto->get_component<WorldText>()->text, "0");
        SceneObject* texto_cabeza = cabeza->find_child("ZombieTextoCabeza(Clone)");
        EXPECT_EQ(texto_cabeza != nullptr, shot.head);
        if (texto_cabeza) {
            EXPECT_EQ(texto_cabeza->get_component<WorldText>()->text, "HEAD SHOT");
        }
        tw.frames(1);  // the zombie finds its health at 0 on its next frame
        EXPECT_TRUE(zombie->get_component<LogicaEnemigos>()->vida0);
        EXPECT_EQ(jugador->CantidadMuertes, ++kills);
        tw.run_for(0.15f);  // past the cadence wait
    }
    EXPECT_EQ(text("/HUD/Puntos"), "4/4");
    EXPECT_EQ(text("/HUD/Balas"), "8/100");
    EXPECT_EQ(jugador->recompensa, "1000");
    EXPECT_FLOAT_EQ(tw->time().scale(), 0.3f);  // slow motion before the win

    for (int i = 0; i < 500 && !tw.find("/HUD/Resultado")->active_self(); ++i) tw.frames(1);
    EXPECT_TRUE(tw.find("/HUD/Resultado")->active_self());
    EXPECT_EQ(text("/HUD/Resultado/Ganador"), "YOU WIN");
    EXPECT_EQ(text("/HUD/Resultado/Muertes"), "Deaths: 4");
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "1000");
    EXPECT_EQ(ControlJuego::Monedas, 1000);
    EXPECT_FLOAT_EQ(jugador->vida->valor, 100);  // no zombie reached him
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
