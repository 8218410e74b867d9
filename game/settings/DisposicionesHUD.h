#pragma once
// The HUD layouts the player made in the layout editor, one per screen shape: for each
// control of the level HUD (by its object's name), where its centre sits in the HUD's safe
// area (x and y, 0..1 across and up, as for a right-handed player: the left-handed mirror
// comes on top) and its size against the level's (escala).
//
// In the settings file, under "disposicion_hud":
//   {"2.2:1 5,0,0,0": {"Disparar": {"x": 0.9, "y": 0.2, "escala": 1.3}, ...}, ...}
// The shape key is the screen's width over height to one decimal and the safe area's
// insets in whole percent of the screen (left, top, right, bottom). A shape whose entries
// are not all valid (an object of {x, y in 0..1, escala in kEscalaMin..kEscalaMax}) loads
// as the default layout, with a log line.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {
struct AppServices;
}

class DisposicionesHUD {
public:
    static constexpr const char* kClave = "disposicion_hud";
    static constexpr float kEscalaMin = 0.6f, kEscalaMax = 1.8f;

    struct Colocacion {
        horda::Vec2 centro{0.5f};
        float escala = 1;
        bool operator==(const Colocacion&) const = default;
    };
    // One screen shape's layout: control name -> placement. A control not named keeps the
    // level's place.
    using Disposicion = std::map<std::string, Colocacion>;

    static std::string forma(const horda::AppServices& app);

    // The layout of a shape (empty: the default).
    const Disposicion& de(const std::string& forma) const;
    void poner(const std::string& forma, const std::string& control, const Colocacion& c);
    void quitar(const std::string& forma);
    bool vacio() const { return formas_.empty(); }

    // Each refused shape (or the whole value) adds a line to `avisos`.
    static DisposicionesHUD leer(const nlohmann::json& valor, std::vector<std::string>& avisos);
    nlohmann::json escribir() const;

    bool operator==(const DisposicionesHUD&) const = default;

private:
    std::map<std::string, Disposicion> formas_;
};
