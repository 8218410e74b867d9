/*
 * Refuses a scene's "settings" object by testing its keys against the registered sections, then
 * having each section read it into a result that is dropped.
 */
#include "platform/core/SceneSettings.h"

namespace horda {

std::vector<SceneSettings::Section>& SceneSettings::sections() {
    static std::vector<Section> s;
    return s;
}

void SceneSettings::check(const Json& settings, LoadContext& ctx) {
    if (settings.is_null()) return;
    const std::string base = ctx.key;
    ctx.key = "settings";
    if (!settings.is_object()) ctx.fail("expected an object");
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        if (it.key() == "comment") continue;
        bool known = false;
        // A nameless section is asked whether it has the key; a named one must match it exactly.
        for (const Section& s : sections())
            known = known || (s.name.empty() ? s.has_key(it.key()) : s.name == it.key());
        if (!known) {
            ctx.key = "settings." + it.key();
            ctx.fail("unknown key '" + it.key() + "'");
        }
    }
    for (const Section& s : sections()) s.check(settings, ctx);
    ctx.key = base;
}

}  // namespace horda
