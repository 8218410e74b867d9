#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// A loading screen that loads a scene by its index in the app's scene list.
// Level data: imagenCarga [null] (loading image), barra [null] (progress bar).
class Cargando : public horda::Component {
public:
    horda::Ref<horda::SceneObject> imagenCarga;
    horda::Ref<horda::Slider> barra;
    horda::SceneLoadHandle syno;

    void ClickCarga(int nivel);
    static void register_type(horda::Registry& r);

private:
    horda::Routine loadlevelSlider(int nivel);
};
