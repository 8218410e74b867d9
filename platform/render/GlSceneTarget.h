#pragma once
// The smaller picture the 3D view is drawn into when the render scale is below 100 %:
// a colour and a depth renderbuffer, made again when the size changes, then stretched
// over the screen's framebuffer with linear filtering (the UI is drawn after, at the
// screen's own size, so it stays sharp).
#include "platform/render/GlHandle.h"

namespace horda {

class GlSceneTarget {
public:
    // Binds the target at `width` x `height` (made or remade as needed) and sets the viewport.
    void bind(int width, int height);
    // Stretches the picture over framebuffer `screen` of `width` x `height` and binds that.
    void present(GLuint screen, int width, int height) const;

private:
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_, depth_;
    int width_ = 0, height_ = 0;
};

}  // namespace horda
