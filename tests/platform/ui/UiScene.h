#pragma once
// Level data for UI tests, built as JSON so each test shows only the layout it needs.
#include <string>

#include <nlohmann/json.hpp>

namespace horda::test::ui {

using Json = nlohmann::json;

// A UI object: a RectTransform with the given placement plus `components`.
inline Json rect(const std::string& name, Json anchored, Json size, Json components = Json::array(),
                 Json children = Json::array(), Json placement = Json::object()) {
    Json rt = placement;
    rt["type"] = "RectTransform";
    rt["anchored_position"] = anchored;
    rt["size_delta"] = size;
    components.insert(components.begin(), rt);
    return {{"name", name}, {"components", components}, {"children", children}};
}

// Stretched over the whole parent.
inline Json stretched(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return rect(name, {0, 0}, {0, 0}, components, children, {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}});
}

inline Json hidden(Json object) {
    object["active"] = false;
    return object;
}

// A canvas root named `name` with default settings unless `canvas` adds keys.
inline Json canvas(const std::string& name, Json children, Json canvas = Json::object()) {
    canvas["type"] = "Canvas";
    return {{"name", name}, {"components", Json::array({canvas})}, {"children", children}};
}

inline Json image(Json extra = Json::object()) {
    extra["type"] = "Image";
    return extra;
}

inline Json probe() { return {{"type", "UiProbe"}}; }

inline Json binding(const std::string& target, const std::string& op, Json arg = nullptr) {
    Json b = {{"target", target}, {"component", "UiProbe"}, {"op", op}};
    if (!arg.is_null()) b["arg"] = arg;
    return b;
}

inline Json button(Json on_click, Json extra = Json::object()) {
    extra["type"] = "Button";
    extra["on_click"] = on_click;
    return extra;
}

inline std::string scene(Json objects) { return Json{{"objects", objects}}.dump(); }

}  // namespace horda::test::ui
