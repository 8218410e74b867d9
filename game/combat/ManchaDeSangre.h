#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {
class Registry;
}  // namespace horda

// Blood a shot leaves behind a zombie: when the impact effect that carries it appears, the
// blood is flung on along the shot (from the player's camera through the impact) onto the
// first wall within `alcance`; when there is none it falls to the floor under the impact,
// a little further on. Zombies and the player are passed through. The stain is a decal of
// the renderer (the oldest go when there are many; a scene load clears them), its size
// between `tamanioMin` and `tamanioMax` metres, its shape and turn varied by where it lands.
//
// Level data: alcance (2.5 m, above 0), tamanioMin (0.35), tamanioMax (0.8).
class ManchaDeSangre : public horda::Component {
public:
    float alcance = 2.5f;
    float tamanioMin = 0.35f;
    float tamanioMax = 0.8f;

    void on_start() override;

    static void register_type(horda::Registry& r);
};

// 0..1 from a place, so a mark's look does not take numbers from the game's random
// sequence (seeded runs play the same with and without marks).
float variacion_de_marca(const horda::Vec3& punto, float sal);
