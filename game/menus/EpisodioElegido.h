#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

// Shows which episode the carrier holds among one level panel's episode buttons: the
// mark of that episode is visible and the label reads its number and the zombies the
// level will send (four per unit of quantity). Read every frame, so it follows the
// buttons, the carrier's values after a won episode and a new run alike.
// Level data: marcas [] (one mark per episode button, in episode order),
// primerEpisodio [1] (the episode of the first mark), texto [null] (the label).
class EpisodioElegido : public horda::Component {
public:
    std::vector<horda::Ref<horda::SceneObject>> marcas;
    int primerEpisodio = 1;
    horda::Ref<horda::Text> texto;

    void on_update() override;
    // The label for an episode and quantity; `elegido` false when the episode is not
    // one of this panel's.
    static std::string leyenda(bool elegido, int episodio, int cantidad);

    static void register_type(horda::Registry& r);
};
