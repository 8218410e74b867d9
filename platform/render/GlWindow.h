#pragma once
// An SDL window with an OpenGL ES 3.0 context, current on this thread while it
// lives. Owns its share of SDL's video subsystem. Under SDL_VIDEODRIVER=offscreen the
// window is an EGL surface with no screen (headless rendering).
#include <memory>
#include <string>

struct SDL_Window;

namespace horda {

struct GlWindowConfig {
    std::string title = "Horda";
    int width = 1280, height = 720;
    bool hidden = false;
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized borderless
    bool vsync = true;
};

class GlWindow {
public:
    // Null and `error` set when SDL, the window or a GLES 3.0 context cannot be made.
    static std::unique_ptr<GlWindow> create(const GlWindowConfig& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // Size in pixels of what is drawn (larger than the window's size on high-DPI screens).
    void drawable_size(int& width, int& height) const;
    void swap() const;
    bool fullscreen() const;
    void set_fullscreen(bool on);

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool video_ = false;
};

}  // namespace horda
