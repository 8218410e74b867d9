/*
 * Renders into an off-screen colour and depth pair and copies the colour to the screen at another
 * size. A frame calls bind, draws, then calls present, which reads the size bind last stored.
 */
#include "platform/render/GlSceneTarget.h"

namespace horda {

namespace {
GLuint new_renderbuffer(GLenum format, int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return id;
}
}  // namespace

void GlSceneTarget::bind(int width, int height) {
    // An unchanged size reuses the attachments, so storage is allocated on the first call and
    // after a resize.
    if (!framebuffer_ || width != width_ || height != height_) {
        GLuint fb = 0;
        glGenFramebuffers(1, &fb);
        framebuffer_ = GlFramebuffer(fb);
        color_ = GlRenderbuffer(new_renderbuffer(GL_RGBA8, width, height));
        depth_ = GlRenderbuffer(new_renderbuffer(GL_DEPTH_COMPONENT24, width, height));
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, width, height);
}

void GlSceneTarget::present(GLuint screen, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    // Source and destination sizes differ: a 1280x720 picture can fill a 1920x1080 screen. Depth
    // is not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
}

}  // namespace horda
