#include "platform/app/AppShell.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/MouseCapture.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderSystem.h"

namespace horda {

namespace {

// While paused the loop wakes this often to look at the event queue.
constexpr int kPausedWaitMs = 100;

bool is_fullscreen_shortcut(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

}  // namespace

bool parse_window_size(const std::string& text, int& width, int& height, std::string& error) {
    const size_t x = text.find_first_of("xX");
    auto number = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out > 0;
    };
    int w = 0, h = 0;
    if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) {
        error = "expected WIDTHxHEIGHT such as 1280x720, got \"" + text + "\"";
        return false;
    }
    if (w < 160 || h < 120 || w > 16384 || h > 16384) {
        error = "window size " + text + " is out of range (160x120 to 16384x16384)";
        return false;
    }
    width = w;
    height = h;
    return true;
}

AppClock AppClock::real() {
    AppClock c;
    c.now = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
    c.sleep = [](double s) {
        if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
    };
    return c;
}

AppShell::AppShell(World& world, AppClock clock) : world_(world), clock_(std::move(clock)) {
    world_.app().window_event_handler = [this](const void* e) {
        handle_event(*static_cast<const SDL_Event*>(e));
    };
}

AppShell::~AppShell() {
    world_.app().window_event_handler = nullptr;
    world_.app().link_handler = nullptr;
    if (window_) {
        set_mouse_capture(false, false);
        if (auto* render = world_.system<RenderSystem>()) render->stop_gl();  // GL objects before the context
        window_.reset();
    }
}

bool AppShell::open(const AppShellConfig& config, std::string& error) {
    // Sharp on high-DPI screens: draw in pixels, not in scaled points.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    GlWindowConfig wc;
    wc.title = config.title;
    wc.width = config.width;
    wc.height = config.height;
    wc.fullscreen = config.fullscreen;
    wc.vsync = config.vsync;
    window_ = GlWindow::create(wc, error);
    if (!window_) return false;
    // With no display SDL falls back to a window nobody sees; only run so when asked to.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display found (--headless runs without one; SDL_VIDEODRIVER=offscreen draws unseen)";
        window_.reset();
        return false;
    }
    update_screen_size();
    auto* render = world_.system<RenderSystem>();
    GlWindow* w = window_.get();
    if (!render || !render->start_gl(world_, [w] { w->swap(); })) {
        error = "the OpenGL ES renderer cannot start (see the log)";
        window_.reset();
        return false;
    }
    world_.app().link_handler = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
#if !defined(__ANDROID__) && !defined(__IPHONEOS__) && !defined(__EMSCRIPTEN__)
    // A desktop window starts on mouse and keys: no touch controls until a finger plays.
    if (auto* input = world_.system<InputSystem>()) input->input().set_device(InputDevice::Mouse);
#endif
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_->window(), &pw, &ph);
    world_.log().debug("window open: " + std::to_string(world_.app().screen_width) + "x" +
                       std::to_string(world_.app().screen_height) + " pixels, " + std::to_string(pw) + "x" +
                       std::to_string(ph) + " points, video driver " + driver);
    return true;
}

int AppShell::run() {
    const double began = clock_.now();
    const long long first_frame = world_.time().frame();
    while (step()) {
    }
    const double seconds = clock_.now() - began;
    char line[160];
    std::snprintf(line, sizeof line, "ran %lld frames in %.1f s (%.1f a second, target %d)",
                  world_.time().frame() - first_frame, seconds,
                  seconds > 0 ? static_cast<double>(world_.time().frame() - first_frame) / seconds : 0.0,
                  world_.app().target_frame_rate);
    world_.log().debug(line);
    update_mouse_capture();  // quitting lets the mouse go
    world_.app_quitting();
    return 0;
}

bool AppShell::step() {
    if (world_.app().quit_requested) return false;
    if (paused()) {
        wait_for_events();
        return !world_.app().quit_requested;
    }
    const double start = clock_.now();
    if (!run_frame(start)) return !world_.app().quit_requested;
    clock_.sleep(pacer_.delay(start, clock_.now(), world_.app().target_frame_rate));
    return !world_.app().quit_requested;
}

bool AppShell::browser_frame() {
    if (world_.app().quit_requested) return false;
    if (paused()) {
        pump_window_events();
        return !world_.app().quit_requested;
    }
    const double start = clock_.now();
    const int fps = world_.app().target_frame_rate;
    if (!resumed_ && fps > 0) {
        // The display's refresh paces the page; a lower target rate skips refreshes. The
        // slack keeps a refresh that comes a little early from being skipped.
        const double period = 1.0 / fps;
        if (start - last_frame_ < period - std::min(0.004, period / 4)) return true;
    }
    run_frame(start);
    return !world_.app().quit_requested;
}

// Runs one frame begun at `start`; false when the app is paused (or quitting) after it.
bool AppShell::run_frame(double start) {
    const int fps = world_.app().target_frame_rate;
    // After a pause (or at the start) the step is one frame's worth, not the time away.
    double dt = resumed_ ? 1.0 / (fps > 0 ? fps : 60) : start - last_frame_;
    resumed_ = false;
    last_frame_ = start;
    // A fault inside one frame is logged; the game goes on with the next one.
    try {
        world_.frame(static_cast<float>(std::max(dt, 0.0)));
    } catch (const std::exception& e) {
        world_.log().error(std::string("frame failed: ") + e.what());
    } catch (...) {
        world_.log().error("frame failed: unknown exception");
    }
    update_mouse_capture();  // the frame may have frozen the game or changed the scene
    if (paused()) {
        pacer_.reset();
        return false;
    }
    return !world_.app().quit_requested;
}

void AppShell::set_page_hidden(bool hidden) {
    const bool was_paused = paused();
    minimized_ = hidden;
    update_pause(was_paused);
    update_mouse_capture();
}

void AppShell::pointer_lock_lost() {
    if (!mouse_captured_) return;  // the game let it go itself (a pause, the menu)
    // Esc as the game's own key: the pause panel opens, the capture ends with the freeze.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void AppShell::pump_window_events() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
}

void AppShell::wait_for_events() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        clock_.sleep(kPausedWaitMs / 1000.0);
        return;
    }
    // Only window and app events count while paused: input was released when the pause
    // began, and pointer motion over an unfocused window must not turn the camera later.
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, kPausedWaitMs)) return;
    do handle_event(e);
    while (SDL_PollEvent(&e));
}

void AppShell::handle_event(const SDL_Event& e) {
    const bool was_paused = paused();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: world_.app().quit_requested = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: in_background_ = true; break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: in_background_ = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focus_lost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focus_lost_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: update_screen_size(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // While paused nothing draws: show the last state again.
                    if (was_paused && window_)
                        if (auto* render = world_.system<RenderSystem>()) render->render(world_);
                    break;
                default: break;
            }
            break;
        default:
            if (is_fullscreen_shortcut(e)) toggle_fullscreen();
            break;
    }
    update_pause(was_paused);
    // At once, so the events after a focus change in the same pump already see it.
    update_mouse_capture();
}

void AppShell::update_pause(bool was_paused) {
    const bool now_paused = paused();
    if (now_paused == was_paused) return;
    if (!now_paused) {
        resumed_ = true;
        pacer_.reset();
    }
    world_.app_paused(now_paused);
}

void AppShell::update_mouse_capture() {
    if (!window_) return;  // headless: no window, no mouse to hold
    const InputSystem* input = world_.system<InputSystem>();
    MouseCaptureConditions c;
    c.scene_asks = input && input->scene_captures_mouse();
    c.window_focused = !focus_lost_ && (SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_INPUT_FOCUS);
    c.app_paused = paused() || world_.app().quit_requested;
    c.time_scale = world_.time().scale();
    const bool want = should_capture_mouse(c);
    if (want != mouse_captured_) set_mouse_capture(want, c.window_focused);
}

void AppShell::set_mouse_capture(bool on, bool focused) {
    if (on) {
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
            if (!capture_refused_)
                world_.log().debug(std::string("relative mouse mode is not available (") + SDL_GetError() +
                                   "): mouse look stops at the window's edge");
            capture_refused_ = true;
            return;
        }
    } else if (mouse_captured_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        // The cursor comes back where the UI saw it, at the centre (not if the user is elsewhere).
        if (focused) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_->window(), &w, &h);
            SDL_WarpMouseInWindow(window_->window(), w / 2, h / 2);
        }
    }
    mouse_captured_ = on;
    if (auto* input = world_.system<InputSystem>()) input->set_mouse_captured(on);
}

bool AppShell::fullscreen() const { return window_ && window_->fullscreen(); }

void AppShell::toggle_fullscreen() {
    if (!window_) return;
    window_->set_fullscreen(!window_->fullscreen());
    update_screen_size();
}

void AppShell::update_screen_size() {
    if (!window_) return;
    int w = 0, h = 0;
    window_->drawable_size(w, h);
    if (w <= 0 || h <= 0) return;  // minimised on some systems
    // Desktop windows have no notch: the whole drawable is safe unless the command line
    // asked for insets (--safe-area, to try a phone's screen).
    world_.app().set_screen(w, h);
}

}  // namespace horda
