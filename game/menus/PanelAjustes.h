#pragma once
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace horda

// The settings screen (the template "PanelAjustes", in the main menu and the pause panel).
// Each row's "-" and "+" buttons call Bajar/Subir with the row's settings key; the change
// applies at once and is saved at the end of the frame. Every frame each value label shows
// its setting (gyro aim's switch says "NO GYRO" and takes no taps without a gyroscope). Abrir shows the
// screen, Cerrar hides it; Pagina(i) shows the i-th page and marks its tab.
//
// Keys and gamepads (the screen is a FocusScope) start on the open page's tab.
//
// EditarHUD opens the HUD layout editor through `editarHUD` (a level's HUD sets it; in the
// main menu, where no HUD is live, the button is off and says so).
//
// Level data: claves [] (settings keys, one per row), valores [] (the rows' value labels,
// in the same order), paginas [] (the pages), pestanas [] (their tabs' images), editarHUD []
// (bindings), botonEditar [null] (the button that opens the editor), textoEditar [null]
// (its label).
class PanelAjustes : public horda::Component {
public:
    std::vector<std::string> claves;
    std::vector<horda::Ref<horda::Text>> valores;
    std::vector<horda::Ref<horda::SceneObject>> paginas;
    std::vector<horda::Ref<horda::Image>> pestanas;
    std::vector<horda::Binding> editarHUD;
    horda::Ref<horda::Button> botonEditar;
    horda::Ref<horda::Text> textoEditar;

    void on_update() override;
    void Subir(std::string clave);
    void Bajar(std::string clave);
    void Abrir();
    void Cerrar();
    void Pagina(int i);
    void EditarHUD();
    int pagina() const { return pagina_; }

    static void register_type(horda::Registry& r);

private:
    void cambiar(const std::string& clave, int direccion);
    void mostrar_giroscopio();
    int pagina_ = 0;
};
