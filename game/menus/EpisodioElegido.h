#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Marks, among one level panel's episode buttons, the episode the carrier holds: the one
// chosen last, or after a won episode the next one. Read every frame, so it follows the
// buttons, the carrier's values after a win and a new run alike; no mark shows while the
// carrier's episode belongs to another level. When the panel shows, keys and gamepads start
// on the marked episode's button (when it can be pressed).
// Level data: marcas [] (one mark per episode button, in episode order), botones [] (the
// episode buttons, likewise), primerEpisodio [1] (the episode of the first mark).
class EpisodioElegido : public horda::Component {
public:
    std::vector<horda::Ref<horda::SceneObject>> marcas;
    std::vector<horda::Ref<horda::SceneObject>> botones;
    int primerEpisodio = 1;

    void on_enable() override;
    void on_update() override;

    static void register_type(horda::Registry& r);
};
