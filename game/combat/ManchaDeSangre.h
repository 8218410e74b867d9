#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {
class Registry;
class World;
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

// A bullet hole where a shot meets the level (a wall, the floor, a prop): a small dark decal
// facing back along `normal`. Nothing when the world draws no decals.
void dejar_agujero_de_bala(horda::World& world, const horda::Vec3& punto, const horda::Vec3& normal);
