/*
 * Rewrites a label every frame from one of three templates, chosen by the input device in use. The
 * chosen template goes through rellenar, which replaces each known action in braces with the text
 * control finds in the player's settings.
 */
#include "game/controls/TextoControles.h"

#include "game/settings/AlmacenAjustes.h"
#include "game/settings/Controles.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"

using namespace horda;

InputDevice TextoControles::en_uso(World& world) {
    const InputSystem* input = world.system<InputSystem>();
    return input ? input->input().device() : InputDevice::Touch;
}

std::string TextoControles::control(World& world, const std::string& accion, InputDevice device) {
    const int i = Controles::indice(accion);
    if (i < 0) return "";
    const Controles& c = AlmacenAjustes::of(world).ajustes().controles;
    // Every device but the gamepad reads the key list, so an action named in the touch template
    // shows its keyboard or mouse binding.
    if (device != InputDevice::Gamepad) return Controles::mostrar(c.teclas[size_t(i)]);
    std::string nombre = Controles::mostrar(c.mandos[size_t(i)]);
    if (nombre.rfind("PAD ", 0) == 0) nombre.erase(0, 4);  // a gamepad's text needs no "PAD"
    return nombre;
}

std::string TextoControles::rellenar(World& world, const std::string& plantilla, InputDevice device) {
    std::string out;
    size_t i = 0;
    while (i < plantilla.size()) {
        const size_t abre = plantilla.find('{', i);
        // Without an opening brace the search for a closing one is skipped and npos carried over,
        // so one test covers both cases and the rest is copied as it stands.
        const size_t cierra = abre == std::string::npos ? abre : plantilla.find('}', abre);
        if (cierra == std::string::npos) {
            out += plantilla.substr(i);
            break;
        }
        out += plantilla.substr(i, abre - i);
        // In "A {recargar} B" the braces stand at 2 and 11, so the name is the 8 characters from
        // 3, and the scan goes on at 12.
        const std::string accion = plantilla.substr(abre + 1, cierra - abre - 1);
        out += Controles::indice(accion) >= 0 ? control(world, accion, device)
                                              : plantilla.substr(abre, cierra - abre + 1);
        i = cierra + 1;
    }
    return out;
}

void TextoControles::on_start() {
    if (!texto) texto = object().get_component<Text>();
    // Fills the label at once, so the raw text set in the level is replaced already at the start.
    on_update();
}

void TextoControles::on_update() {
    Text* t = texto.get();
    if (!t) return;
    const InputDevice d = en_uso(world());
    const std::string& plantilla = d == InputDevice::Touch     ? tactil
                                   : d == InputDevice::Gamepad ? mando
                                                               : teclado;
    t->text = rellenar(world(), plantilla, d);
}

void TextoControles::register_type(Registry& r) {
    r.component<TextoControles>("TextoControles")
        .field("texto", &TextoControles::texto)
        .field("tactil", &TextoControles::tactil)
        .field("teclado", &TextoControles::teclado)
        .field("mando", &TextoControles::mando);
}
