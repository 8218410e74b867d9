#pragma once
// Draws the UI's DrawList2D over the 3D view: rectangles, rounded rectangles,
// images and text, merged into as few draw calls as texture and clip changes allow.
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/GlHandle.h"
#include "platform/render/GlProgram.h"

namespace horda {

class GlTextureCache;

class GlUiPass {
public:
    explicit GlUiPass(GlTextureCache& textures);
    // Returns the number of draw calls made.
    int draw(const DrawList2D& list, int width, int height);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;
        float half_w, half_h, radius;
        float kind;
    };
    void add_quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  const Color& c, float radius, float kind);
    int flush(GLuint texture, const DrawRect& clip, int height);

    GlTextureCache& textures_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vbo_;
    std::vector<Vertex> vertices_;
};

}  // namespace horda
