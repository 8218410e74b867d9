/*
 * Fills a mesh's vertex array and its buffers, copying the vertices and indices into GL and
 * keeping only a weak reference to the source mesh.
 */
#include "platform/render/GlMesh.h"

namespace horda {

void GlMesh::upload(const std::shared_ptr<const MeshData>& mesh, const void* vertex_data, size_t bytes) {
    source = mesh;
    vao = make_gl_vertex_array();
    vertices = make_gl_buffer();
    indices = make_gl_buffer();
    instances = make_gl_buffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertex_data, GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    index_count = static_cast<GLsizei>(mesh->indices.size());
}

}  // namespace horda
