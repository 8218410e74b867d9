#include "platform/web/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/automation/Console.h"
#include "platform/core/Files.h"
#include "platform/core/LevelJson.h"
#include "platform/core/World.h"
#include "platform/input/PhoneGyro.h"

namespace horda {

namespace {

// Files whose every change is persisted to IndexedDB. Each write is the native one on
// the in-memory folder (a temporary file renamed over the target), then horda-pre.js
// copies the folder's changes to IndexedDB in one transaction: a closed tab or a reload
// keeps the previous committed state or the new one, never part of a file.
class PageFiles : public Files {
public:
    std::string write_atomic(const std::string& path, const std::vector<unsigned char>& bytes) override {
        std::string error = Files::write_atomic(path, bytes);
        if (error.empty()) {
            // IndexedDB's copy is found by the file's time in milliseconds: two writes in
            // one millisecond must still differ.
            EM_ASM(
                {
                    var path = UTF8ToString($0);
                    var node = FS.lookupPath(path).node;
                    var t = Math.max(Date.now(), (Module.hordaLastSaveTime || 0) + 1);
                    Module.hordaLastSaveTime = t;
                    node.timestamp = t;
                    if (Module.hordaPersist) Module.hordaPersist();
                },
                path.c_str());
        }
        return error;
    }
    bool remove(const std::string& path) override {
        const bool removed = Files::remove(path);
        if (removed)
            EM_ASM({
                if (Module.hordaPersist) Module.hordaPersist();
            });
        return removed;
    }
};

// The packages of the page's files (tools/web/split-assets.py): the first holds the menu,
// level 1 and everything shared; the page fetches the later levels' package in the
// background once the menu shows. assets/packages.json (in the first package) says which
// scene needs which; a scene whose package has not arrived waits at the loading screen
// (World::set_scene_gate), its bar showing the download, and loads the frame it is in place.
// The page answers for each package (Module.hordaPackageArrived: the share of it in place,
// 1 once its files are). Without the file (a page of one package) nothing waits.
void gate_scenes_on_packages(World& world) {
    const std::string path = world.assets().resolve("packages.json");
    const std::optional<std::string> text = path.empty() ? std::nullopt : read_text_file(path);
    if (!text) return;
    auto needs = std::make_shared<std::map<std::string, std::vector<std::string>>>();
    try {
        const Json manifest = parse_level_json(*text, "packages.json");
        for (const auto& [scene, packages] : manifest.at("scenes").items())
            for (const auto& p : packages) (*needs)[scene].push_back(p.get<std::string>());
    } catch (const std::exception& e) {
        world.log().error(std::string("packages.json: ") + e.what() + " (no scene waits for its files)");
        return;
    }
    world.set_scene_gate([needs](const std::string& scene, float& arrived) {
        auto it = needs->find(scene);
        if (it == needs->end()) return true;
        double least = 1;
        for (const std::string& package : it->second) {
            const double share = EM_ASM_DOUBLE(
                { return Module.hordaPackageArrived ? Module.hordaPackageArrived(UTF8ToString($0)) : 1; },
                package.c_str());
            least = std::min(least, share);
        }
        arrived = static_cast<float>(least);
        return least >= 1;
    });
}

struct Page {
    std::unique_ptr<World> world;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<Console> console;
};
Page* g_page = nullptr;

void browser_frame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    if (page.shell->browser_frame()) return;
    page.world->app_quitting();
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.hordaQuit) Module.hordaQuit();
    });
}

}  // namespace

World* page_world() { return g_page ? g_page->world.get() : nullptr; }

int run_in_page(RuntimeOptions runtime, const AppShellConfig& window, const std::string& first_scene) {
    auto page = std::make_unique<Page>();
    try {
        runtime.headless = false;
        runtime.data_dir = kPageDataDir;
        // Before the game's services read the settings (and may write a copy of a refused file).
        runtime.make_files = [] { return std::unique_ptr<Files>(std::make_unique<PageFiles>()); };
        page->world = create_world(runtime);
        page->shell = std::make_unique<AppShell>(*page->world);
        std::string error;
        if (!page->shell->open(window, error))
            throw std::runtime_error("cannot open the game's canvas: " + error);
        World& world = *page->world;
        gate_scenes_on_packages(world);
        const std::string first = !first_scene.empty()         ? first_scene
                                  : world.scene_list().empty() ? std::string()
                                                               : world.scene_list().front();
        if (first.empty()) throw LoadError("the scene list (assets/scenes/scenes.json) is empty");
        world.load_scene_now(first);
        // The page's console runs frames as the headless console does: whole frames of
        // the console's step, at once.
        page->console = std::make_unique<Console>(world, [&world](float dt) { world.frame(dt); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horda: %s\n", e.what());
        return 1;
    }
    g_page = page.release();
    EM_ASM({
        if (Module.hordaStarted) Module.hordaStarted();
    });
    emscripten_set_main_loop_arg(browser_frame, g_page, 0, 0);
    return 0;
}

}  // namespace horda

using horda::g_page;

// ---- What the page calls (Module.ccall / Module._name). ----
extern "C" {

// One console line; returns what the headless console prints for it.
EMSCRIPTEN_KEEPALIVE const char* horda_console(const char* line) {
    static std::string answer;
    if (!g_page) return "error: the game has not started";
    try {
        answer = g_page->console->execute(line ? line : "").text;
    } catch (const std::exception& e) {
        answer = std::string("error: ") + e.what();
    }
    return answer.c_str();
}

// What a notch and rounded corners take from each edge, in CSS pixels (the page reads
// env(safe-area-inset-*)); the game keeps its HUD inside the rest.
EMSCRIPTEN_KEEPALIVE void horda_set_safe_area(double left, double top, double right, double bottom) {
    if (!g_page) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    horda::AppServices& app = g_page->world->app();
    app.safe_insets = {static_cast<float>(left * ratio), static_cast<float>(top * ratio),
                       static_cast<float>(right * ratio), static_cast<float>(bottom * ratio)};
    app.set_screen(app.screen_width, app.screen_height);
}

EMSCRIPTEN_KEEPALIVE void horda_page_hidden(int hidden) {
    if (g_page) g_page->shell->set_page_hidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void horda_pointer_lock_lost() {
    if (g_page) g_page->shell->pointer_lock_lost();
}

// Whether the game holds the mouse now (the page shows a hint to click).
EMSCRIPTEN_KEEPALIVE int horda_mouse_captured() { return g_page && g_page->shell->mouse_captured() ? 1 : 0; }

// The device's rotation rate (radians a second about its own x, y and z axes, from
// devicemotion) and the screen's angle (screen.orientation.angle: 0 portrait, 90 the
// device's right side up, 180, 270). Reaches the game as SDL's gyroscope events do on a
// phone held with its right side up (the game's reading of an unknown orientation).
EMSCRIPTEN_KEEPALIVE void horda_gyro(double x, double y, double z, int angle) {
    if (!g_page) return;
    EM_ASM({ Module.hordaMotion = true; });
    float ax = static_cast<float>(x), ay = static_cast<float>(y);
    switch (((angle % 360) + 360) % 360) {
        case 0: ax = static_cast<float>(y), ay = static_cast<float>(-x); break;     // portrait
        case 180: ax = static_cast<float>(-y), ay = static_cast<float>(x); break;   // portrait, upside down
        case 270: ax = static_cast<float>(-x), ay = static_cast<float>(-y); break;  // left side up
        default: break;                                                             // right side up
    }
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = horda::PhoneGyro::kPageGyroId;
    e.sensor.data[0] = ax;
    e.sensor.data[1] = ay;
    e.sensor.data[2] = static_cast<float>(z);
    e.sensor.timestamp_us = static_cast<Uint64>(emscripten_get_now() * 1000.0);
    SDL_PushEvent(&e);
}

}  // extern "C"
#endif
