#include "platform/core/Prefab.h"

#include "platform/core/AssetName.h"
#include "platform/core/Files.h"
#include "platform/core/LevelJson.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/World.h"

namespace horda {

std::shared_ptr<const PrefabData> PrefabLibrary::parsed(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(name); it != cache_.end()) return it->second.data;
    }
    if (!valid_asset_name(name)) throw LoadError("bad template name '" + name + "'");
    const std::string file = world_.assets().resolve("prefabs/" + name + ".json");
    if (file.empty()) throw LoadError("no template named '" + name + "' (prefabs/" + name + ".json)");
    const auto text = read_text_file(file);
    if (!text) throw LoadError(file + ": cannot read");
    auto data = std::make_shared<PrefabData>();
    data->name = name;
    data->file = file;
    data->root = parse_level_json(*text, file);
    std::lock_guard lock(mutex_);
    // Another thread may have read it meanwhile: keep the first, so everyone shares one.
    return cache_.try_emplace(name, Entry{data, false}).first->second.data;
}

Prefab PrefabLibrary::get(const std::string& name) {
    std::shared_ptr<const PrefabData> data = parsed(name);
    {
        std::lock_guard lock(mutex_);
        Entry& e = cache_[name];
        if (e.checked) return Prefab(data);
        e.checked = true;  // before the check, so a template may refer to itself
    }
    try {
        // Check the whole template now, so a bad one fails when the scene loads.
        LoadContext ctx(world_, data->file, nullptr, false);
        SceneBuilder builder(world_);
        refusing_json_errors(ctx, [&] {
            auto tree = builder.build(data->root, ctx, "");
            ctx.set_root(tree.get());
            ctx.run_deferred();
        });
    } catch (...) {
        std::lock_guard lock(mutex_);
        cache_.erase(name);
        throw;
    }
    return Prefab(data);
}

void PrefabLibrary::clear() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

void FieldTraits<Prefab>::read(const Json& j, Prefab& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = Prefab();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a template name or null");
    try {
        v = ctx.world().prefabs().get(j.get<std::string>());
    } catch (const LoadError& e) {
        ctx.fail(e.what());
    }
}

}  // namespace horda
