#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Holds the menu's background-music source, the AudioSource on its own object; the
// music plays by that source's own settings (clip, loop, play on awake, volume).
// Level data: fondo [null] (a clip; nothing reads it).
class ControladorSonido : public horda::Component {
public:
    horda::Ref<horda::AudioSource> sonidosFondo;
    horda::AudioClipRef fondo;

    void on_start() override;
    void daros() {}
    static void register_type(horda::Registry& r);
};
