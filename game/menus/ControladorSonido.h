#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Holds the menu's background-music source; the music plays by that source's own
// settings. No level data.
// SEAM until the audio module (platform/audio) is merged: the source is the component of
// the registered type "AudioSource" on this object; `fondo` (a clip, unused) waits too.
class ControladorSonido : public horda::Component {
public:
    horda::Ref<horda::Component> sonidosFondo;

    void on_start() override;
    void daros() {}
    static void register_type(horda::Registry& r);
};
