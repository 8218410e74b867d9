// The first minute of each level, as a new player meets it: while the controls panel of a
// first play shows, the countdown, the spawner and the first wave hold (the first wave
// still exists before the first frame); the view the level opens on faces the way the
// zombies come, with nothing in the way; and that first view on a notched phone is written
// to build/shots/nivelN_2340x1080_primera_vista.png (skipped without offscreen GL).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/zombies/EnemigosGenerador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

class PrimerMinuto : public JuegoPorConsola, public ::testing::WithParamInterface<const char*> {
protected:
    std::string reloj() { return run("text /HUD/Tiempo/Texto"); }
    int creados() { return std::stoi(run("get /GeneradorZombies EnemigosGenerador.cantidadZombies")); }
    std::vector<SceneObject*> zombis() {
        std::vector<SceneObject*> z;
        for (SceneObject* o : tw->world().find_all_with_tag("Enemigo"))
            if (o->get_component<LogicaEnemigos>()) z.push_back(o);
        return z;
    }
    std::vector<Vec3> posiciones() {
        std::vector<Vec3> p;
        for (SceneObject* z : zombis()) p.push_back(z->position());
        return p;
    }
    static float mayor_recorrido(const std::vector<Vec3>& antes, const std::vector<Vec3>& ahora) {
        float m = 0;
        for (size_t i = 0; i < antes.size() && i < ahora.size(); ++i)
            m = std::max(m, glm::distance(antes[i], ahora[i]));
        return m;
    }
};

TEST_P(PrimerMinuto, TheFirstPlayPanelHoldsTheClockTheWavesAndTheZombiesWhileItShows) {
    const std::string escena = GetParam();
    run("load " + escena);
    run("frames 1");
    ASSERT_EQ(run("active /HUD/Instrucciones"), "true");
    const int primera_oleada = creados();
    EXPECT_GT(primera_oleada, 0) << "the first wave exists before the first frame";
    const std::string al_empezar = reloj();
    const std::vector<Vec3> en_sus_puertas = posiciones();
    ASSERT_EQ(en_sus_puertas.size(), static_cast<size_t>(primera_oleada));

    run("wait 9");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "true");
    EXPECT_EQ(reloj(), al_empezar);
    EXPECT_EQ(creados(), primera_oleada);
    EXPECT_LT(mayor_recorrido(en_sus_puertas, posiciones()), 0.3f) << "the first wave stands at its gates";

    run("click /HUD/Instrucciones/Entendido");
    run("frames 1");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "false");
    run("wait 2.5");
    EXPECT_NE(reloj(), al_empezar);
    EXPECT_GT(mayor_recorrido(en_sus_puertas, posiciones()), 1.0f) << "the first wave comes";
    // The next wave keeps its spacing from the moment the panel went.
    const float intervalo = std::stof(run("get /GeneradorZombies EnemigosGenerador.tiempoDeGeneracion"));
    run("wait " + std::to_string(intervalo - 3.5f));
    EXPECT_EQ(creados(), primera_oleada);
    run("wait 2");
    EXPECT_GT(creados(), primera_oleada);

    // Played again (the panel seen): nothing holds.
    run("load " + escena);
    run("frames 1");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "false");
    const std::vector<Vec3> otra_vez = posiciones();
    run("wait 2.5");
    EXPECT_NE(reloj(), al_empezar);
    EXPECT_GT(mayor_recorrido(otra_vez, posiciones()), 1.0f);
    EXPECT_EQ(tw->errors(), "");
}

// From every start the level may give, the view faces the nearest gate (within 30 degrees),
// straight ahead at least 20 m clear at eye height (no wall in the face), and across the middle
// of the screen at least 6 m clear at eye height and at the height of low props (nothing to
// stand behind).
TEST_P(PrimerMinuto, EveryStartFacesTheWayTheZombiesComeWithNothingInTheWay) {
    const std::string escena = GetParam();
    run("load " + escena);
    run("frames 1");
    for (SceneObject* z : zombis()) z->set_active(false);
    std::vector<Vec3> puertas;
    SceneObject* generador = tw->find("/GeneradorZombies");
    for (size_t i = 0; i < generador->child_count(); ++i) puertas.push_back(generador->child(i)->position());
    SceneObject* jugador = tw->find("/Player3");
    SceneObject* camara = tw->find("/Player3/Cabeza/FirstPersonCharacter");
    PhysicsWorld* fisica = tw->world().system<PhysicsWorld>();
    const auto inicios = tw->world().find_all_with_tag("SpawnJugador");
    ASSERT_FALSE(inicios.empty());
    for (SceneObject* inicio : inicios) {
        SCOPED_TRACE(inicio->name());
        jugador->set_position(inicio->position());
        run("frames 1");
        const Vec3 ojo = camara->position();
        Vec3 frente = camara->forward();
        frente.y = 0;
        frente = glm::normalize(frente);
        float mejor = 180;
        for (const Vec3& p : puertas) {
            Vec3 hacia = p - ojo;
            hacia.y = 0;
            mejor = std::min(
                mejor,
                glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(hacia), frente), -1.0f, 1.0f))));
        }
        EXPECT_LT(mejor, 30.0f) << "the nearest gate is " << mejor << " degrees off the view";
        // Straight ahead at eye height, the way is open to where the zombies come from.
        const auto lejos = fisica->raycast(ojo + frente * 0.5f, frente, 20.0f);
        EXPECT_FALSE(lejos.has_value())
            << "straight ahead: " << (lejos && lejos->object ? lejos->object->path() : "") << " at "
            << (lejos ? lejos->distance + 0.5f : 0) << " m";
        for (const float altura : {ojo.y, 1.0f}) {
            for (const float giro : {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}) {
                const Vec3 dir = quat_from_euler(Vec3(0, giro, 0)) * frente;
                const Vec3 desde = Vec3(ojo.x, altura, ojo.z) + dir * 0.5f;
                const auto hit = fisica->raycast(desde, dir, 6.0f);
                EXPECT_FALSE(hit.has_value()) << "at " << giro << " degrees, " << altura
                                              << " m up: " << (hit && hit->object ? hit->object->path() : "")
                                              << " at " << (hit ? hit->distance + 0.5f : 0) << " m";
            }
        }
    }
}

// The view the level opens on, on a notched phone, with the controls panel of a first play:
// the picture a new player sees first. It must show the level (detail and contrast), not a
// dark screen with the HUD on it.
TEST_P(PrimerMinuto, TheFirstViewOnANotchedPhone) {
    const std::string escena = GetParam();
    bool dibuja = false;
    {
        const ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};  // for the new world only
        new_run();
        RenderSystem* render = tw->world().system<RenderSystem>();
        dibuja = render->renderer().draws_pixels();
        if (dibuja) {
            render->stop_gl();
            tw->world().app().safe_insets = {110, 0, 0, 0};
            tw->world().app().set_screen(2340, 1080);
            dibuja = render->start_offscreen(tw->world());
        }
    }
    HORDA_REQUIRE_GL_OR_SKIP(dibuja);
    run("load " + escena);
    run("frames 3");
    const fs::path dir = fs::path(HORDA_BINARY).parent_path() / "shots";
    fs::create_directories(dir);
    const std::string base = "nivel" + escena.substr(5);
    const std::string foto = (dir / (base + "_2340x1080_primera_vista.png")).string();
    run("screenshot " + foto);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(foto.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 2340);
    ASSERT_EQ(h, 1080);
    // The band of the screen between the HUD's rows: the level itself.
    double sum = 0, sum2 = 0;
    size_t count = 0, lit = 0;
    for (int y = h * 35 / 100; y < h * 65 / 100; ++y)
        for (int x = 300; x < w - 300; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            sum += l;
            sum2 += l * l;
            lit += l > 20 ? 1 : 0;
            ++count;
        }
    stbi_image_free(px);
    const double mean = sum / count, deviation = std::sqrt(std::max(0.0, sum2 / count - mean * mean));
    std::printf("%s first view: mean luminance %.1f, deviation %.1f, %.0f%% lit\n", escena.c_str(), mean,
                deviation, 100.0 * lit / count);
    EXPECT_GT(deviation, 8.0);
    EXPECT_GT(static_cast<double>(lit) / count, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Niveles, PrimerMinuto, ::testing::Values("Nivel1", "Nivel2", "Nivel3", "Nivel4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace horda::test
