#pragma once
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The advert component of a scene: shows the three placements and turns finished
// adverts into rewards. It stays registered with the ad service for as long as it
// lives; a component whose scene was unloaded no longer exists and is not notified.
// Level data: test [false] (ad service test mode), android [true] (which store's game
// identifier), Viovideo [false], VioMoneda [false]. The identifiers come from the build
// (HORDA_AD_ID_ANDROID, HORDA_AD_ID_IOS) and the placement names are fixed.
//
// A coin advert may outlive the scene of its button (the "+1000" and an episode tapped
// in the same frame: the level loads while the advert plays). The run remembers that a
// coin advert is under way and whose button started it; when that component is gone, the
// first live component told of the advert's end pays the 1000 in its place. Paid once.
class Anuncio : public horda::Component, public horda::AdListener {
public:
    std::string googlePlayID = HORDA_AD_ID_ANDROID;
    std::string appleStoreID = HORDA_AD_ID_IOS;
    std::string normalVideo = "AnuncioInter";
    std::string obligatorioVideo = "Monedas";
    std::string duplicar = "DuplicarRe";
    bool test = false;
    bool android = true;
    bool Viovideo = false;
    bool VioMoneda = false;
    int numeroo = 1;

    // A coin advert started by a button has not ended yet, and the component that
    // started it (empty once its scene is gone).
    static bool monedasEnCurso;
    static horda::Ref<Anuncio> anuncioMonedas;
    static void reset_static_state();

    void on_start() override;
    void MostrarVideoNormal();
    void MostrarVideoObligatorio();
    void MostrarDuplicar();

    void on_ads_ready(const std::string& placement) override;
    void on_ads_error(const std::string& message) override;
    void on_ads_start(const std::string& placement) override;
    void on_ads_finish(const std::string& placement, horda::ShowResult result) override;

    static void register_type(horda::Registry& r);

private:
    // The first-frame set-up, run once: also by a show asked for before this component's
    // first frame (a level's controller may start first and ask for the interstitial).
    void preparar();
    bool preparado_ = false;
};
