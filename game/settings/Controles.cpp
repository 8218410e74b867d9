/*
 * Keeps the key and the gamepad button bound to each action, checks new bindings and converts them
 * to and from JSON. `teclas` and `mandos` run parallel to `acciones()`, so one index selects an
 * action and both its slots. `asignar` and `leer` both normalize a name and pass it through
 * `rechazo` before storing it. Both also keep two actions from sharing a control: `asignar` swaps
 * as it binds, while `leer` loads everything first and then settles the clashes in a second pass.
 */
#include "game/settings/Controles.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "game/settings/AvisoAjustes.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

using Json = nlohmann::json;
using horda::Input;
using horda::InputSystem;

const std::vector<Controles::Accion>& Controles::acciones() {
    // `nombre` is also the key in the settings file and the name given to the input system, so
    // renaming one loses the saved binding. A gamepad entry of "" is a slot that starts unbound;
    // nullptr means there is no slot.
    static const std::vector<Accion> lista = {
        {"disparar", "FIRE", "mouse left", "gamepad righttrigger"},
        {"apuntar", "AIM", "mouse right", "gamepad lefttrigger"},
        {"recargar", "RELOAD", "r", "gamepad x"},
        {"siguiente_arma", "NEXT WEAPON", "", "gamepad rightshoulder"},
        {"arma_anterior", "PREV WEAPON", "", "gamepad leftshoulder"},
        {"linterna", "FLASHLIGHT", "f", "gamepad dpup"},
        {"usar", "OPEN DOOR", "e", "gamepad y"},
        {"pausa", "PAUSE", "escape", "gamepad start"},
        {"adelante", "FORWARD", "w", nullptr},
        {"atras", "BACK", "s", nullptr},
        {"izquierda", "LEFT", "a", nullptr},
        {"derecha", "RIGHT", "d", nullptr},
        {"arma_1", "PISTOL", "1", ""},
        {"arma_2", "WEAPON 2", "2", ""},
        {"arma_3", "WEAPON 3", "3", ""},
        {"arma_4", "WEAPON 4", "4", ""},
        {"arma_5", "WEAPON 5", "5", ""},
        {"arma_6", "WEAPON 6", "6", ""},
        {"arma_7", "WEAPON 7", "7", ""},
    };
    return lista;
}

int Controles::indice(const std::string& accion) {
    const auto& a = acciones();
    for (size_t i = 0; i < a.size(); ++i)
        if (accion == a[i].nombre) return int(i);
    return -1;
}

Controles::Controles() {
    for (const Accion& a : acciones()) {
        teclas.emplace_back(a.tecla);
        // An action without a gamepad slot still gets an empty entry, which keeps both vectors as
        // long as `acciones()`.
        mandos.emplace_back(a.mando ? a.mando : "");
    }
}

std::string Controles::rechazo(int accion, Ranura r, const std::string& control) {
    // The range check comes first because the next line indexes the list.
    if (accion < 0 || accion >= int(acciones().size())) return "NO SUCH ACTION";
    if (r == Ranura::Mando && !acciones()[accion].mando) return "THE LEFT STICK WALKS";
    const std::string c = Input::normalize_key_name(control);
    // An empty name is accepted, which is how a slot is cleared. The walking actions' gamepad slot
    // has already been refused above, even for an empty name.
    if (c.empty()) return "";
    if (r == Ranura::Tecla) {
        if (!InputSystem::is_key_name(c)) return "NOT A KEY";
        // These are real key names, but `aplicar_controles` adds them to the walking axes beside
        // the bound keys, so another action on them would fire while walking.
        if (c == "up" || c == "down" || c == "left" || c == "right") return "THE ARROWS ALWAYS WALK";
        if (c == "f11") return "F11 IS FULL SCREEN";
    } else if (!InputSystem::is_gamepad_button_name(c)) {
        return "NOT A GAMEPAD BUTTON";
    }
    return "";
}

std::string Controles::asignar(int accion, Ranura r, const std::string& control, bool& aceptado) {
    aceptado = false;
    // Slots hold normalized names, so the comparisons below need the same form.
    const std::string c = Input::normalize_key_name(control);
    if (const std::string no = rechazo(accion, r, c); !no.empty()) return mostrar(c) + ": " + no;
    auto& slots = r == Ranura::Tecla ? teclas : mandos;
    const std::string antes = slots[accion];
    // Binding the control already held is no change: the message is empty and `aceptado` stays
    // false.
    if (antes == c) return "";
    // With the defaults, binding "e" to RELOAD gives "E IS RELOAD, OPEN DOOR IS R".
    std::string mensaje = mostrar(c) + " IS " + acciones()[accion].etiqueta;
    for (size_t otra = 0; otra < slots.size(); ++otra) {
        // When `c` is empty the slot is being cleared, and other empty slots must not count as
        // holders, or they would receive the old control.
        if (int(otra) == accion || slots[otra] != c || c.empty()) continue;
        // A swap: the other action takes this one's old control (which may be none).
        slots[otra] = antes;
        mensaje += std::string(", ") + acciones()[otra].etiqueta +
                   (antes.empty() ? " HAS NONE" : " IS " + mostrar(antes));
    }
    slots[accion] = c;
    aceptado = true;
    return mensaje;
}

Controles Controles::leer(const Json& j, std::vector<std::string>& avisos) {
    // Starts from the defaults, so each entry skipped below simply leaves its slot as constructed.
    Controles c;
    if (!j.is_object()) {
        avisos.push_back("\"controles\" no es un objeto: se usan los controles por defecto");
        return c;
    }
    for (const auto& [nombre, v] : j.items()) {
        const int i = indice(nombre);
        if (i < 0) {
            avisos.push_back("accion desconocida \"" + aviso_ajustes::recortar(nombre) +
                             "\" en \"controles\": se ignora");
            continue;
        }
        if (!v.is_object()) {
            avisos.push_back("controles \"" + nombre + "\" no es un objeto: se usan los de por defecto");
            continue;
        }
        for (const auto& [ranura, control] : v.items()) {
            if (ranura != "tecla" && ranura != "mando") {
                avisos.push_back("controles \"" + nombre + "\": clave desconocida \"" +
                                 aviso_ajustes::recortar(ranura) + "\", se ignora");
                continue;
            }
            const Ranura r = ranura == "tecla" ? Ranura::Tecla : Ranura::Mando;
            // The type is tested first because `get<std::string>()` throws on a JSON value that is
            // not a string.
            const std::string por_que =
                !control.is_string() ? "se esperaba un texto" : rechazo(i, r, control.get<std::string>());
            if (!por_que.empty()) {
                avisos.push_back("controles \"" + nombre + "\"." + ranura + " = " +
                                 aviso_ajustes::recortar(control) + ": " + por_que +
                                 ", se usa el de por defecto");
                continue;
            }
            (r == Ranura::Tecla ? c.teclas : c.mandos)[i] =
                Input::normalize_key_name(control.get<std::string>());
        }
    }
    // The settings screen never lets two actions share a control: binding one that another
    // action holds swaps them. A file where two share one keeps it for the first action;
    // the other takes what the first had by default, as after a swap (else its own
    // default, else none) -- with a log line.
    const Controles por_defecto;
    // Keys and gamepad buttons are settled separately, each against its own kind.
    for (const Ranura r : {Ranura::Tecla, Ranura::Mando}) {
        auto& slots = r == Ranura::Tecla ? c.teclas : c.mandos;
        const auto& defecto = r == Ranura::Tecla ? por_defecto.teclas : por_defecto.mandos;
        const char* ranura = r == Ranura::Tecla ? "tecla" : "mando";
        // Searches the whole list, later actions included, so a replacement cannot cause a new
        // clash.
        const auto libre = [&](const std::string& control) {
            return !control.empty() && std::find(slots.begin(), slots.end(), control) == slots.end();
        };
        // Precedence follows the order of `acciones()`, not the order of the entries in the file.
        for (size_t i = 0; i < slots.size(); ++i)
            for (size_t antes = 0; antes < i; ++antes) {
                if (slots[i].empty() || slots[i] != slots[antes]) continue;
                // If the file gives "recargar" the key "e" and leaves out "usar", both hold "e".
                // "recargar" comes first and keeps it; its default "r" is now free, so "usar" gets
                // "r".
                const std::string otro = libre(defecto[antes]) ? defecto[antes]
                                         : libre(defecto[i])   ? defecto[i]
                                                               : "";
                avisos.push_back("controles \"" + std::string(acciones()[i].nombre) + "\"." + ranura +
                                 " = \"" + aviso_ajustes::recortar(slots[i]) + "\": ya es de \"" +
                                 acciones()[antes].nombre + "\", se usa " +
                                 (otro.empty() ? std::string("ninguno") : "\"" + otro + "\""));
                slots[i] = otro;
                // One replacement is enough, as the new value is either empty or held by no other
                // slot.
                break;
            }
    }
    return c;
}

Json Controles::escribir() const {
    Json j = Json::object();
    const auto& a = acciones();
    for (size_t i = 0; i < a.size(); ++i) {
        j[a[i].nombre]["tecla"] = teclas[i];
        // Walking actions get no "mando" entry, since `leer` would refuse even an empty one and
        // log it.
        if (a[i].mando) j[a[i].nombre]["mando"] = mandos[i];
    }
    return j;
}

std::string Controles::mostrar(const std::string& control) {
    if (control.empty()) return "-";
    // Names that read badly when merely upper-cased; the rest fall through to the general rule
    // below.
    static const std::pair<const char*, const char*> nombres[] = {
        {"mouse left", "LEFT CLICK"},
        {"mouse right", "RIGHT CLICK"},
        {"mouse middle", "MIDDLE CLICK"},
        {"mouse x1", "MOUSE 4"},
        {"mouse x2", "MOUSE 5"},
        {"escape", "ESC"},
        {"gamepad righttrigger", "PAD RT"},
        {"gamepad lefttrigger", "PAD LT"},
        {"gamepad rightshoulder", "PAD RB"},
        {"gamepad leftshoulder", "PAD LB"},
        {"gamepad dpup", "PAD UP"},
        {"gamepad dpdown", "PAD DOWN"},
        {"gamepad dpleft", "PAD LEFT"},
        {"gamepad dpright", "PAD RIGHT"},
        {"gamepad leftstick", "PAD L3"},
        {"gamepad rightstick", "PAD R3"},
    };
    for (const auto& [de, a] : nombres)
        if (control == de) return a;
    // The prefix with its space is 8 characters, so "gamepad x" becomes "PAD x" here and "PAD X"
    // after the loop.
    std::string t = control.rfind("gamepad ", 0) == 0 ? "PAD " + control.substr(8) : control;
    // The cast matters for bytes above 127: `toupper` is undefined for negative values other than
    // EOF.
    for (char& ch : t) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return t;
}
