#pragma once
#include <string>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class AudioSource;
class Registry;
}  // namespace horda

// Health of the player, of every zombie and of a zombie's hit zones. Applies a hit
// scaled by the multiplier and clamps at 0; a hit zone (padreRef set) forwards head
// shots to its parent and drops every other hit. Each hit shows a floating text.
//
// Level data:
//   valor              float   100    current health
//   padreRef           Vida    null   parent receiver (makes this a hit zone)
//   multiplicadorDanio float   1      exactly 2 on a hit zone marks the head
//   textoFlotante      prefab  none   floating text template (world text + TextoFlotante)
//   headshot           clip    none   played on this zone when hit as a head
class Vida : public horda::Component {
public:
    float valor = 100;
    horda::Ref<Vida> padreRef;
    float multiplicadorDanio = 1;
    horda::Prefab textoFlotante;
    float danioTotal = 0;
    bool golpeEnCabeza = false;                  // the last hit came through a head zone (a head shot)
    horda::Ref<horda::AudioSource> audiosource;  // taken from this object when created
    horda::AudioClipRef headshot;

    void on_create() override;

    void RecibirDanio(float danio);

    static void register_type(horda::Registry& r);

private:
    void MostrarTextoFlotante();
    void play_headshot();

    std::string head;         // kept for level data compatibility; nothing reads it
    bool reenviando = false;  // a head shot is being passed to the parent
};
