#pragma once
// The "settings" object of a scene file. Each engine system registers the keys it reads,
// as a section ("physics": {...}) or as keys at the top ("capture_mouse"), with the same
// readers as component fields. The scene loader checks the whole object before it builds
// anything (check): an unknown section or key, a wrong type or a value out of range
// refuses the scene with file and key, like a bad component field. Systems then read
// their own settings (read), defaults for what the file leaves out.
//
// Sections are registered once per process, with the engine's types, before any scene
// loads; afterwards they are only read (also from the loading thread).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SettingsRecord.h"

namespace horda {

class SceneSettings {
public:
    // Registers T's keys under `name`; "" puts them at the top of "settings".
    template <class T>
    static SettingsRecord<T>& section(const std::string& name) {
        static bool added = false;
        if (!added) {
            added = true;
            name_of<T>() = name;
            sections().push_back(
                Section{name, [](const Json& settings, LoadContext& ctx) { (void)read<T>(settings, ctx); },
                        [](const std::string& key) { return record<T>().has(key); }});
        }
        return record<T>();
    }

    // T as the scene's "settings" object sets it (an empty or null object: the defaults).
    template <class T>
    static T read(const Json& settings, LoadContext& ctx) {
        T out;
        if (!settings.is_object()) return out;
        const std::string& name = name_of<T>();
        const std::string base = ctx.key;
        if (name.empty()) {
            for (auto it = settings.begin(); it != settings.end(); ++it) {
                if (!record<T>().has(it.key())) continue;
                ctx.key = "settings." + it.key();
                record<T>().read_key(it.key(), it.value(), out, ctx);
            }
        } else if (auto it = settings.find(name); it != settings.end()) {
            ctx.key = "settings." + name;
            record<T>().read_object(*it, out, ctx);
        }
        ctx.key = base;
        return out;
    }
    // As read, for a file that was checked when it loaded (systems in scene_loaded).
    template <class T>
    static T get(World& world, const Json& settings) {
        LoadContext ctx(world, "", nullptr, true);
        return read<T>(settings, ctx);
    }

    // Refuses a "settings" value that is not an object, a key no system reads, and any
    // value a system's reader refuses.
    static void check(const Json& settings, LoadContext& ctx);

private:
    struct Section {
        std::string name;                                      // "" for keys at the top
        std::function<void(const Json&, LoadContext&)> check;  // reads into a scratch copy
        std::function<bool(const std::string&)> has_key;
    };
    static std::vector<Section>& sections();
    template <class T>
    static SettingsRecord<T>& record() {
        static SettingsRecord<T> r;
        return r;
    }
    template <class T>
    static std::string& name_of() {
        static std::string name;
        return name;
    }
};

}  // namespace horda
