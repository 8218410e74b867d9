#include "game/ads/Anuncio.h"

#include "game/flow/ControlJuego.h"
#include "game/player/LogicaJugador.h"
#include "platform/core/World.h"

using namespace horda;

void Anuncio::on_start() { preparar(); }

void Anuncio::preparar() {
    if (preparado_) return;
    preparado_ = true;
    numeroo = 1;
    AdService& ads = ad_service(world());
    // The service's placement configuration: only the interstitial may be skipped.
    ads.configure_placement(normalVideo, PlacementSettings{true});
    ads.configure_placement(obligatorioVideo, PlacementSettings{false});
    ads.configure_placement(duplicar, PlacementSettings{false});
    ads.add_listener(*this);
    ads.initialise(android ? googlePlayID : appleStoreID, test);
}

void Anuncio::MostrarVideoNormal() {
    preparar();
    ad_service(world()).show(normalVideo);
}

void Anuncio::MostrarVideoObligatorio() {
    preparar();
    numeroo = 0;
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
            control->numero = numeroo;
            control->Recompensar();
        }
    } else if (result == ShowResult::Failed) {
        numeroo = 1;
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
