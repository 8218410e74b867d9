#pragma once
// The desktop and phone shell around a World: an SDL window with an OpenGL ES 3.0
// context, the frame loop paced to the app's target frame rate, the full-screen
// toggles (F11, Alt+Enter), window size and high-DPI drawable size, pause when the
// window loses focus or the app goes to the background, the mouse held in relative mode
// while a scene with "capture_mouse" plays (MouseCapture.h), and a clean shutdown.
//
// Window and app events reach the shell through the input system's event pump
// (AppServices::window_event_handler); while paused the shell pumps them itself.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/FramePacer.h"

union SDL_Event;

namespace horda {

class GlWindow;
class World;

struct AppShellConfig {
    std::string title = "Horda";
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;
    bool vsync = true;
};

// Reads "WIDTHxHEIGHT" (e.g. "1280x720"); false with the reason for anything else.
bool parse_window_size(const std::string& text, int& width, int& height, std::string& error);

// Where the shell reads time and how it waits (tests pass a clock of their own).
struct AppClock {
    std::function<double()> now;  // seconds, steady
    std::function<void(double seconds)> sleep;
    static AppClock real();
};

class AppShell {
public:
    explicit AppShell(World& world, AppClock clock = AppClock::real());
    ~AppShell();  // closes the window (the world goes back to the null renderer)
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Opens the window and starts the OpenGL ES renderer in it. False with the reason.
    bool open(const AppShellConfig& config, std::string& error);
    // Runs frames until the app is asked to quit (window closed, the game's quit),
    // then tells the world it is quitting. Returns the process exit code.
    int run();
    // One pass of the loop: a paced frame, or while paused a short wait for events.
    // False once the app should quit.
    bool step();
    // The browser's loop (once per animation frame; it never waits): a frame when the
    // target rate's period has passed, else nothing; while paused only the window events.
    // False once the app should quit.
    bool browser_frame();

    // The page was hidden or shown (another tab, another app, the phone locked): pauses
    // at once, as minimising does, before the next animation frame (which a hidden page
    // never gets) could deliver SDL's own event.
    void set_page_hidden(bool hidden);
    // The browser let the mouse go by itself (Esc under Pointer Lock) while the game held
    // it: the game pauses as if Esc was pressed; a click captures again.
    void pointer_lock_lost();

    // The window and app events of the event pump (an SDL_Event).
    void handle_event(const SDL_Event& e);

    bool paused() const { return focus_lost_ || minimized_ || in_background_; }
    // Whether the mouse is held in relative mode now (never without a window).
    bool mouse_captured() const { return mouse_captured_; }
    bool fullscreen() const;
    void toggle_fullscreen();
    GlWindow* window() const { return window_.get(); }

private:
    void update_pause(bool was_paused);
    void update_screen_size();
    void update_mouse_capture();
    void set_mouse_capture(bool on, bool focused);
    void wait_for_events();
    void pump_window_events();
    bool run_frame(double start);

    World& world_;
    AppClock clock_;
    std::unique_ptr<GlWindow> window_;
    bool focus_lost_ = false, minimized_ = false, in_background_ = false;
    bool mouse_captured_ = false;
    bool capture_refused_ = false;  // SDL said no once (logged once)
    bool resumed_ = true;           // the next frame's step is one period, not the time since the last
    double last_frame_ = 0;
    FramePacer pacer_;
};

}  // namespace horda
