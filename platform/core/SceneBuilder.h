#pragma once
// Builds object trees from level data. No lifecycle hook runs here: the World runs
// the creation steps once the whole tree exists and every reference is resolved.
//
// Object entry keys (all optional but "name"):
//   "name", "tag" ("Untagged"), "active" (true), "layer" ("Default" | "IgnoreRaycast" | "UI" | number),
//   "position" [0,0,0], "rotation" [pitch, yaw, roll] in degrees, "scale" [1,1,1] or a number,
//   "components": [{"type": "Name", "enabled": true, <field>: <value>...}],
//   "children": [<object entry>...],
//   "prefab": "Name"  -- a copy of assets/prefabs/Name.json; "name"/"tag"/"active"/"layer"/transform
//                        override it, "components"/"children" are added, and
//                        "override": {"ComponentType": {<field>: <value>}} sets fields of its components,
//                        "active_children": {"RELATIVE/PATH": bool} the active flags of objects inside it.
#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"

namespace horda {

class World;

// Limits of one build (a scene load with the checks of its templates, a template's check,
// a copy made at run time), far above what the game's levels use (level 1, the largest,
// builds about 1,600 objects; templates sit at most 5 inside one another). Past them the
// file is refused with a LoadLimitError.
inline constexpr size_t kMaxBuiltObjects = 100000;
inline constexpr size_t kMaxTemplateDepth = 32;

// A template being read inside the build of `ctx` (its check or its copy) for as long as
// this lives: refused past kMaxTemplateDepth, naming where the chain starts, its depth and
// its last links.
class TemplateLink {
public:
    TemplateLink(LoadContext& ctx, const std::string& name);
    ~TemplateLink();
    TemplateLink(const TemplateLink&) = delete;
    TemplateLink& operator=(const TemplateLink&) = delete;

private:
    BuildTally& tally_;
};

// The chain of templates being read, short: its first link and its last few.
std::string template_chain_text(const BuildTally& tally);

class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(world) {}
    // Throws LoadError naming file, object path and key.
    std::unique_ptr<SceneObject> build(const Json& entry, LoadContext& ctx, const std::string& parent_path,
                                       int depth = 0);

private:
    void apply_common(SceneObject& obj, const Json& entry, LoadContext& ctx);
    void add_components(SceneObject& obj, const Json& list, LoadContext& ctx);
    void set_fields(Component& c, const struct TypeInfo& type, const Json& entry, LoadContext& ctx,
                    bool skip_meta);
    World& world_;
};

int layer_from_json(const Json& j, LoadContext& ctx);

// Runs `build` (objects made from level data); whatever the JSON library throws inside
// it (a value read as the wrong type, say) becomes a LoadError at ctx's object and key.
template <class F>
void refusing_json_errors(LoadContext& ctx, F&& build) {
    try {
        build();
    } catch (const Json::exception& e) {
        ctx.fail(std::string("unreadable value: ") + e.what());
    }
}

}  // namespace horda
