#pragma once
// Fixture scenes of the weapon tests (tests/fixtures/combat/NAME.json) and what the
// weapon asked of the engine services.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/combat/WeaponPlatformSeam.h"
#include "tests/support/TestWorld.h"

namespace horda::test {

inline void load_combat_scene(TestWorld& tw, const std::string& name) {
    const std::string file = std::string(HORDA_TEST_FIXTURES) + "/combat/" + name + ".json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("missing fixture " + file);
    std::stringstream text;
    text << in.rdbuf();
    tw->load_scene_from_text(name, text.str(), file);
}

inline int count_of(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}

// The sounds a weapon played, its animation cross-fades, its muzzle-flash restarts.
inline std::vector<std::string> sounds(const LogicaArma& a) { return WeaponPlatformSeam::record(a.object()).one_shots; }
inline std::vector<std::string> fades(const LogicaArma& a) { return WeaponPlatformSeam::record(a.object()).cross_fades; }
inline int flashes(const LogicaArma& a) {
    return a.fuedoDeArma ? WeaponPlatformSeam::record(*a.fuedoDeArma).particle_restarts : 0;
}
inline float fov(const SceneObject& camera) { return WeaponPlatformSeam::field_of_view(camera); }

// The weapon scene, started, with the selected rifle past its enabling delay.
class ArmasScene : public ::testing::Test {
protected:
    void SetUp() override {
        WeaponPlatformSeam::clear();
        load_combat_scene(tw, "armas");
        holder = tw.get<ControladorDeArmas>("/Armas");
        rifle = tw.get<LogicaArma>("/Armas/Rifle");
    }
    void TearDown() override { WeaponPlatformSeam::clear(); }
    // Selects a weapon from the panel and runs it past its enabling delay.
    LogicaArma* ready(const std::string& name) {
        LogicaArma* a = tw.get<LogicaArma>("/Armas/" + name);
        for (size_t i = 0; i < holder->armas.size(); ++i)
            if (holder->armas[i].get() == a) holder->SeleccionarArma(static_cast<int>(i));
        tw.frames(1);
        tw.run_for(LogicaArma::kRetardoHabilitar + 0.05f);
        EXPECT_TRUE(a->puedeDisparar);
        return a;
    }

    TestWorld tw;
    ControladorDeArmas* holder = nullptr;
    LogicaArma* rifle = nullptr;
};

}  // namespace horda::test
