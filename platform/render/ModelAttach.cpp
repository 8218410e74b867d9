/*
 * Reads a JSON object into child and joint name pairs and writes them back as text; the names are
 * only matched against real objects when the deferred call asks the owner to bind them.
 */
#include "platform/render/ModelAttach.h"

#include "platform/render/ModelRenderer.h"

namespace horda {

void FieldTraits<ModelAttach>::read(const Json& j, ModelAttach& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"CHILD\": \"JOINT\", ...}");
    v.points.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it->is_string()) ctx.fail("\"" + it.key() + "\": expected a joint name");
        v.points.emplace_back(it.key(), it->get<std::string>());
    }
    if (!v.owner) return;
    // Holds `v` and `ctx` by reference, so both must outlive the deferred call.
    ctx.defer([&v, &ctx] {
        const std::string error = v.owner->bind_attach_points();
        if (!error.empty()) ctx.fail(error);
    });
}

std::string FieldTraits<ModelAttach>::text(const ModelAttach& v) {
    std::string s = "{";
    for (size_t i = 0; i < v.points.size(); ++i)
        s += (i ? ", " : "") + v.points[i].first + ": " + v.points[i].second;
    return s + "}";
}

}  // namespace horda
