// Weapon switching: panel selection, previous / next with wrap-around, what each path
// clears, and the panel button's toggle.
#include <gtest/gtest.h>

#include "game/combat/RotacionArma.h"
#include "game/flow/ControlJuego.h"
#include "tests/game/combat/CombatScene.h"

namespace horda::test {
namespace {

using Cambio = ArmasScene;

// Changes weapons on the holder of the fixture scene by panel choice, by plain steps and by steps
// limited to owned weapons, and judges each change by which of the holder's children are left
// active. The names come back in child order, so the expected lists depend on that order, and they
// can include Linterna, a child that is not one of the four weapon entries. The routes differ in
// what they do to the holder's index, the panel and the flags of each weapon, so a test often
// raises flags on several weapons first to see which ones are cleared. The list of bought weapons
// is static and outlives a test, so the ownership test resets it before and after use. A separate
// test at the end measures the turning of a display object.
std::vector<std::string> active_children(const SceneObject& holder) {
    std::vector<std::string> out;
    for (const auto& c : holder.children())
        if (c->active_self()) out.push_back(c->name());
    return out;
}

// One step: the index it starts from, its direction, the index expected afterwards and the one
// child left active. With four entries, next from 3 gives 0 and previous from 0 gives 3.
struct StepCase {
    int from;
    bool next;
    int to;
    const char* active;
};

TEST_F(Cambio, PreviousAndNextWrapAroundEveryEntry) {
    const StepCase cases[] = {{0, true, 1, "arms@bpPistol"}, {2, true, 3, "Sniper"},
                              {3, true, 0, "Rifle"},         {0, false, 3, "Sniper"},
                              {1, false, 0, "Rifle"},        {3, false, 2, "arms@grenade"}};
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.next ? " next" : " previous"));
        holder->indiceArmaActual = c.from;
        if (c.next) holder->SeleccionarArmaSiguiente();
        else holder->SeleccionarArmaAnterior();
        EXPECT_EQ(holder->indiceArmaActual, c.to);
        EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{c.active});
    }
}

TEST_F(Cambio, PanelSelectionClearsEveryFireLockHidesThePanelAndKeepsTheIndex) {
    SceneObject* panel = tw.find("/Canvas/PanelArmas");
    holder->MostrarPanelArmas();
    EXPECT_TRUE(panel->active_self());
    // Every weapon gets all three flags, so the checks below can tell a reset of the whole list
    // from a reset of the chosen weapon alone.
    for (auto& a : holder->armas) {
        a->tiempoNoDisparo = true;
        a->recargando = true;
        a->estaADS = true;
    }
    holder->SeleccionarArma(3);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(active_children(holder->object()), (std::vector<std::string>{"Sniper", "Linterna"}));
    for (auto& a : holder->armas) EXPECT_FALSE(a->tiempoNoDisparo) << a->object().name();
    LogicaArma& sniper = *holder->armas[3];
    EXPECT_FALSE(sniper.recargando);
    EXPECT_FALSE(sniper.estaADS);
    EXPECT_TRUE(holder->armas[1]->recargando);  // only the chosen weapon's flags are reset
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(holder->indiceArmaActual, 0);
    EXPECT_TRUE(holder->mostrar);

    // Next steps from the holder's own index, not from the panel's choice.
    holder->SeleccionarArmaSiguiente();
    // The index was still 0, so the step gives 1. Stepping from the panel's choice, 3, would have
    // wrapped to 0 and shown the Rifle.
    EXPECT_EQ(holder->indiceArmaActual, 1);
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"arms@bpPistol"});
}

TEST_F(Cambio, SteppingDeactivatesEveryChildAndLeavesOtherLocksAndThePanel) {
    SceneObject* panel = tw.find("/Canvas/PanelArmas");
    holder->MostrarPanelArmas();
    LogicaArma& pistol = *holder->armas[1];
    LogicaArma& grenade = *holder->armas[2];
    // The step goes from 0 to 1, so the grenade is neither the weapon left nor the one reached,
    // and its lock shows that stepping clears only the target's flags.
    grenade.tiempoNoDisparo = true;
    pistol.tiempoNoDisparo = true;
    pistol.recargando = true;
    pistol.estaADS = true;
    holder->SeleccionarArmaSiguiente();
    EXPECT_EQ(active_children(holder->object()),
              std::vector<std::string>{"arms@bpPistol"});  // Linterna too is off
    EXPECT_FALSE(pistol.tiempoNoDisparo);
    EXPECT_FALSE(pistol.recargando);
    EXPECT_FALSE(pistol.estaADS);
    EXPECT_TRUE(grenade.tiempoNoDisparo);
    EXPECT_TRUE(panel->active_self());
}

// The toggle and the panel go through on/on, then on/hidden after the choice, off/hidden after one
// press and on/shown after the next.
TEST_F(Cambio, PanelToggleKeepsItsOwnStateWhenAChoiceHidesThePanel) {
    SceneObject* panel = tw.find("/Canvas/PanelArmas");
    holder->MostrarPanelArmas();
    EXPECT_TRUE(holder->mostrar);
    EXPECT_TRUE(panel->active_self());
    holder->SeleccionarArma(1);
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(holder->mostrar);
    holder->MostrarPanelArmas();  // this press only catches the toggle up
    EXPECT_FALSE(holder->mostrar);
    EXPECT_FALSE(panel->active_self());
    holder->MostrarPanelArmas();
    EXPECT_TRUE(panel->active_self());
}

TEST_F(Cambio, BadIndexOrEmptyListSelectsNothing) {
    // The valid entries are 0 to 3, so -1 and 4 are the nearest values outside the range.
    for (int bad : {-1, 4, 99}) {
        holder->SeleccionarArma(bad);
        EXPECT_EQ(active_children(holder->object()), (std::vector<std::string>{"Rifle", "Linterna"})) << bad;
    }
    holder->armas.clear();
    // With no entries there is no size to wrap by, so both steps must leave the index and the
    // active children alone.
    holder->SeleccionarArmaSiguiente();
    holder->SeleccionarArmaAnterior();
    EXPECT_EQ(holder->indiceArmaActual, 0);
    EXPECT_EQ(active_children(holder->object()), (std::vector<std::string>{"Rifle", "Linterna"}));
}

// Ownership by shop code: entry i belongs to code codigos[i] (0 = everyone's); the owned
// list decides what SeleccionarArma and the owned steps may reach.
TEST_F(Cambio, OwnedWeaponsAloneCanBeChosenWhenTheHolderKnowsTheCodes) {
    ControlJuego::reset_static_state();
    holder->codigos = {3, 0, 7, 5};  // Rifle 3, pistol free, grenade 7, Sniper 5
    (*ControlJuego::ArmasCompradas)[0] = 5;
    struct Case {
        int idArma;
        bool disponible;
    };
    // Entry 1 has code 0 and entry 3 has the bought code 5, so just these two are available. Index
    // 4 is past the list and must answer false.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.idArma);
        EXPECT_EQ(holder->disponible(c.idArma), c.disponible);
    }
    holder->SeleccionarArma(2);  // not bought: the Rifle stays in hand
    EXPECT_EQ(active_children(holder->object()), (std::vector<std::string>{"Rifle", "Linterna"}));
    holder->SiguienteArmaComprada();  // from the Rifle in hand: the pistol, then the Sniper
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"arms@bpPistol"});
    holder->SiguienteArmaComprada();
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"Sniper"});
    // From 3 the search comes to 0, whose code 3 is not owned, and goes on to 1.
    holder->SiguienteArmaComprada();  // wraps past the unowned Rifle
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"arms@bpPistol"});
    holder->AnteriorArmaComprada();
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"Sniper"});
    // Going back from 1 skips entry 0 and wraps to 3. Unlike a choice from the panel, an owned
    // step also moves the index.
    EXPECT_EQ(holder->indiceArmaActual, 3);
    ControlJuego::ArmasCompradas.reset();  // a file without a list: only the free weapon
    holder->AnteriorArmaComprada();
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"arms@bpPistol"});
    // The pistol is now the only weapon available, so the search goes round the list and ends on
    // the same entry.
    holder->AnteriorArmaComprada();
    EXPECT_EQ(active_children(holder->object()), std::vector<std::string>{"arms@bpPistol"});
    ControlJuego::reset_static_state();
}

TEST(CambioCodigos, ACodeListThatDoesNotMatchTheWeaponsIsRefused) {
    // The first list is too short for the four weapons; the second has the right length but holds
    // a negative code.
    const std::vector<std::vector<int>> malas = {{0, 1}, {0, 1, 2, -1}};
    for (const std::vector<int>& codigos : malas) {
        SCOPED_TRACE(codigos.size());
        // A new world for each list, so an error logged for the first cannot satisfy the check of
        // the second.
        TestWorld tw;
        load_combat_scene(tw, "armas");
        auto* holder = tw.get<ControladorDeArmas>("/Armas");
        holder->codigos = codigos;
        // The list is replaced after loading, so the start-up check is run by hand, under the
        // guard that records its error.
        tw->guard(*holder, true, [&] { holder->on_start(); });
        EXPECT_NE(tw.errors().find("ControladorDeArmas"), std::string::npos) << tw.errors();
    }
}

TEST_F(Cambio, WeaponSwitchedAwayDuringItsCadenceFiresAtOnceWhenSelectedAgain) {
    LogicaArma* a = ready("Rifle");
    a->ritmoDisparo = 5;
    a->DispararArma();
    EXPECT_TRUE(a->tiempoNoDisparo);
    holder->SeleccionarArmaSiguiente();
    tw.frames(2);
    EXPECT_EQ(tw->routine_count(), 0u);  // deactivation ended the cadence wait
    EXPECT_TRUE(a->tiempoNoDisparo);     // stepping leaves the inactive weapon's lock
    holder->SeleccionarArmaAnterior();
    // The wait that would have released the lock is gone, so selecting the weapon has to clear it
    // or the weapon could not fire again.
    EXPECT_FALSE(a->tiempoNoDisparo);
    a->DispararArma();
    // The count covers both shots; a second one refused by the lock would have left more in the
    // magazine.
    EXPECT_EQ(a->balasEnCartucho, 10);
}

// The fire, aim and reload buttons bind once to the holder: each press reaches the weapon
// in hand alone, the newly drawn one after a switch, and nothing with none drawn.
TEST_F(Cambio, FireAimAndReloadReachOnlyTheWeaponInHand) {
    for (auto& a : holder->armas) {
        a->balasEnCartucho = 3;  // every weapon would start a reload if the press reached it
        a->balasRestantes = 50;
    }
    // Nothing on the other weapons changes: none fires, aims or reloads.
    auto expect_only = [&](LogicaArma* en_mano, bool fuego, bool ads, bool recarga) {
        for (auto& a : holder->armas) {
            SCOPED_TRACE(a->object().name());
            const bool esta = a.get() == en_mano;
            EXPECT_EQ(a->disparoAuto, esta && fuego);
            EXPECT_EQ(a->estaADS, esta && ads);
            EXPECT_EQ(a->recargando, esta && recarga);
        }
    };
    EXPECT_EQ(holder->arma_en_mano(), rifle);
    holder->BotonApretado();
    expect_only(rifle, true, false, false);
    holder->BotonSuelto();
    holder->BotonApretadoADS();
    expect_only(rifle, false, true, false);
    holder->BotonSueltoADS();
    holder->RevisarRecargar();
    expect_only(rifle, false, false, true);

    holder->SeleccionarArma(3);
    LogicaArma* sniper = holder->armas[3].get();
    EXPECT_EQ(holder->arma_en_mano(), sniper);
    rifle->recargando = false;  // the switch resets only the weapon drawn
    holder->BotonApretadoADS();
    holder->RevisarRecargar();
    expect_only(sniper, false, true, true);
    holder->BotonSueltoADS();
    expect_only(sniper, false, false, true);

    // None drawn: every press does nothing, and no error.
    sniper->recargando = false;
    for (auto& a : holder->armas) a->object().set_active(false);
    EXPECT_EQ(holder->arma_en_mano(), nullptr);
    holder->BotonApretado();
    holder->BotonApretadoADS();
    holder->RevisarRecargar();
    holder->DispararArma();
    expect_only(nullptr, false, false, false);
    for (auto& a : holder->armas) EXPECT_EQ(a->balasEnCartucho, 3);
    holder->BotonSuelto();
    holder->BotonSueltoADS();
    EXPECT_EQ(tw.errors(), "");
}

// Fire held through a switch goes on with the weapon drawn; the weapon put away is left not
// firing, so drawing it again after the release does not fire on its own.
TEST_F(Cambio, HeldFireCarriesOverASwitchAndTheReleaseStopsIt) {
    ready("Rifle");
    LogicaArma* pistola = ready("arms@bpPistol");
    holder->SeleccionarArma(0);
    tw.frames(1);
    holder->BotonApretado();
    tw.frames(1);
    EXPECT_LT(rifle->balasEnCartucho, rifle->tamanioCartucho);
    holder->SeleccionarArma(1);
    EXPECT_TRUE(pistola->disparoAuto);
    EXPECT_FALSE(rifle->disparoAuto);
    tw.frames(1);
    EXPECT_LT(pistola->balasEnCartucho, pistola->tamanioCartucho);
    holder->BotonSuelto();
    EXPECT_FALSE(holder->disparando());
    holder->SeleccionarArmaAnterior();  // from index 0 to the last: the Sniper, then back
    holder->SeleccionarArma(0);
    const int balas = rifle->balasEnCartucho;
    tw.frames(3);
    EXPECT_FALSE(rifle->disparoAuto);
    EXPECT_EQ(rifle->balasEnCartucho, balas);
    EXPECT_EQ(tw.errors(), "");
}

TEST(RotacionArmaSpin, TurnsThirtyDegreesPerSecondOfGameTime) {
    TestWorld tw;
    tw.load_text(
        R"({"objects": [{"name": "Vitrina", "rotation": [0, 10, 0], "components": [{"type": "RotacionArma"}]}]})");
    SceneObject* o = tw.find("/Vitrina");
    tw.frames(1);  // first frame: before-first-frame only... and the first turn
    const Vec3 start = o->euler_angles();
    tw.run_for(1.0f);
    EXPECT_NEAR(o->euler_angles().y - start.y, 30, 1e-2);
    tw->time().set_scale(0.5f);
    tw.run_for(2.0f);
    // Two seconds at half scale add one second of game time, 30 degrees more. Counting real time
    // would give 90 in all.
    EXPECT_NEAR(o->euler_angles().y - start.y, 60, 1e-2);
    EXPECT_NEAR(o->euler_angles().x, 0, 1e-3);
}

}  // namespace
}  // namespace horda::test
