#pragma once
// Fixture scenes of the weapon tests (tests/fixtures/combat/NAME.json) and what a weapon
// did to its partners: the sounds on its audio source, the state of its animator, its
// muzzle flash and the camera's field of view.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {

inline void load_combat_scene(TestWorld& tw, const std::string& name) {
    const std::string file = std::string(HORDA_TEST_FIXTURES "/combat/") + name + ".json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("missing fixture " + file);
    std::stringstream text;
    text << in.rdbuf();
    tw->load_scene_from_text(name, text.str(), file);
}

// The six sounds of a weapon, by field name.
struct ClipSlot {
    AudioClipRef LogicaArma::*field;
    const char* name;
};
inline const ClipSlot kClipSlots[] = {
    {&LogicaArma::SonidoDisparo, "SonidoDisparo"},
    {&LogicaArma::SonidoSinBalas, "SonidoSinBalas"},
    {&LogicaArma::SonidoCartuchoEntra, "SonidoCartuchoEntra"},
    {&LogicaArma::SonidoCartuchoSale, "SonidoCartuchoSale"},
    {&LogicaArma::SonidoVacio, "SonidoVacio"},
    {&LogicaArma::SonidoDesenfundar, "SonidoDesenfundar"},
};

// Sounds alive in the world (counted the same without a sound device).
inline size_t voices(TestWorld& tw) { return tw->system<AudioSystem>()->voice_count(); }

// The clip fields whose sound `action` plays, once per sound: the action runs once per
// field, with only that field holding its clip and the weapon as `prepare` leaves it.
inline std::vector<std::string> clips_played(TestWorld& tw, LogicaArma& a,
                                             const std::function<void()>& prepare,
                                             const std::function<void()>& action) {
    std::vector<AudioClipRef> saved;
    for (const ClipSlot& s : kClipSlots) saved.push_back(a.*s.field);
    std::vector<std::string> played;
    for (size_t k = 0; k < std::size(kClipSlots); ++k) {
        prepare();
        for (size_t j = 0; j < std::size(kClipSlots); ++j)
            a.*kClipSlots[j].field = j == k ? saved[j] : AudioClipRef{};
        const size_t before = voices(tw);
        action();
        for (size_t n = before; n < voices(tw); ++n) played.push_back(kClipSlots[k].name);
    }
    for (size_t j = 0; j < std::size(kClipSlots); ++j) a.*kClipSlots[j].field = saved[j];
    return played;
}

// The animator's state (during a cross-fade, the state faded to).
inline std::string state(const LogicaArma& a) { return a.animator ? a.animator->current_state() : ""; }
// The muzzle flash is emitting (it emits for a few hundredths of a second after a restart).
inline bool flashing(const LogicaArma& a) { return a.fuedoDeArma && a.fuedoDeArma->is_emitting(); }
inline float fov(const SceneObject& camera) { return camera.get_component<Camera>()->fov; }

// The weapon scene, started, with the selected rifle past its enabling delay.
class ArmasScene : public ::testing::Test {
protected:
    void SetUp() override {
        load_combat_scene(tw, "armas");
        holder = tw.get<ControladorDeArmas>("/Armas");
        rifle = tw.get<LogicaArma>("/Armas/Rifle");
    }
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
