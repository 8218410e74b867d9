/*
 * Turns a JSON object entry into a tree of SceneObjects by recursion. An entry either creates a
 * new object or places a template, whose root entry is built in a nested context before the
 * placement's own settings go on top. Both kinds then receive their components and children in the
 * same way. The load context travels through every step: its path and key are set ahead of each
 * read so that a failure names the right spot, and its tally holds the object count and the chain
 * of open templates.
 */
#include "platform/core/SceneBuilder.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace horda {

namespace {
// Child levels and template roots both add one to the depth. The first entry has depth 0 by
// default, so depth 64 is still accepted and 65 is refused.
constexpr int kMaxDepth = 64;

void check_keys(const Json& entry, std::initializer_list<const char*> allowed, LoadContext& ctx) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) {
            // The key must be set before fail(), which reports the context's current position and
            // does not return.
            ctx.key = it.key();
            ctx.fail("unknown key");
        }
    }
}
}  // namespace

std::string template_chain_text(const BuildTally& tally) {
    const auto& t = tally.templates;
    std::string text;
    constexpr size_t kLast = 4;
    for (size_t i = 0; i < t.size(); ++i) {
        // Up to five links are printed in full. With six, A to F, i is set to 6 - 4 - 1 = 1 and
        // the loop's increment moves it to 2, giving "A -> ... -> C -> D -> E -> F".
        if (i == 1 && t.size() > kLast + 1) {
            text += " -> ...";
            i = t.size() - kLast - 1;
            continue;
        }
        text += (i ? " -> " : "") + t[i];
    }
    return text;
}

TemplateLink::TemplateLink(LoadContext& ctx, const std::string& name) : tally_(ctx.tally()) {
    // Only the outermost template records the start, so the error can point to the place where the
    // whole chain began.
    if (tally_.templates.empty()) tally_.chain_start = ctx.where();
    tally_.templates.push_back(name);
    // The name is already on the list here, so 32 links pass and the 33rd is refused, with its own
    // name shown in the message.
    if (tally_.templates.size() > kMaxTemplateDepth) {
        const std::string message =
            ctx.where() + ": templates placed inside one another more than " +
            std::to_string(kMaxTemplateDepth) + " deep (" + template_chain_text(tally_) + ", " +
            std::to_string(tally_.templates.size()) + " deep, from " + tally_.chain_start + ")";
        // A destructor does not run for an object whose constructor threw, so the name has to be
        // removed here to keep the list balanced.
        tally_.templates.pop_back();
        throw LoadLimitError(message);
    }
}

// Links are scoped objects and end in reverse order, so the last name is this link's own.
TemplateLink::~TemplateLink() { tally_.templates.pop_back(); }

// Only integers and the listed names are accepted. Any other value, such as 3.5 or an unlisted
// string, falls through to the final fail().
int layer_from_json(const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        const int l = j.get<int>();
        if (l < 0 || l > 31) ctx.fail("layer out of range 0..31");
        return l;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Default") return layers::kDefault;
        if (s == "IgnoreRaycast" || s == "Ignore Raycast") return layers::kIgnoreRaycast;
        if (s == "UI") return layers::kUI;
    }
    ctx.fail("unknown layer (Default, IgnoreRaycast, UI or 0..31)");
}

// Returns the finished tree without a parent; the caller attaches it. On return the context points
// at this object with an empty key, whatever its children left there.
std::unique_ptr<SceneObject> SceneBuilder::build(const Json& entry, LoadContext& ctx,
                                                 const std::string& parent_path, int depth) {
    if (depth > kMaxDepth) ctx.fail("objects nested too deeply");
    if (!entry.is_object()) ctx.fail("expected an object entry");
    std::unique_ptr<SceneObject> obj;
    std::string name;
    if (auto it = entry.find("name"); it != entry.end()) {
        if (!it->is_string()) {
            ctx.key = "name";
            ctx.fail("expected a string");
        }
        name = it->get<std::string>();
    }

    if (auto it = entry.find("prefab"); it != entry.end()) {
        check_keys(entry,
                   {"prefab", "name", "tag", "active", "layer", "position", "rotation", "scale", "components",
                    "children", "override", "override_children", "active_children"},
                   ctx);
        // Without a name in the placement, the final one is unknown until the template is built,
        // so "?" stands in for it.
        ctx.object_path = parent_path + "/" + (name.empty() ? std::string("?") : name);
        ctx.key = "prefab";
        // A component's template field may be null; an object entry must name its template.
        if (!it->is_string()) ctx.fail("expected a template name");
        Prefab prefab;
        FieldTraits<Prefab>::read(*it, prefab, ctx);
        const Json* root = &prefab.data()->root;
        Json patched;
        if (entry.contains("override") || entry.contains("override_children")) {
            // Overrides go into a copy, leaving the template's own data unchanged for other
            // placements.
            patched = *root;
            if (std::string e = apply_overrides(patched, entry); !e.empty()) {
                // Relies on the error text having the form "key: reason". The part before the
                // first colon becomes the context key, and adding 2 skips the colon and the space.
                ctx.key = e.substr(0, e.find(':'));
                ctx.fail(e.substr(e.find(':') + 2));
            }
            root = &patched;
        }
        // The template's relative references resolve inside the copy now; its absolute ones
        // once the whole scene exists.
        LoadContext& inner = ctx.nest(prefab.data()->file);
        try {
            // Declared inside the try block so the link covers both the build and the deferred
            // references, and is removed even when either throws.
            TemplateLink link(ctx, prefab.name());
            obj = build(*root, inner, "", depth + 1);
            // The root must be set before the deferred work runs, since relative references are
            // resolved against it.
            inner.set_root(obj.get());
            inner.run_deferred();
        } catch (const LoadLimitError&) {
            // Passed on unchanged so that it keeps its type and does not gain a prefix at every
            // enclosing placement.
            throw;
        } catch (const LoadError& e) {
            // An override's value fails inside the template: name the placement too.
            throw LoadError(ctx.where() + ": " + e.what());
        }
        if (!name.empty()) obj->set_name(name);
        ctx.object_path = parent_path + "/" + obj->name();
        // The template's root already has its own settings. Only keys present in the placement
        // replace them.
        apply_common(*obj, entry, ctx);
    } else {
        check_keys(entry,
                   {"name", "tag", "active", "layer", "position", "rotation", "scale", "components",
                    "children", "comment"},
                   ctx);
        if (name.empty()) {
            ctx.object_path = parent_path + "/?";
            ctx.key = "name";
            ctx.fail("every object needs a name");
        }
        ctx.object_path = parent_path + "/" + name;
        BuildTally& tally = ctx.tally();
        // Placements are not counted themselves, because the template's root reaches this line
        // through its own build() call. The 100000th object is accepted and the next one refused.
        if (++tally.objects > kMaxBuiltObjects) {
            std::string message =
                ctx.where() + ": more than " + std::to_string(kMaxBuiltObjects) + " objects built";
            if (!tally.templates.empty())
                message += " (templates " + template_chain_text(tally) + ", " +
                           std::to_string(tally.templates.size()) + " deep, from " + tally.chain_start + ")";
            throw LoadLimitError(message);
        }
        obj = std::make_unique<SceneObject>(world_, name);
        apply_common(*obj, entry, ctx);
    }

    const std::string my_path = parent_path + "/" + obj->name();
    // Runs before the placement's own children are added, so the paths can match only objects that
    // came from the template.
    if (auto it = entry.find("active_children"); it != entry.end() && entry.contains("prefab")) {
        ctx.object_path = my_path;
        ctx.key = "active_children";
        if (!it->is_object()) ctx.fail("expected {\"RELATIVE/PATH\": true or false}");
        for (auto a = it->begin(); a != it->end(); ++a) {
            ctx.key = "active_children." + a.key();
            SceneObject* child = a.key().empty() ? nullptr : obj->find_descendant_path(a.key());
            if (!child) ctx.fail("the template has no object at that path");
            bool on = true;
            FieldTraits<bool>::read(*a, on, ctx);
            child->set_active(on);
        }
    }
    if (auto it = entry.find("components"); it != entry.end()) {
        ctx.object_path = my_path;
        add_components(*obj, *it, ctx);
    }
    if (auto it = entry.find("children"); it != entry.end()) {
        ctx.object_path = my_path;
        ctx.key = "children";
        if (!it->is_array()) ctx.fail("expected a list of objects");
        for (const auto& child : *it) obj->add_child(build(child, ctx, my_path, depth + 1));
    }
    ctx.object_path = my_path;
    ctx.key.clear();
    return obj;
}

void SceneBuilder::apply_common(SceneObject& obj, const Json& entry, LoadContext& ctx) {
    // Sets the context key only when the entry has it, so a failed read names the right key and an
    // absent one leaves the object's current value alone.
    auto get = [&](const char* key) -> const Json* {
        auto it = entry.find(key);
        if (it == entry.end()) return nullptr;
        ctx.key = key;
        return &*it;
    };
    if (const Json* j = get("tag")) {
        if (!j->is_string()) ctx.fail("expected a string");
        obj.set_tag(j->get<std::string>());
    }
    if (const Json* j = get("active")) {
        bool b = true;
        FieldTraits<bool>::read(*j, b, ctx);
        obj.set_active(b);
    }
    if (const Json* j = get("layer")) obj.set_layer(layer_from_json(*j, ctx));
    if (const Json* j = get("position")) {
        Vec3 v;
        FieldTraits<Vec3>::read(*j, v, ctx);
        obj.set_local_position(v);
    }
    if (const Json* j = get("rotation")) {
        Vec3 v;
        FieldTraits<Vec3>::read(*j, v, ctx);
        obj.set_local_euler_angles(v);
    }
    if (const Json* j = get("scale")) {
        if (j->is_number()) {
            obj.set_local_scale(Vec3(j->get<float>()));
        } else {
            Vec3 v;
            FieldTraits<Vec3>::read(*j, v, ctx);
            obj.set_local_scale(v);
        }
    }
    ctx.key.clear();
}

void SceneBuilder::add_components(SceneObject& obj, const Json& list, LoadContext& ctx) {
    ctx.key = "components";
    if (!list.is_array()) ctx.fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        ctx.key = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) ctx.fail("expected a component entry");
        auto t = entry.find("type");
        if (t == entry.end() || !t->is_string()) ctx.fail("missing \"type\"");
        const TypeInfo* type = Registry::instance().find(t->get<std::string>());
        // A type can be registered without a create function, as static-only and abstract classes
        // are, and cannot be placed in a level.
        if (!type || !type->create) ctx.fail("unknown component type '" + t->get<std::string>() + "'");
        std::unique_ptr<Component> c = type->create();
        c->engine_set_type(type);
        // Ownership moves to the object on the next line, so this pointer is kept for filling in
        // the fields once the component is attached.
        Component* raw = c.get();
        obj.add_component(std::move(c));
        set_fields(*raw, *type, entry, ctx, true);
    }
}

void SceneBuilder::set_fields(Component& c, const TypeInfo& type, const Json& entry, LoadContext& ctx,
                              bool skip_meta) {
    // Each field replaces the context key with its own name. The caller's key, such as
    // "components[2]", is put back at the end.
    const std::string prefix = ctx.key;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (skip_meta && key == "type") continue;
        // "enabled" and "comment" are handled before the field lookup, so a component field
        // registered under either name would not be reached from here.
        if (key == "enabled") {
            ctx.key = key;
            bool e = true;
            FieldTraits<bool>::read(*it, e, ctx);
            c.engine_set_enabled_silently(e);
            continue;
        }
        if (key == "comment") continue;
        ctx.key = key;
        const FieldInfo* f = type.find_field(key);
        if (!f) ctx.fail("unknown field of " + type.name);
        // This reader includes the declared range check, if there is one. Fields missing from the
        // entry keep the value they had after construction.
        f->read(c, *it, ctx);
    }
    ctx.key = prefix;
}

}  // namespace horda
