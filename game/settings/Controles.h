#pragma once
// The player's controls: for each game action the desktop key (or mouse button) and the
// gamepad button that play it, as "controles" in the settings file:
//   "controles": {"recargar": {"tecla": "r", "mando": "gamepad x"}, ...}
// Controls are named as the input manager names them ("r", "left shift", "mouse left",
// "gamepad righttrigger"); "" leaves a slot empty. A missing action or slot keeps its
// default; a name that is no key (or no gamepad button), a gamepad button for an action
// that has none (walking: the left stick walks), or a refused key gives that slot's default
// with a log line; an unknown action is ignored with a log line.
//
// The arrows always walk and F11 always switches full screen: no action takes them. The
// mouse wheel always steps through the weapons, beside what the player binds.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Controles {
    // A game action and its defaults; `mando` null: the action has no gamepad slot.
    struct Accion {
        const char* nombre;
        const char* etiqueta;  // as the settings screen shows it
        const char* tecla;
        const char* mando;
    };
    static const std::vector<Accion>& acciones();
    // The index of an action in acciones(), or -1.
    static int indice(const std::string& accion);

    enum class Ranura { Tecla, Mando };

    Controles();
    // Slot contents, one per action of acciones(), in its order.
    std::vector<std::string> teclas, mandos;

    const std::string& control(int accion, Ranura r) const {
        return r == Ranura::Tecla ? teclas[accion] : mandos[accion];
    }
    // Binds `control` to the action's slot. Another action holding that control gets
    // this action's old one (a swap). Returns what to tell the player; `aceptado` says
    // whether anything changed.
    std::string asignar(int accion, Ranura r, const std::string& control, bool& aceptado);
    // Why `control` cannot go into the slot ("" when it can).
    static std::string rechazo(int accion, Ranura r, const std::string& control);

    static Controles leer(const nlohmann::json& j, std::vector<std::string>& avisos);
    nlohmann::json escribir() const;
    // "R", "LEFT CLICK", "PAD X", "RT", "-" for an empty slot.
    static std::string mostrar(const std::string& control);

    bool operator==(const Controles&) const = default;
};
