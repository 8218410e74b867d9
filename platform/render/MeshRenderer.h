#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/model/MeshData.h"
#include "platform/render/MeshShape.h"

namespace horda {

class Registry;

// A sphere holding a mesh, in the mesh's own space.
struct MeshBounds {
    Vec3 centre{0};
    float radius = 0;
};

// Draws a mesh at its object's world transform with a simple material. Switching the
// component off hides it (game code: set_enabled(false)).
//
// Level data keys (defaults): "mesh" "box" (see MeshShape.h), "color" white,
//   "texture" "" (asset path, or "procedural/checker" / "procedural/noise"),
//   "emissive" black, "unlit" false, "enabled" true.
// A colour with alpha below 1 draws blended after the opaque meshes.
class MeshRenderer : public Component, public MeshProvider {
public:
    static void register_type(Registry& r);

    MeshShape mesh;
    Color color;
    std::string texture;
    Color emissive{0, 0, 0, 1};
    bool unlit = false;

    // The mesh in the object's local space (built on first use, rebuilt when `mesh` changes).
    const MeshData* mesh_data() const override { return shared_mesh().get(); }
    const std::shared_ptr<const MeshData>& shared_mesh() const;
    // Bounds of shared_mesh() (culling).
    const MeshBounds& bounds() const;

    void on_enable() override;
    void on_disable() override;

private:
    mutable std::shared_ptr<const MeshData> built_;
    mutable MeshShape built_shape_;
    mutable MeshBounds bounds_;
};

}  // namespace horda
