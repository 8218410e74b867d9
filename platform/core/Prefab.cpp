/*
 * Turns template names into shared parsed JSON, and writes a placement's overrides into a
 * template's tree. A first get() takes the data from parsed() and builds the tree once as a trial;
 * later calls are answered from the cache. The mutex covers the cache map alone and is released
 * while files are read and trees are built. The override functions use no cache: they edit the
 * tree they are given, so callers must pass a copy of the shared data.
 */
#include "platform/core/Prefab.h"

#include <optional>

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

Prefab PrefabLibrary::get(const std::string& name, LoadContext* within) {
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
        ctx.unchecked_absolute = true;
        if (within) ctx.count_in(*within);
        SceneBuilder builder(world_);
        std::optional<TemplateLink> link;
        if (within) link.emplace(*within, name);
        refusing_json_errors(ctx, [&] {
            auto tree = builder.build(data->root, ctx, "");
            // The root is set before the deferred work runs, and both happen while the trial tree
            // is alive; it is destroyed when this lambda ends.
            ctx.set_root(tree.get());
            ctx.run_deferred();
        });
    } catch (...) {
        std::lock_guard lock(mutex_);
        // Dropping the entry also drops its checked mark, so the next get() reads and checks the
        // file again instead of returning a refused template.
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
        v = ctx.world().prefabs().get(j.get<std::string>(), &ctx);
    } catch (const LoadLimitError&) {
        // Passed on unchanged; the handler below would reword it through ctx.fail.
        throw;
    } catch (const LoadError& e) {
        ctx.fail(e.what());
    }
}

}  // namespace horda

namespace horda {

namespace {
// A shallow merge: {"a": 1, "b": 2} with {"b": 3} gives {"a": 1, "b": 3}, but a nested object or
// list is replaced whole. A target that is not an object, such as the null operator[] creates,
// starts out empty.
void merge_fields(Json& into, const Json& fields) {
    if (!into.is_object()) into = Json::object();
    for (auto f = fields.begin(); f != fields.end(); ++f) into[f.key()] = *f;
}

// Sets fields of component `type` of `entry`, or hands them on to the template it places.
std::string override_component(Json& entry, const std::string& type, const Json& fields) {
    if (!fields.is_object()) return "expected an object of fields";
    if (auto comps = entry.find("components"); comps != entry.end() && comps->is_array()) {
        Json* target = nullptr;
        // There is no break, so with several components of one type the last gets the fields.
        for (auto& c : *comps)
            if (c.is_object() && c.value("type", "") == type) target = &c;
        if (target) {
            merge_fields(*target, fields);
            return {};
        }
    }
    if (entry.contains("prefab")) {
        merge_fields(entry["override"][type], fields);
        return {};
    }
    return "the template has no " + type + " there";
}

// Follows the path one name per call: "A/B" finds child A, then B inside it, and the empty rest
// applies the fields there. The first child with a matching name is taken. An error returns at
// once and leaves earlier edits in place.
std::string override_at(Json& entry, const std::string& path, const Json& fields_by_type) {
    if (!fields_by_type.is_object()) return "expected {\"ComponentType\": {fields}}";
    if (path.empty() || path == ".") {
        for (auto t = fields_by_type.begin(); t != fields_by_type.end(); ++t)
            if (std::string e = override_component(entry, t.key(), *t); !e.empty()) return e;
        return {};
    }
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    if (auto kids = entry.find("children"); kids != entry.end() && kids->is_array()) {
        for (auto& k : *kids)
            if (k.is_object() && k.value("name", "") == first) return override_at(k, rest, fields_by_type);
    }
    // The path kept here is relative to this entry: if A places a template, "A/B" arrives as "B"
    // and is stored under that key.
    if (entry.contains("prefab")) {
        // Inside the template this entry places: pass it on.
        for (auto t = fields_by_type.begin(); t != fields_by_type.end(); ++t) {
            if (!t->is_object()) return "expected an object of fields";
            merge_fields(entry["override_children"][path][t.key()], *t);
        }
        return {};
    }
    return "the template has no object '" + first + "'";
}
}  // namespace

std::string apply_overrides(Json& root, const Json& placement) {
    if (auto ov = placement.find("override"); ov != placement.end()) {
        if (!ov->is_object()) return "override: expected {\"ComponentType\": {fields}}";
        if (std::string e = override_at(root, "", *ov); !e.empty()) return "override: " + e;
    }
    // Runs after "override", so a "." path here wins when both set the same field of the root.
    if (auto ov = placement.find("override_children"); ov != placement.end()) {
        if (!ov->is_object())
            return "override_children: expected {\"Child/Path\": {\"ComponentType\": {fields}}}";
        for (auto p = ov->begin(); p != ov->end(); ++p)
            if (std::string e = override_at(root, p.key(), *p); !e.empty())
                return "override_children." + p.key() + ": " + e;
    }
    return {};
}

}  // namespace horda
