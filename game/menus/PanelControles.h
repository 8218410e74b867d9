#pragma once
#include <string>
#include <vector>

#include "game/settings/Controles.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class Text;
}  // namespace horda

// The settings screen's CONTROLS page: rebinding the game's actions (Controles). The page
// shows the actions a few at a time in its rows (Pagina(+1 / -1) pages through them); each
// row has the action's name, its key and its gamepad button. Tecla(row) or Mando(row) waits
// for the next key or mouse button (gamepad button) pressed, from the next frame on, and
// binds it; Escape (or the gamepad's back), or the same slot tapped again, stops waiting.
// While it waits the UI's focus stands still, so the press that binds is the page's. A control another action
// held is swapped with it; a refused one changes nothing. `mensaje` tells which. Restablecer
// gives every action its default. Changes go through the settings store at once.
//
// Level data: etiquetas [], teclas [], mandos [] (the rows' action names and the labels of
// their key and gamepad buttons, one per row, in the same order; each button label is the
// child of its Button's object), mensaje null (a label), pagina null (a label: "2/5").
class PanelControles : public horda::Component {
public:
    std::vector<horda::Ref<horda::Text>> etiquetas;
    std::vector<horda::Ref<horda::Text>> teclas;
    std::vector<horda::Ref<horda::Text>> mandos;
    horda::Ref<horda::Text> mensaje;
    horda::Ref<horda::Text> pagina;

    void on_disable() override;
    void on_update() override;
    void Tecla(int fila);
    void Mando(int fila);
    void Pagina(int paso);
    void Restablecer();

    // The action shown at `fila` on the current page, or -1.
    int accion_en(int fila) const;
    bool esperando() const { return esperando_ >= 0; }
    // Waiting, or the wait took a control this frame: that press is the page's (back keys
    // included), no one else's.
    bool toma_controles() const;

    static void register_type(horda::Registry& r);

private:
    void esperar(int fila, Controles::Ranura r);
    // The control pressed this frame for the slot being waited for ("" when none).
    std::string control_pulsado() const;
    void mostrar();
    int filas() const { return int(etiquetas.size()); }

    int pagina_ = 0;
    int esperando_ = -1;  // the action waiting for a control, or -1
    Controles::Ranura ranura_ = Controles::Ranura::Tecla;
    long long desde_ = 0;     // the frame the wait began
    long long termino_ = -1;  // the frame a pressed control ended the wait
    std::string mensaje_;
};
