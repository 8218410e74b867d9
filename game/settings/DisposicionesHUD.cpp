/*
 * Turns the player's HUD layouts to and from JSON and builds the key that tells screen shapes
 * apart. Reading checks each shape's controls before storing them, so one bad control drops its
 * whole shape while the other shapes still load. The lookup, the edits and the writer all work on
 * the same map, from shape key to named placements.
 */
#include "game/settings/DisposicionesHUD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/settings/AvisoAjustes.h"
#include "platform/core/Services.h"

using Json = nlohmann::json;

namespace {

// Why `v` is not a placement ("" when it is).
std::string rechazo(const Json& v) {
    // The exact size refuses extra keys as well as missing ones.
    if (!v.is_object() || v.size() != 3) return "se esperaba {\"x\", \"y\", \"escala\"}";
    for (const char* k : {"x", "y", "escala"}) {
        const auto it = v.find(k);
        if (it == v.end() || !it->is_number() || !std::isfinite(it->get<double>()))
            return std::string("\"") + k + "\" no es un numero";
    }
    const float x = v["x"].get<float>(), y = v["y"].get<float>(), e = v["escala"].get<float>();
    if (x < 0 || x > 1 || y < 0 || y > 1) return "centro fuera de la pantalla";
    if (e < DisposicionesHUD::kEscalaMin || e > DisposicionesHUD::kEscalaMax) return "escala fuera de rango";
    return "";
}

}  // namespace

std::string DisposicionesHUD::forma(const horda::AppServices& app) {
    // At least one pixel each way, so the divisions below never divide by zero.
    const float w = float(std::max(app.screen_width, 1)), h = float(std::max(app.screen_height, 1));
    const auto pct = [](float part, float whole) {
        return int(std::lround(100.0f * std::max(part, 0.0f) / whole));
    };
    // Insets are what the safe area leaves over, with safe_y counted from the bottom. On a
    // 2400x1080 screen with a safe area at 120,0 of 2280x1080, the key is "2.2:1 5,0,0,0".
    const float right = w - app.safe_x - app.safe_w, top = h - app.safe_y - app.safe_h;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f:1 %d,%d,%d,%d", w / h, pct(app.safe_x, w), pct(top, h),
                  pct(right, w), pct(app.safe_y, h));
    return buf;
}

const DisposicionesHUD::Disposicion& DisposicionesHUD::de(const std::string& forma) const {
    // Shared and static, so the reference returned for an unknown shape stays valid after the
    // call.
    static const Disposicion vacia;
    const auto it = formas_.find(forma);
    return it == formas_.end() ? vacia : it->second;
}

void DisposicionesHUD::poner(const std::string& forma, const std::string& control, const Colocacion& c) {
    formas_[forma][control] = c;
}

void DisposicionesHUD::quitar(const std::string& forma) { formas_.erase(forma); }

DisposicionesHUD DisposicionesHUD::leer(const Json& valor, std::vector<std::string>& avisos) {
    DisposicionesHUD d;
    if (!valor.is_object()) {
        avisos.push_back(std::string("\"") + kClave +
                         "\" no es un objeto: se usa la disposicion por defecto");
        return d;
    }
    for (const auto& [forma, controles] : valor.items()) {
        std::string por_que = controles.is_object() ? "" : "no es un objeto";
        Disposicion disp;
        if (controles.is_object())
            for (const auto& [nombre, v] : controles.items()) {
                if (const std::string r = rechazo(v); !r.empty()) {
                    por_que = "\"" + aviso_ajustes::recortar(nombre) + "\": " + r;
                    break;
                }
                disp[nombre] = {horda::Vec2(v["x"].get<float>(), v["y"].get<float>()),
                                v["escala"].get<float>()};
            }
        if (!por_que.empty()) {
            avisos.push_back(std::string(kClave) + " \"" + aviso_ajustes::recortar(forma) + "\": " + por_que +
                             ", se usa la disposicion por defecto");
            continue;
        }
        // Reached only when no control was refused, so a shape is never stored half read.
        d.formas_[forma] = std::move(disp);
    }
    return d;
}

Json DisposicionesHUD::escribir() const {
    // Four decimals: 0.123456 is written as 0.1235, so a layout read back may not compare equal to
    // the one in memory.
    const auto redondo = [](float v) { return std::round(v * 10000.0f) / 10000.0f; };
    // Starts as an object so that no layouts gives {}, which leer accepts, and not null. A shape
    // without controls is not written.
    Json j = Json::object();
    for (const auto& [forma, disp] : formas_)
        for (const auto& [nombre, c] : disp)
            j[forma][nombre] = {
                {"x", redondo(c.centro.x)}, {"y", redondo(c.centro.y)}, {"escala", redondo(c.escala)}};
    return j;
}
