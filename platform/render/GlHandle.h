/*
 * Gives each kind of GL object its own handle type by passing a delete function as a template
 * argument, so a buffer handle cannot be assigned to a texture handle by mistake. An id of 0 means
 * empty, which GL never hands out as a generated name. The make functions generate one name and
 * wrap it at once, so it has an owner from the start.
 */
#pragma once
// Owning handles for OpenGL ES objects: deleted when the handle goes, movable, not
// copyable. They must go before the context they were made in.
#include <GLES3/gl3.h>

#include <utility>

namespace horda {

namespace gl_delete {
// These wrappers give one signature to GL calls that differ: some take a count and a pointer,
// others a plain id.
inline void buffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void vertex_array(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void texture(GLuint id) { glDeleteTextures(1, &id); }
inline void program(GLuint id) { glDeleteProgram(id); }
inline void shader(GLuint id) { glDeleteShader(id); }
inline void framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void renderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
}  // namespace gl_delete

template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    // The source is left at 0, so its destructor deletes nothing and the object keeps a single
    // owner.
    GlHandle(GlHandle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        // Without this test, moving a handle onto itself would delete its object and leave it
        // empty.
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

using GlBuffer = GlHandle<gl_delete::buffer>;
using GlVertexArray = GlHandle<gl_delete::vertex_array>;
using GlTexture = GlHandle<gl_delete::texture>;
using GlProgramId = GlHandle<gl_delete::program>;
using GlShaderId = GlHandle<gl_delete::shader>;
using GlFramebuffer = GlHandle<gl_delete::framebuffer>;
using GlRenderbuffer = GlHandle<gl_delete::renderbuffer>;

inline GlBuffer make_gl_buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlVertexArray make_gl_vertex_array() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
inline GlTexture make_gl_texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

}  // namespace horda
