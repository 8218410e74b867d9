/*
 * Sets up three advert placements with the ad service, shows them on request and turns finished
 * ones into rewards. Each show call first runs the one-time set-up, and the outcome comes back
 * later through on_ads_finish. A finished double-reward advert goes to the player's enviarDatos,
 * while a coin advert goes through ControlJuego. Two statics shared by all instances track the
 * coin advert across scene changes.
 */
#include "game/ads/Anuncio.h"

#include "game/flow/ControlJuego.h"
#include "game/player/LogicaJugador.h"
#include "platform/core/World.h"

using namespace horda;

bool Anuncio::monedasEnCurso = false;
Ref<Anuncio> Anuncio::anuncioMonedas;

// Statics outlive the components, so a flag left set with an empty reference would make the next
// finished coin advert look orphaned.
void Anuncio::reset_static_state() {
    monedasEnCurso = false;
    anuncioMonedas.reset();
}

void Anuncio::on_start() { preparar(); }

void Anuncio::preparar() {
    // A second pass would register this listener again and put numeroo back to 1.
    if (preparado_) return;
    preparado_ = true;
    numeroo = 1;
    AdService& ads = ad_service(world());
    // The service's placement configuration: only the interstitial may be skipped.
    ads.configure_placement(normalVideo, PlacementSettings{true, "Thanks for playing"});
    ads.configure_placement(obligatorioVideo, PlacementSettings{false, "+1000 coins when it ends"});
    ads.configure_placement(duplicar, PlacementSettings{false, "Double reward when it ends"});
    ads.add_listener(*this);
    ads.initialise(android ? googlePlayID : appleStoreID, test);
}

void Anuncio::MostrarVideoNormal() {
    preparar();
    ad_service(world()).show(normalVideo);
}

void Anuncio::MostrarVideoObligatorio() {
    preparar();
    // Must follow preparar(), whose first run sets numeroo to 1.
    numeroo = 0;
    monedasEnCurso = true;
    anuncioMonedas = this;
    ad_service(world()).show(obligatorioVideo);
}

void Anuncio::MostrarDuplicar() {
    preparar();
    ad_service(world()).show(duplicar);
}

void Anuncio::on_ads_ready(const std::string&) {}
void Anuncio::on_ads_error(const std::string&) {}
void Anuncio::on_ads_start(const std::string&) {}

void Anuncio::on_ads_finish(const std::string& placement, ShowResult result) {
    if (result == ShowResult::Finished) {
        if (placement == duplicar) {
            log("has entrado en duplicar");
            LogicaJugador* jugador = LogicaJugador::controlPlayer.get();
            if (!jugador) throw ComponentError("No hay LogicaJugador para duplicar la recompensa");
            jugador->enviarDatos();
        }
        if (placement == obligatorioVideo) {
            VioMoneda = true;
            numeroo = numeroo + 1;
            log("has entrado en 1000");
            ControlJuego* control = ControlJuego::controlador.get();
            if (!control) throw ComponentError("No hay ControlJuego para pagar el anuncio");
            // The button's component went with its scene: this one pays in its place.
            const bool huerfano = monedasEnCurso && !anuncioMonedas;
            // The starter counts 0 to 1 and hands over 1; a bystander at its initial 1 hands over
            // 2; an orphaned advert forces 1.
            control->numero = huerfano ? 1 : numeroo;
            control->Recompensar();
            // Once cleared, the next listener told of this same ending no longer computes huerfano
            // as true.
            if (control->numero == 1) monedasEnCurso = false;
        }
    } else {
        if (result == ShowResult::Failed) numeroo = 1;
        if (placement == obligatorioVideo) monedasEnCurso = false;
    }
}

void Anuncio::register_type(Registry& r) {
    r.component<Anuncio>("Anuncio")
        .field("test", &Anuncio::test)
        .field("android", &Anuncio::android)
        .field("Viovideo", &Anuncio::Viovideo)
        .field("VioMoneda", &Anuncio::VioMoneda)
        .op("MostrarVideoNormal", &Anuncio::MostrarVideoNormal)
        .op("MostrarVideoObligatorio", &Anuncio::MostrarVideoObligatorio)
        .op("MostrarDuplicar", &Anuncio::MostrarDuplicar);
}
