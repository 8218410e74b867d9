// The weapon: enabling delay, fire lock and cadence, held and tapped fire, dry fire,
// reload and its ammunition arithmetic, shot animations, muzzle flash and aiming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/automation/Console.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/combat/CombatScene.h"

namespace horda::test {
namespace {

using Armas = ArmasScene;

// The clock is read after the weapon's first frame, since the half second counts from there. The
// loop then attempts a shot each frame, with the button held as well, until puedeDisparar turns
// on; the 1 s limit makes a weapon that is never enabled fail instead of looping for ever.
TEST_F(Armas, FireAttemptsDoNothingUntilHalfASecondAfterTheFirstFrame) {
    tw.frames(1);  // the rifle's first frame
    const double first_frame = tw->time().time();
    rifle->balasEnCartucho = 0;  // not even a dry-fire click while disabled
    rifle->BotonApretado();
    while (!rifle->puedeDisparar) {
        // The voices are counted right around the call, with no frame in between, so a sound that
        // starts or ends during a frame cannot disturb the comparison.
        const size_t sounding = voices(tw);
        rifle->DispararArma();
        EXPECT_EQ(voices(tw), sounding);  // not even a click
        ASSERT_LT(tw->time().time() - first_frame, 1.0) << "never enabled";
        tw.frames(1);
    }
    const double enabled_after = tw->time().time() - first_frame;
    EXPECT_GE(enabled_after, 0.5 - 1e-6);
    // Enabling can only be seen on a frame boundary, so it may come up to one frame late: at 30
    // frames per second, between 0.5 and about 0.533 s.
    EXPECT_LT(enabled_after, 0.5 + tw.dt());
    // No lock has started on the enabling frame, which is what lets the very next frame fire the
    // held button.
    EXPECT_FALSE(rifle->tiempoNoDisparo);

    rifle->balasEnCartucho = 12;
    tw.frames(1);  // the held button now fires
    EXPECT_EQ(rifle->balasEnCartucho, 11);
    EXPECT_TRUE(rifle->tiempoNoDisparo);
}

// The weapon is put into `cartucho` and `locked` before `action` runs; `played` holds the expected
// clips by the name of the weapon's field, and an empty list means silence.
struct SoundCase {
    const char* what;
    int cartucho;
    bool locked;
    void (LogicaArma::*action)();
    std::vector<std::string> played;
};

TEST_F(Armas, EachActionPlaysItsOwnSoundOnceOrNone) {
    const SoundCase cases[] = {
        {"shot", 5, false, &LogicaArma::DispararArma, {"SonidoDisparo"}},
        {"dry fire", 0, false, &LogicaArma::DispararArma, {"SonidoSinBalas"}},
        {"tap while locked", 5, true, &LogicaArma::DispararArma, {}},
        {"dry tap while locked", 0, true, &LogicaArma::DispararArma, {}},
        {"draw event", 5, false, &LogicaArma::DesenfundarOn, {"SonidoDesenfundar"}},
        {"magazine out event", 5, false, &LogicaArma::CartuchoSaleOn, {"SonidoCartuchoSale"}},
        {"magazine in event", 5, false, &LogicaArma::CartuchoEntraOn, {"SonidoCartuchoEntra"}},
        {"end of reload event", 5, false, &LogicaArma::VacioOn, {"SonidoVacio"}},
        {"reload request", 5, false, &LogicaArma::RevisarRecargar, {}},
        {"silent transfer", 5, false, &LogicaArma::RecargarMuniciones, {}},
    };
    LogicaArma* a = ready("Rifle");
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The four fields are set again for each case because the actions change them: a shot
        // takes a bullet and starts the lock, and a request leaves recargando on, which would make
        // a later request be ignored.
        const auto prepare = [&] {
            a->balasEnCartucho = c.cartucho;
            a->balasRestantes = 50;
            a->tiempoNoDisparo = c.locked;
            a->recargando = false;
        };
        EXPECT_EQ(clips_played(tw, *a, prepare, [&] { (a->*c.action)(); }), c.played);
    }
}

// Both values are in seconds: the wait between shots and the length of a frame.
struct CadenceCase {
    float ritmo, dt;
};

// Held fire: the k-th shot comes on the first frame at or past k cadences (never two in a
// frame), so the part of a frame that each wait overran is carried and the weapon keeps
// its cadence on average at any frame rate instead of rounding each interval up.
TEST_F(Armas, HeldButtonKeepsTheCadenceOnAverageCarryingThePartOfAFrame) {
    const CadenceCase cases[] = {
        {0.0f, 1 / 30.0f},  {0.01f, 1 / 30.0f}, {0.05f, 1 / 30.0f}, {0.1f, 1 / 30.0f}, {0.11f, 1 / 30.0f},
        {0.07f, 1 / 30.0f}, {0.1f, 1 / 60.0f},  {0.11f, 1 / 60.0f}, {0.3f, 0.1f},      {0.31f, 0.1f},
    };
    for (const CadenceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ritmo " << c.ritmo << " dt " << c.dt);
        LogicaArma* a = ready("Rifle");
        a->ritmoDisparo = c.ritmo;
        // At most one shot per frame over 60 frames cannot empty this magazine, so dry fire never
        // mixes into the measured intervals.
        a->balasEnCartucho = 1000;
        tw.set_dt(c.dt);
        tw.frames(10);  // let a lock from an earlier case run out
        a->BotonApretado();
        std::vector<long long> shot_frames;
        for (int i = 0; i < 60; ++i) {
            // A shot is recognised by the magazine going down during the frame, and the frame's
            // number is kept so that intervals are compared in whole frames.
            const int before = a->balasEnCartucho;
            tw.frames(1);
            if (a->balasEnCartucho < before) shot_frames.push_back(tw->time().frame());
        }
        a->BotonSuelto();
        // With fewer than two intervals the loop below would prove little or nothing about an
        // average.
        ASSERT_GE(shot_frames.size(), 3u);
        for (size_t k = 1; k < shot_frames.size(); ++k) {
            // With a cadence of 0.05 s at 30 frames per second a shot is due every 1.5 frames, so
            // shots fall 2, 3, 5 and 6 frames after the first; rounding each wait up would give 2,
            // 4, 6 and 8. The 1e-3 absorbs float error: 0.1 s is 3 frames, and a quotient a hair
            // above 3 must not become 4.
            const long long due = static_cast<long long>(std::ceil(k * c.ritmo / c.dt - 1e-3));
            // The larger of the two applies because a frame holds one shot at most: at 0.01 s the
            // third shot after the first would be due within 1 frame, yet it comes on frame 3.
            EXPECT_EQ(shot_frames[k] - shot_frames[0], std::max<long long>(static_cast<long long>(k), due))
                << "shot " << k;
        }
        // The usual step is put back here because ready() runs at the top of the next case, before
        // that case sets its own.
        tw.set_dt(1 / 30.0f);
    }
}

TEST_F(Armas, ZeroCadenceFiresEveryFrameThenClicksDryEveryFrame) {
    LogicaArma* a = ready("Rifle");
    // A long clip for both, so that no sound ends within these frames.
    a->SonidoDisparo = a->SonidoSinBalas = AudioClipRef::load(tw.world(), "menu_music");
    a->ritmoDisparo = 0;
    a->balasEnCartucho = 5;
    a->BotonApretado();
    std::vector<int> magazine;
    for (int i = 0; i < 8; ++i) {
        const size_t sounding = voices(tw);
        tw.frames(1);
        EXPECT_EQ(voices(tw), sounding + 1) << "frame " << i;  // a shot or a click, every frame
        magazine.push_back(a->balasEnCartucho);
    }
    // Five shots empty the magazine and the last three frames only click, so the count stays at 0
    // and does not go negative.
    EXPECT_EQ(magazine, (std::vector<int>{4, 3, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(a->balasRestantes, 100);  // an empty magazine does not refill itself
}

TEST_F(Armas, TapsDuringTheLockAreIgnoredWithoutASound) {
    LogicaArma* a = ready("Rifle");
    a->ritmoDisparo = 0.1f;
    const size_t sounding = voices(tw);
    a->DispararArma();
    EXPECT_EQ(voices(tw), sounding + 1);
    a->DispararArma();  // same frame: locked
    EXPECT_EQ(voices(tw), sounding + 1);
    tw.frames(1);
    // Counted afresh, since the frame that just ran may itself have changed the number of voices.
    const size_t after_frame = voices(tw);
    a->DispararArma();  // still locked (3 frames at 30 per second)
    EXPECT_EQ(voices(tw), after_frame);
    EXPECT_EQ(a->balasEnCartucho, 11);
    // Together with the frame above this makes three, which is 0.1 s at 30 per second, so the wait
    // is over and the tap counts.
    tw.frames(2);
    a->DispararArma();
    EXPECT_EQ(a->balasEnCartucho, 10);
    // The mode does not matter to the tap button.
    a->modoDisparo = ModoDeDisparo::SemiAuto;
    tw.frames(3);
    a->DispararArma();
    EXPECT_EQ(a->balasEnCartucho, 9);
}

TEST_F(Armas, CadenceWaitStandsStillWhileGameTimeIsFrozen) {
    LogicaArma* a = ready("Rifle");
    a->ritmoDisparo = 0.1f;
    a->BotonApretado();
    tw.frames(1);
    EXPECT_EQ(a->balasEnCartucho, 11);
    tw->time().set_scale(0);
    // Thirty frames would be ten times the wait if game time moved. The three frames needed after
    // the scale returns to 1 show that none of the wait ran off meanwhile.
    tw.frames(30);
    EXPECT_EQ(a->balasEnCartucho, 11);
    EXPECT_TRUE(a->tiempoNoDisparo);
    tw->time().set_scale(1);
    tw.frames(3);
    EXPECT_EQ(a->balasEnCartucho, 10);
}

// The magazine ends at `tamanio` whatever it held, and the reserve pays the difference but stops
// at 0. For 5+30/12 seven are missing, so 23 remain; for 0+3/12 the reserve gives its 3 and the
// magazine still reads 12; for 15+10/12 the magazine drops to 12 and the reserve keeps its 10.
struct TransferCase {
    int cartucho, reserva, tamanio;
    int cartucho_despues, reserva_despues;
};

TEST_F(Armas, AmmunitionTransferAlwaysFillsTheMagazine) {
    const TransferCase cases[] = {
        {5, 30, 12, 12, 23},  // takes what is missing
        {0, 3, 12, 12, 0},    // the reserve runs dry and the magazine is full anyway
        {11, 100, 12, 12, 99}, {12, 50, 12, 12, 50},
        {3, 0, 12, 12, 0},                            // reachable from the animation event alone
        {0, 40, 30, 30, 10},   {15, 10, 12, 12, 10},  // over-full from outside: the reserve never grows
    };
    LogicaArma* a = ready("Rifle");
    for (const TransferCase& c : cases) {
        // The magazine-in event and the silent call must do the same arithmetic. The state is set
        // inside this loop because the first transfer has already changed it for the second.
        for (auto transfer : {&LogicaArma::CartuchoEntraOn, &LogicaArma::RecargarMuniciones}) {
            SCOPED_TRACE(::testing::Message() << c.cartucho << "+" << c.reserva << "/" << c.tamanio);
            a->balasEnCartucho = c.cartucho;
            a->balasRestantes = c.reserva;
            a->tamanioCartucho = c.tamanio;
            (a->*transfer)();
            EXPECT_EQ(a->balasEnCartucho, c.cartucho_despues);
            EXPECT_EQ(a->balasRestantes, c.reserva_despues);
        }
    }
}

// `starts` is the expected answer for both the flag and the animation, which have to agree.
struct ReloadRequest {
    int cartucho, reserva;
    bool starts;
};

TEST_F(Armas, ReloadStartsOnlyWithReserveAndARoomInTheMagazine) {
    const ReloadRequest cases[] = {
        {11, 10, true}, {0, 1, true}, {12, 10, false}, {0, 0, false}, {5, 0, false}};
    LogicaArma* a = ready("Rifle");
    for (const ReloadRequest& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cartucho << " in magazine, " << c.reserva << " in reserve");
        // A request made while the flag is on is ignored, and an animator left in Reload would
        // hide a refused one, so both go back to rest before each case.
        a->recargando = false;
        a->animator->play("Idle");
        a->balasEnCartucho = c.cartucho;
        a->balasRestantes = c.reserva;
        const size_t sounding = voices(tw);
        a->RevisarRecargar();
        EXPECT_EQ(a->recargando, c.starts);
        EXPECT_EQ(state(*a), c.starts ? "Reload" : "Idle");
        EXPECT_EQ(voices(tw), sounding);
    }
}

TEST_F(Armas, ReloadFlagEndsAfterTheLastEventOrWithAnyFireAttempt) {
    LogicaArma* g = ready("arms@grenade");
    SceneObject* visible = tw.find("/Armas/arms@grenade/Visible");
    // Hidden by hand, as it is after a throw, to show that the reload request brings the model
    // back.
    visible->set_active(false);
    g->balasEnCartucho = 4;
    g->RevisarRecargar();
    g->RevisarRecargar();  // under way: ignored
    EXPECT_TRUE(g->recargando);
    EXPECT_TRUE(visible->active_self());
    EXPECT_EQ(state(*g), "Reload");

    // The events are called here in the order the reload clip raises them. The second one moves
    // the bullets, 4 + 8 = 12 and 100 - 8 = 92, and the last starts the short wait that clears the
    // flag.
    g->CartuchoSaleOn();
    g->CartuchoEntraOn();
    g->VacioOn();
    EXPECT_EQ(g->balasEnCartucho, 12);
    EXPECT_EQ(g->balasRestantes, 92);
    const double vacio_at = tw->time().time();
    while (g->recargando) {
        ASSERT_LT(tw->time().time() - vacio_at, 1.0);
        tw.frames(1);
    }
    EXPECT_NEAR(tw->time().time() - vacio_at, 0.1, tw.dt());

    // A fire attempt during a reload shoots and ends it; a new reload can start at once.
    LogicaArma* r = ready("Rifle");
    // Six leaves room in the magazine, so the request is accepted, and the shot that follows
    // leaves five, so a second request is accepted too.
    r->balasEnCartucho = 6;
    r->RevisarRecargar();
    EXPECT_EQ(state(*r), "Reload");
    r->DispararArma();
    EXPECT_FALSE(r->recargando);
    EXPECT_EQ(r->balasEnCartucho, 5);
    EXPECT_EQ(state(*r), "Fire");
    r->RevisarRecargar();
    EXPECT_TRUE(r->recargando);
    // Even a locked or not-yet-enabled attempt clears the flag.
    r->DispararArma();
    EXPECT_FALSE(r->recargando);
    r->puedeDisparar = false;
    r->recargando = true;
    r->DispararArma();
    EXPECT_FALSE(r->recargando);
}

TEST_F(Armas, WeaponAnimationRaisesTheDrawAndReloadEvents) {
    // Drawn: the draw clip's first event plays the draw sound.
    LogicaArma* p = tw.get<LogicaArma>("/Armas/arms@bpPistol");
    const size_t before_draw = voices(tw);
    holder->SeleccionarArma(1);
    tw.frames(1);
    EXPECT_EQ(voices(tw), before_draw + 1);
    EXPECT_EQ(state(*p), "Draw");
    tw.run_for(0.6f);
    EXPECT_EQ(state(*p), "Idle");

    // Reloaded: magazine out, magazine in (the transfer), end of reload, flag cleared 0.1 s later.
    p->balasEnCartucho = 3;
    p->RevisarRecargar();
    const double started = tw->time().time();
    double full_at = -1;
    while (p->recargando) {
        ASSERT_LT(tw->time().time() - started, 3.0) << "the reload never ended";
        tw.frames(1);
        // Only the first frame with a full magazine is recorded; -1 stands for not seen yet.
        if (full_at < 0 && p->balasEnCartucho == 12) full_at = tw->time().time() - started;
    }
    EXPECT_NEAR(full_at, 0.95, tw.dt() + 1e-6);
    // Two waits are added here, the end event at 1.3 s and the 0.1 s after it, and each can be
    // rounded up to a frame, hence the tolerance of two frames.
    EXPECT_NEAR(tw->time().time() - started, 1.3 + 0.1, 2 * tw.dt() + 1e-6);
    EXPECT_EQ(p->balasRestantes, 91);
    EXPECT_EQ(tw.errors(), "");
}

struct AnimationCase {
    const char* weapon;
    int cartucho;
    const char* state;
};

// The choice depends on the count before the shot: exactly one bullet in the pistol gives
// FireLast, two give Fire. The rifle's single bullet shows that the rule belongs to the pistol and
// not to every weapon.
TEST_F(Armas, PistolPlaysItsOwnAnimationForTheLastBullet) {
    const AnimationCase cases[] = {{"arms@bpPistol", 1, "FireLast"},
                                   {"arms@bpPistol", 2, "Fire"},
                                   {"arms@bpPistol", 12, "Fire"},
                                   {"Rifle", 1, "Fire"}};
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.weapon << " with " << c.cartucho);
        LogicaArma* a = ready(c.weapon);
        EXPECT_EQ(state(*a), "Idle");
        a->balasEnCartucho = c.cartucho;
        a->DispararArma();
        EXPECT_EQ(state(*a), c.state);
        EXPECT_TRUE(a->animator->in_transition());  // cross-faded, not cut
        EXPECT_EQ(a->balasEnCartucho, c.cartucho - 1);
    }
}

struct FlashCase {
    const char* weapon;
    bool aiming;
    bool flash;
};

TEST_F(Armas, MuzzleFlashExceptForTheGrenadeAndForAnAimingSniper) {
    const FlashCase cases[] = {{"Rifle", false, true},         {"Rifle", true, true},
                               {"Sniper", false, true},        {"Sniper", true, false},
                               {"arms@grenade", false, false}, {"arms@grenade", true, false}};
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.weapon << (c.aiming ? " aiming" : " from the hip"));
        LogicaArma* a = ready(c.weapon);
        // The grenade has a particle system too, so its missing flash comes from the rule and not
        // from an absent effect.
        ASSERT_TRUE(a->fuedoDeArma);
        EXPECT_FALSE(flashing(*a));
        a->estaADS = c.aiming;
        const int before = a->balasEnCartucho;  // the magazine persists across switches
        const size_t sounding = voices(tw);
        a->DispararArma();
        EXPECT_EQ(flashing(*a), c.flash);
        EXPECT_EQ(voices(tw), sounding + 1);  // the shot itself always counts
        EXPECT_EQ(a->balasEnCartucho, before - 1);
    }

    // A shot during a flash starts it over: the old burst is cleared, not added to.
    LogicaArma* a = ready("Rifle");
    // Without a wait the second shot, only one frame later, is not swallowed by the lock.
    a->ritmoDisparo = 0;
    a->DispararArma();
    const size_t burst = a->fuedoDeArma->particles().size();
    ASSERT_GT(burst, 0u);
    tw.frames(1);
    ASSERT_EQ(a->fuedoDeArma->particles().size(), burst);  // still alive
    a->DispararArma();
    EXPECT_TRUE(flashing(*a));
    EXPECT_EQ(a->fuedoDeArma->particles().size(), burst);
}

TEST_F(Armas, AimingMovesTheWeaponAndTheFieldOfViewGeometricallyWithoutOvershoot) {
    LogicaArma* a = ready("Rifle");
    SceneObject& camera = *tw.find("/FirstPersonCharacter");
    // Each frame covers a third of what is left, so after 90 frames practically nothing remains of
    // the starting offset.
    tw.run_for(3.0f);  // settle at the hip
    EXPECT_NEAR(glm::distance(a->object().local_position(), a->disparoCadera), 0, 1e-4);
    EXPECT_NEAR(fov(camera), 60, 1e-3);

    a->BotonApretadoADS();
    tw.frames(1);
    // t = tiempoAuntar x frame time = 10 / 30: a third of the way, in angle and in length.
    const float t = 1 / 3.0f;
    const Vec3 p = a->object().local_position();
    const auto angle = [](Vec3 u, Vec3 v) {
        return std::acos(glm::dot(glm::normalize(u), glm::normalize(v)));
    };
    EXPECT_NEAR(glm::length(p),
                glm::length(a->disparoCadera) + (glm::length(a->ADS) - glm::length(a->disparoCadera)) * t,
                1e-5);
    // The angle still to go and the angle already covered add up to the whole, which places the
    // weapon on the arc between the two positions and not merely at the right distance.
    EXPECT_NEAR(angle(p, a->ADS), angle(a->disparoCadera, a->ADS) * (1 - t), 1e-4);
    EXPECT_NEAR(angle(a->disparoCadera, p), angle(a->disparoCadera, a->ADS) * t, 1e-4);
    EXPECT_NEAR(fov(camera), 60 + (40 - 60) * t, 1e-4);

    float last_fov = fov(camera);
    // The steps shrink as the view narrows, 60 to 53.3 to 48.9 and so on, so it must never widen
    // again or pass 40.
    for (int i = 0; i < 60; ++i) {
        tw.frames(1);
        EXPECT_LE(fov(camera), last_fov);
        EXPECT_GE(fov(camera), 40 - 1e-4);
        last_fov = fov(camera);
    }
    EXPECT_NEAR(fov(camera), 40, 1e-3);
    EXPECT_NEAR(glm::distance(a->object().local_position(), a->ADS), 0, 1e-4);

    a->BotonSueltoADS();
    EXPECT_FALSE(a->estaADS);
    tw.run_for(3.0f);
    EXPECT_NEAR(fov(camera), 60, 1e-3);
    EXPECT_NEAR(glm::distance(a->object().local_position(), a->disparoCadera), 0, 1e-4);

    // A press with no release bound toggles.
    a->BotonApretadoADS();
    EXPECT_TRUE(a->estaADS);
    a->BotonApretadoADS();
    EXPECT_FALSE(a->estaADS);
}

TEST_F(Armas, OnlyAScopedWeaponSwapsTheCrosshairForTheScope) {
    SceneObject* scope = tw.find("/Canvas/MiraSniper");
    SceneObject* crosshair = tw.find("/Canvas/MiraNormal");
    // The unscoped rifle goes first, while the scope is off and the crosshair on, so any change it
    // made to either would show.
    LogicaArma* r = ready("Rifle");
    r->BotonApretadoADS();
    tw.frames(1);
    EXPECT_FALSE(scope->active_self());  // both keep their last state
    EXPECT_TRUE(crosshair->active_self());

    LogicaArma* s = ready("Sniper");
    s->BotonApretadoADS();
    tw.frames(1);
    EXPECT_TRUE(scope->active_self());
    EXPECT_FALSE(crosshair->active_self());
    s->BotonSueltoADS();
    tw.frames(1);
    EXPECT_FALSE(scope->active_self());
    EXPECT_TRUE(crosshair->active_self());
}

TEST_F(Armas, ZoomStepMovesTowardsTheAimWhateverTheAimFlag) {
    LogicaArma* a = ready("Rifle");
    SceneObject& camera = *tw.find("/FirstPersonCharacter");
    tw.run_for(3.0f);
    // No frame runs between this call and the checks, because a weapon that is not aiming moves
    // back towards the hip on its own frames.
    a->hacerZoom();
    EXPECT_FALSE(a->estaADS);
    EXPECT_NEAR(fov(camera), 60 + (40 - 60) / 3.0f, 1e-3);
    EXPECT_LT(glm::distance(a->object().local_position(), a->ADS), glm::distance(a->disparoCadera, a->ADS));
}

TEST_F(Armas, GrenadeLeavesOneSecondAfterTheThrowUnlessTheWeaponIsPutAway) {
    LogicaArma* g = ready("arms@grenade");
    SceneObject* visible = tw.find("/Armas/arms@grenade/Visible");
    g->DispararArma();
    const double thrown = tw->time().time();
    tw.run_for(0.9f);
    EXPECT_EQ(tw->find_with_tag("Granada"), nullptr);
    EXPECT_TRUE(visible->active_self());
    tw.run_for(0.2f);
    // This reference turns false once the object is destroyed, which is how the end of the grenade
    // is observed below.
    Ref<SceneObject> grenade = tw->find_with_tag("Granada");
    ASSERT_TRUE(grenade);
    EXPECT_EQ(grenade->name(), "combat_granada(Clone)");
    EXPECT_FALSE(visible->active_self());
    const RigidBody* body = grenade->get_component<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(glm::distance(body->velocity(), g->object().forward() * 20.0f), 0, 1e-3);
    // The run is measured from the throw, so rounding in the earlier runs does not add up. The
    // grenade is still there at 5.9 s and gone by about 6.1 s, roughly five seconds after leaving
    // the hand.
    tw.run_for(static_cast<float>(thrown + 5.9 - tw->time().time()));
    EXPECT_TRUE(grenade);
    tw.run_for(0.2f);
    EXPECT_FALSE(grenade);

    // Switched away within the second: no grenade at all.
    g = ready("arms@grenade");
    g->DispararArma();
    // Three frames are well inside the second before release, and the 2 s run after the switch
    // goes well past it, so a throw still pending would have shown.
    tw.frames(3);
    holder->SeleccionarArma(0);
    tw.run_for(2.0f);
    EXPECT_EQ(tw->find_with_tag("Granada"), nullptr);
}

TEST_F(Armas, ConsoleReadsTheWeaponState) {
    // The console gets the world's frame step as a callback, so its `frames` command advances the
    // same world that the later commands read.
    Console console(tw.world(), [this](float dt) { tw->frame(dt); });
    // Enough frames to get past the enabling delay, without which the shot called below would do
    // nothing.
    EXPECT_EQ(console.execute("frames 20").text, "ok");
    EXPECT_EQ(console.execute("get /Armas/Rifle LogicaArma.puedeDisparar").text, "true");
    EXPECT_EQ(console.execute("call /Armas/Rifle LogicaArma.DispararArma").text, "ok");
    EXPECT_EQ(console.execute("get /Armas/Rifle LogicaArma.balasEnCartucho").text, "11");
    EXPECT_EQ(console.execute("get /Armas/Rifle LogicaArma.balasRestantes").text, "100");
    // No frame runs after the shot, so its lock is still on when it is read.
    EXPECT_EQ(console.execute("get /Armas/Rifle LogicaArma.tiempoNoDisparo").text, "true");
    EXPECT_EQ(console.execute("get /Armas/Rifle LogicaArma.modoDisparo").text, "FullAuto");
    EXPECT_EQ(console.execute("get /Armas/Rifle LogicaArma.danio").text, "20");
    EXPECT_EQ(console.execute("get /Armas ControladorDeArmas.indiceArmaActual").text, "0");
}

}  // namespace
}  // namespace horda::test
