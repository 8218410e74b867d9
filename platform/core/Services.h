#pragma once
#include <functional>
#include <string>
#include <vector>

namespace horda {

// Opens external links. Only http, https and mailto are opened; others are refused.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns true when the link was handed to the system.
    virtual bool open(const std::string& url) = 0;
};
bool is_safe_link(const std::string& url);

// Where assets are found: several roots searched in order (source assets, then the
// build's generated assets; tests put their fixture folder first).
class Assets {
public:
    std::vector<std::string> roots;
    // Full path of an existing asset, or "" when none of the roots has it.
    std::string resolve(const std::string& relative) const;
};

// What notches and rounded corners take from each edge of the screen, in pixels.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// Reads "LEFT,TOP,RIGHT,BOTTOM" (pixels, each 0 or more, e.g. "110,0,0,0"); false with the
// reason for anything else.
bool parse_safe_insets(const std::string& text, SafeInsets& insets, std::string& error);

// App services the game calls: data dir, frame rate, quit, links.
struct AppServices {
    std::string data_dir;
    int target_frame_rate = 60;
    bool quit_requested = false;
    bool headless = true;
    // Asynchronous loads switch exactly one frame after the request, waiting for the
    // loading thread if needed, so scripted and test runs are reproducible. On by default
    // in headless runs.
    bool deterministic_loads = true;
    // Screen (drawable) size in pixels, and the safe area inside it (x, y, w, h; origin
    // bottom-left) that notches and rounded corners leave free. Set by the app shell.
    int screen_width = 1280;
    int screen_height = 720;
    float safe_x = 0, safe_y = 0, safe_w = 1280, safe_h = 720;
    // The insets the safe area keeps from the screen's edges (the command line's
    // --safe-area; none on a desktop window).
    SafeInsets safe_insets;
    // A new screen size: the safe area follows from the insets (the whole screen when they
    // would leave nothing).
    void set_screen(int width, int height);
    // Window events from the platform's event pump, for the app shell (an SDL_Event*).
    std::function<void(const void* sdl_event)> window_event_handler;
    std::function<bool(const std::string&)> link_handler;  // set by the app shell
    std::vector<std::string> opened_links;                 // what was handed over (tests read it)
};

}  // namespace horda
