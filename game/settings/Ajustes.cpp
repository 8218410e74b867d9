/*
 * Keeps the player's settings: reads them from JSON text, writes them back, steps them from a menu
 * and formats them for the screen. One table drives all four, with a row per setting that holds
 * its key, a pointer to its member and its limits or choices, so most new settings need only a
 * member and a row. leer starts from the defaults and overwrites just the entries it accepts,
 * adding a message to avisos for what it refuses. The HUD layout and the controls are not rows and
 * handle their own JSON.
 */
#include "game/settings/Ajustes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/settings/AvisoAjustes.h"
#include "platform/core/LevelJson.h"

using aviso_ajustes::recortar;

namespace {

using Json = nlohmann::json;

// Not a row: the bindings are an object of their own (Controles).
constexpr const char* kControles = "controles";

// A row must set exactly one of real, interruptor and entero: the other functions tell the kind of
// setting from which pointer is not null.
Ajustes::Fila real(const char* clave, float Ajustes::*campo, float minimo, float maximo, float paso) {
    Ajustes::Fila f;
    f.clave = clave;
    f.real = campo;
    f.minimo = minimo;
    f.maximo = maximo;
    f.paso = paso;
    return f;
}

Ajustes::Fila interruptor(const char* clave, bool Ajustes::*campo) {
    Ajustes::Fila f;
    f.clave = clave;
    f.interruptor = campo;
    return f;
}

// nombres runs parallel to opciones. Leaving it empty also changes meaning: the first choice then
// stands for "not chosen yet" in cambiar and mostrar.
Ajustes::Fila entero(const char* clave, int Ajustes::*campo, std::vector<int> opciones,
                     std::vector<const char*> nombres = {}) {
    Ajustes::Fila f;
    f.clave = clave;
    f.entero = campo;
    f.opciones = std::move(opciones);
    f.nombres = std::move(nombres);
    return f;
}

// Why `v` cannot be the value of `f` ("" when it can).
std::string rechazo(const Ajustes::Fila& f, const Json& v) {
    if (f.interruptor) return v.is_boolean() ? "" : "se esperaba true o false";
    if (f.entero) {
        if (!v.is_number_integer()) return "se esperaba un entero";
        // Compared at full width: 4294967326 narrowed to a 32-bit int would become 30 and pass as
        // a valid fps.
        const auto n = v.get<long long>();
        for (int o : f.opciones)
            if (o == n) return "";
        return "valor no admitido";
    }
    if (!v.is_number()) return "se esperaba un numero";
    const double x = v.get<double>();
    if (!std::isfinite(x)) return "numero no finito";
    // Compared as the float it is kept in: "1.3" is the 1.3f the screen writes.
    if (float(x) < f.minimo || float(x) > f.maximo) return "fuera de rango";
    return "";
}

}  // namespace

const std::vector<Ajustes::Fila>& Ajustes::tabla() {
    // Built on the first call and not changed afterwards, so the row pointers that fila returns
    // stay valid.
    static const std::vector<Fila> filas = {
        real("volumen_musica", &Ajustes::volumen_musica, 0, 1, 0.1f),
        real("volumen_efectos", &Ajustes::volumen_efectos, 0, 1, 0.1f),
        real("toque_x", &Ajustes::toque_x, 0.1f, 5, 0.1f),
        real("toque_y", &Ajustes::toque_y, 0.1f, 5, 0.1f),
        real("raton_x", &Ajustes::raton_x, 0.1f, 5, 0.1f),
        real("raton_y", &Ajustes::raton_y, 0.1f, 5, 0.1f),
        real("mando_x", &Ajustes::mando_x, 0.1f, 5, 0.1f),
        real("mando_y", &Ajustes::mando_y, 0.1f, 5, 0.1f),
        real("apuntando", &Ajustes::apuntando, 0.1f, 2, 0.1f),
        interruptor("invertir_y", &Ajustes::invertir_y),
        interruptor("giroscopio", &Ajustes::giroscopio),
        real("giro_x", &Ajustes::giro_x, 0.1f, 5, 0.1f),
        real("giro_y", &Ajustes::giro_y, 0.1f, 5, 0.1f),
        interruptor("asistencia_toque", &Ajustes::asistencia_toque),
        interruptor("asistencia_mando", &Ajustes::asistencia_mando),
        interruptor("vibracion", &Ajustes::vibracion),
        entero("fps", &Ajustes::fps, {0, 30, 60}),
        real("escala_render", &Ajustes::escala_render, 0.5f, 1, 0.05f),
        interruptor("zurdo", &Ajustes::zurdo),
        real("tamano_botones", &Ajustes::tamano_botones, 0.75f, 1.2f, 0.05f),
        real("opacidad_botones", &Ajustes::opacidad_botones, 0.3f, 1, 0.1f),
        real("tamano_texto", &Ajustes::tamano_texto, 0.8f, 1.5f, 0.1f),
        interruptor("mira_contraste", &Ajustes::mira_contraste),
        entero("calidad", &Ajustes::calidad, {0, 1, 2}, {"LOW", "MEDIUM", "HIGH"}),
        real("tamano_texto_menu", &Ajustes::tamano_texto_menu, 0.8f, 1.5f, 0.1f),
        interruptor("disparo_automatico", &Ajustes::disparo_automatico),
        interruptor("recarga_automatica", &Ajustes::recarga_automatica),
        interruptor("primera_partida_vista", &Ajustes::primera_partida_vista),
    };
    return filas;
}

const Ajustes::Fila* Ajustes::fila(const std::string& clave) {
    for (const Fila& f : tabla())
        if (clave == f.clave) return &f;
    return nullptr;
}

Ajustes Ajustes::leer(const std::string& texto, std::vector<std::string>& avisos, bool* legible) {
    Ajustes a;
    // Set to false first so that every early return reports failure. It turns true once the text
    // proves to be a JSON object, even if single entries are refused later.
    if (legible) *legible = false;
    if (texto.size() > kMaxBytes) {
        avisos.push_back("el archivo de ajustes pasa de " + std::to_string(kMaxBytes) +
                         " bytes: se usan los valores por defecto");
        return a;
    }
    // The level data's gate: nesting, numbers beyond a double and bad UTF-8 are refused
    // as a scene's are, with the line and column.
    Json j;
    try {
        j = horda::parse_level_json(texto, kArchivo);
    } catch (const horda::LoadError& e) {
        std::string por_que = e.what();
        // The start (the place) and the end (the reason) of a long message.
        if (por_que.size() > 240)
            por_que = por_que.substr(0, 100) + " ... " + por_que.substr(por_que.size() - 140);
        avisos.push_back("el archivo de ajustes no es JSON legible (" + por_que +
                         "): se usan los valores por defecto");
        return a;
    }
    if (!j.is_object()) {
        avisos.push_back("el archivo de ajustes no es un objeto JSON: se usan los valores por defecto");
        return a;
    }
    if (legible) *legible = true;
    for (const auto& [clave, v] : j.items()) {
        // These two keys are taken out before the table lookup, which would report them as unknown
        // and drop them.
        if (clave == DisposicionesHUD::kClave) {
            a.disposicion_hud = DisposicionesHUD::leer(v, avisos);
            continue;
        }
        if (clave == kControles) {
            a.controles = Controles::leer(v, avisos);
            continue;
        }
        const Fila* f = fila(clave);
        if (!f) {
            avisos.push_back("ajuste desconocido \"" + recortar(clave) + "\": se ignora");
            continue;
        }
        // A refused value costs only its own setting, which keeps its default. The check also has
        // to come before the get calls below, since it guarantees the JSON type they ask for.
        if (const std::string por_que = rechazo(*f, v); !por_que.empty()) {
            avisos.push_back("ajuste \"" + clave + "\" = " + recortar(v) + ": " + por_que +
                             ", se usa el valor por defecto");
            continue;
        }
        if (f->real) a.*(f->real) = v.get<float>();
        if (f->interruptor) a.*(f->interruptor) = v.get<bool>();
        if (f->entero) a.*(f->entero) = v.get<int>();
    }
    return a;
}

std::string Ajustes::escribir() const {
    Json j = Json::object();
    for (const Fila& f : tabla()) {
        if (f.real) j[f.clave] = std::round(this->*(f.real) * 1000.0f) / 1000.0f;
        if (f.interruptor) j[f.clave] = this->*(f.interruptor);
        if (f.entero) j[f.clave] = this->*(f.entero);
    }
    // An empty layout leaves its key out; leer then keeps the default, as it does for any absent
    // key.
    if (!disposicion_hud.vacio()) j[DisposicionesHUD::kClave] = disposicion_hud.escribir();
    j[kControles] = controles.escribir();
    return j.dump(2) + "\n";
}

bool Ajustes::cambiar(const std::string& clave, int direccion) {
    const Fila* f = fila(clave);
    if (!f) return false;
    if (f->interruptor) {
        // A switch flips whichever direction is given.
        this->*(f->interruptor) = !(this->*(f->interruptor));
    } else if (f->entero) {
        // Steps through the choices after the first; the first ("not chosen yet") counts as
        // the second, which is what the screen shows for it. Named choices step through all.
        const std::vector<int>& o = f->opciones;
        int& v = this->*(f->entero);
        auto at = std::find(o.begin(), o.end(), v);
        const long primera = f->nombres.empty() ? 1 : 0;
        // For fps {0, 30, 60}, a stored 0 counts as index 1, so +1 gives 60 and -1 is held at 30.
        // calidad has names, so it starts from index 0. A value not in the list also starts from
        // primera, and the ends stop rather than wrap.
        const long i = at == o.end() || (primera && at == o.begin()) ? primera : at - o.begin();
        v = o[std::clamp<long>(i + direccion, primera, long(o.size()) - 1)];
    } else {
        float& v = this->*(f->real);
        // Whole steps, so repeated presses land on round values.
        const float pasos = std::round((v + direccion * f->paso) / f->paso);
        v = std::clamp(pasos * f->paso, f->minimo, f->maximo);
    }
    return true;
}

std::string Ajustes::mostrar(const std::string& clave) const {
    const Fila* f = fila(clave);
    if (!f) return "";
    if (f->interruptor) return this->*(f->interruptor) ? "ON" : "OFF";
    if (f->entero) {
        const int v = this->*(f->entero);
        for (size_t i = 0; i < f->nombres.size() && i < f->opciones.size(); ++i)
            if (f->opciones[i] == v) return f->nombres[i];
        // Matches cambiar: an fps of 0 shows as 30, its second choice.
        return std::to_string(v == 0 && f->opciones.size() > 1 ? f->opciones[1] : v);
    }
    const float v = this->*(f->real);
    char buf[32];
    // The row's maximum picks the format: settings that end at 1 or below read as percentages (0.7
    // is 70%), the others as factors (1.3 is 1.3x).
    if (f->maximo <= 1) std::snprintf(buf, sizeof buf, "%d%%", int(std::lround(v * 100)));
    else std::snprintf(buf, sizeof buf, "%.1fx", v);
    return buf;
}
