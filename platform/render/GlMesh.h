#pragma once
// A mesh's vertex and index buffers on the GPU, remembering which MeshData they hold
// (a new mesh at a reused address uploads again).
#include <memory>

#include "platform/model/MeshData.h"
#include "platform/render/GlHandle.h"

namespace horda {

struct GlMesh {
    std::weak_ptr<const MeshData> source;
    GlVertexArray vao;
    GlBuffer vertices, indices;
    GlBuffer instances;  // a frame's instances of the mesh, read by `vao`'s per-instance attributes
    GLsizei index_count = 0;

    bool holds(const std::shared_ptr<const MeshData>& mesh) const { return vao && source.lock() == mesh; }
    // Uploads `bytes` of interleaved vertices and the mesh's indices, makes the (empty)
    // instance buffer, and leaves the vertex array and the vertex buffer bound for the
    // caller to describe the attributes.
    void upload(const std::shared_ptr<const MeshData>& mesh, const void* vertex_data, size_t bytes);
};

}  // namespace horda
