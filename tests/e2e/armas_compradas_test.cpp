// Level 1 hands out only the weapons the player owns (the pistol is everyone's): keys,
// the mouse wheel, the gamepad's shoulder buttons and the weapons panel all refuse a
// weapon that was never bought, and the wheel steps through the owned ones only.
#include <set>
#include <string>
#include <utility>

#include "platform/input/InputSystem.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";

class ArmasCompradas : public JuegoPorConsola {
protected:
    void jugar(const std::string& compradas) {
        run("static ControlJuego.ArmasCompradas " + compradas);
        run("load Nivel1");
        run("frames 2");
    }
    std::string en_mano() {
        std::string activas;
        for (const char* a : {"arms@bpPistol", "arms@ak47", "arms@escopeta", "arms@uzi", "arms@sniper"})
            if (run("active " + kArmas + a) == "true") activas += std::string(activas.empty() ? "" : " ") + a;
        return activas;
    }
    void tecla(const std::string& k) {
        run("key \"" + k + "\" down");
        run("frames 1");
        run("key \"" + k + "\" up");
        run("frames 1");
    }
    void rueda(float y) {
        tw->world().system<InputSystem>()->input().scroll(Vec2(0, y));
        run("frames 1");
    }
};

TEST_F(ArmasCompradas, AFreshPlayerKeepsThePistolWhateverInputAsksForAnother) {
    jugar("[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    for (const char* k : {"2", "3", "4", "5"}) {
        tecla(k);
        EXPECT_EQ(en_mano(), "arms@bpPistol") << "key " << k;
    }
    rueda(1);
    EXPECT_EQ(en_mano(), "arms@bpPistol");
    rueda(-1);
    EXPECT_EQ(en_mano(), "arms@bpPistol");
    tecla("gamepad rightshoulder");
    tecla("gamepad leftshoulder");
    EXPECT_EQ(en_mano(), "arms@bpPistol");
    // The panel's locked icon cannot be clicked, and the holder refuses the choice anyway.
    run("click /HUD/CambiarArma");
    run("frames 1");
    EXPECT_NE(console->execute("click /HUD/PanelArmas/Rifle").text, "ok");
    run("call " + kArmas.substr(0, kArmas.size() - 1) + " ControladorDeArmas.SeleccionarArma 1");
    EXPECT_EQ(en_mano(), "arms@bpPistol");
}

TEST_F(ArmasCompradas, TheWheelAndTheGamepadStepThroughTheOwnedWeaponsOnly) {
    jugar("[4,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");  // the sniper, then the shotgun
    rueda(1);
    EXPECT_EQ(en_mano(), "arms@escopeta");
    rueda(1);
    EXPECT_EQ(en_mano(), "arms@sniper");
    rueda(1);
    EXPECT_EQ(en_mano(), "arms@bpPistol");
    rueda(-1);
    EXPECT_EQ(en_mano(), "arms@sniper");
    tecla("gamepad leftshoulder");
    EXPECT_EQ(en_mano(), "arms@escopeta");
    tecla("gamepad rightshoulder");
    EXPECT_EQ(en_mano(), "arms@sniper");
    // Keys choose owned weapons, and the wheel steps on from the one a key chose.
    tecla("2");
    EXPECT_EQ(en_mano(), "arms@sniper");
    tecla("3");
    EXPECT_EQ(en_mano(), "arms@escopeta");
    rueda(1);
    EXPECT_EQ(en_mano(), "arms@sniper");
    tecla("1");
    EXPECT_EQ(en_mano(), "arms@bpPistol");
    run("click /HUD/CambiarArma");
    run("frames 1");
    run("click /HUD/PanelArmas/Escopeta");
    run("frames 1");
    EXPECT_EQ(en_mano(), "arms@escopeta");
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// The weapons panel marks the weapon in hand, and every entry shows its own weapon.
TEST_F(ArmasCompradas, TheWeaponsPanelMarksTheWeaponInHandAndShowsEachOnesIcon) {
    jugar("[1,5,6,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    run("click /HUD/CambiarArma");
    run("frames 1");
    ASSERT_EQ(run("active /HUD/PanelArmas"), "true");
    const std::string panel = "/HUD/PanelArmas/";
    const auto marca_en = [&] { return run("get " + panel + "EnMano RectTransform.anchored_position"); };
    EXPECT_EQ(run("active " + panel + "EnMano"), "true");
    EXPECT_EQ(marca_en(), run("get " + panel + "Pistola RectTransform.anchored_position"));
    for (const auto& [entrada, indice] :
         {std::pair{"Rifle", 1}, std::pair{"Bazuka", 5}, std::pair{"Granada", 6}}) {
        SCOPED_TRACE(entrada);
        run("call " + kArmas.substr(0, kArmas.size() - 1) + " ControladorDeArmas.SeleccionarArma " +
            std::to_string(indice));
        run("frames 2");
        // The choice closed the panel; its button's toggle keeps its own state (a tap may
        // only flip it back).
        for (int i = 0; i < 2 && run("active /HUD/PanelArmas") != "true"; ++i) run("click /HUD/CambiarArma");
        EXPECT_EQ(run("active /HUD/PanelArmas"), "true");
        EXPECT_EQ(marca_en(), run("get " + panel + entrada + " RectTransform.anchored_position"));
    }
    std::set<std::string> iconos;
    for (const char* e : {"Pistola", "Rifle", "Escopeta", "Subfusil", "Francotirador", "Bazuka", "Granada"})
        iconos.insert(run("get " + panel + e + "/Icono Image.texture"));
    EXPECT_EQ(iconos.size(), 7u) << "seven weapons, seven pictures";
}

}  // namespace
}  // namespace horda::test
