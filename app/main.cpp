// The game executable: opens the first scene of the scene list in a window, or runs
// headless under the control of a console script.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/register.h"
#include "platform/app/AppShell.h"
#include "platform/automation/Console.h"
#include "platform/core/LevelDataReference.h"
#include "platform/core/Registry.h"
#include "platform/editor/LevelEditor.h"
#include "platform/runtime/Runtime.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace {

// Turns the command line into one run of the engine. parse fills an Options, and main answers
// --help or an error first, then completes the runtime options and creates the world from them. A
// headless run passes that world to run_headless, which feeds it script lines; otherwise an
// AppShell opens on it and takes over the loop. Exit code 2 means unusable arguments or script
// file, 1 a failed start, output or script command.
struct Options {
    bool headless = false;
    bool windowed = false;
    horda::AppShellConfig window;
    std::string script;
    std::string scene;
    std::string edit;  // --edit SCENE: open it for building
    horda::RuntimeOptions runtime;
    bool help = false;
    bool print_reference = false;
    std::string error;
};

const char* kUsage =
    "usage: horda [options]\n"
    "  --windowed WxH        open a window of W by H points (default 1280x720); headless:\n"
    "                        the screen size in pixels\n"
    "  --safe-area L,T,R,B   pixels that a notch or rounded corners take from each edge\n"
    "                        (e.g. 110,0,0,0 for a phone held sideways)\n"
    "  --fullscreen          start full screen (F11 or Alt+Enter toggles)\n"
    "  --headless            run without window or sound device, driven by --script\n"
    "  --script FILE         console script for --headless (- reads standard input)\n"
    "  --scene NAME          start in scene NAME instead of the first of the scene list\n"
    "  --edit SCENE          open SCENE for building: free camera, wall styles, Ctrl+S saves\n"
    "  --asset-dir DIR       look for assets in DIR before the game's own (e.g. test scenes)\n"
    "  --data-dir DIR        where the progress file lives (default: the user's data folder)\n"
    "  --seed N              seed the random numbers (reproducible runs)\n"
    "  --verbose             print the debug log\n"
    "  --print-level-data-reference\n"
    "                        print every component's fields, types, ranges, defaults and\n"
    "                        operations as Markdown (docs/level-data-reference.md)\n"
    "  --help                this text\n";

// Reads left to right and stops at the first mistake, leaving its message in error for main to
// print. A repeated option overwrites its earlier value, except --asset-dir, which adds to a list.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it as
        // an option: with "--seed 7" at i = 1 it returns "7" and leaves i at 2. When nothing
        // follows, it sets error and returns an empty string.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                o.error = a + " needs " + what;
                return {};
            }
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--windowed") {
            o.windowed = true;
            const std::string size = value("a size such as 1280x720");
            std::string why;
            // Testing error first lets a missing size keep its "needs" message instead of a
            // complaint about an empty size.
            if (o.error.empty() && !horda::parse_window_size(size, o.window.width, o.window.height, why))
                o.error = "--windowed: " + why;
        } else if (a == "--safe-area") {
            const std::string insets = value("LEFT,TOP,RIGHT,BOTTOM such as 110,0,0,0");
            std::string why;
            if (o.error.empty() && !horda::parse_safe_insets(insets, o.runtime.safe_insets, why))
                o.error = "--safe-area: " + why;
        } else if (a == "--fullscreen") o.window.fullscreen = true;
        else if (a == "--asset-dir") o.runtime.extra_asset_roots.push_back(value("a directory"));
        else if (a == "--script") o.script = value("a file");
        else if (a == "--scene") o.scene = value("a scene name");
        else if (a == "--edit") o.edit = value("a scene name");
        else if (a == "--data-dir") o.runtime.data_dir = value("a directory");
        else if (a == "--seed") {
            const std::string s = value("a number");
            char* end = nullptr;
            const unsigned long long n = std::strtoull(s.c_str(), &end, 10);
            // The number must run to the end of the text: "42" passes, while "42x" leaves end at
            // the x and is refused.
            if (s.empty() || *end) o.error = "--seed needs a number";
            else o.runtime.seed = n;
        } else if (a == "--verbose") o.runtime.verbose = true;
        else if (a == "--print-level-data-reference") o.print_reference = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else o.error = "unknown option " + a;
        if (!o.error.empty()) break;
    }
    // Rules between options wait for the end of the loop, so their order on the command line does
    // not matter. Each tests error first, so the earliest message survives.
    if (o.error.empty() && !o.script.empty() && !o.headless) o.error = "--script needs --headless";
    if (o.error.empty() && o.windowed && o.window.fullscreen)
        o.error = "--windowed and --fullscreen exclude each other";
    if (o.error.empty() && !o.edit.empty() && !o.scene.empty())
        o.error = "--edit and --scene exclude each other";
    if (o.error.empty() && o.headless && o.window.fullscreen)
        o.error = "--headless opens no window: drop --fullscreen (--windowed WxH sets its screen size)";
    // With no window, the size becomes the runtime's screen: --headless --windowed 800x600 gives
    // 800 by 600 pixels. Without --windowed the runtime's own default stays.
    if (o.error.empty() && o.headless && o.windowed) {
        o.runtime.screen_width = o.window.width;
        o.runtime.screen_height = o.window.height;
    }
    return o;
}

// Executes one line at a time until a quit request or the end of the input. A failed command does
// not stop the script; it only turns the final code from 0 to 1.
int run_headless(horda::World& world, const std::string& script) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "horda: cannot open script %s\n", script.c_str());
            return 2;
        }
        in = &file;
    }
    horda::Console console(world, [&world](float dt) { world.frame(dt); });
    bool failed = false;
    std::string line;
    while (!console.quit_requested() && std::getline(*in, line)) {
        if (console.is_blank(line)) continue;
        const horda::ConsoleResult r = console.execute(line);
        // Flushed per command, so a program driving this one through pipes can read each answer
        // before sending the next line.
        std::cout << r.text << "\n" << std::flush;
        failed = failed || !r.ok;
    }
    world.app_quitting();
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    // Help wins over an error, but only if parse reached it: "--help --bad" prints the help,
    // "--bad --help" the error.
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!o.error.empty()) {
        std::fprintf(stderr, "horda: %s\n%s", o.error.c_str(), kUsage);
        return 2;
    }
    o.runtime.headless = o.headless;
    o.runtime.register_game = horda::register_game_types;
    // A level opened for building runs none of the game's code: its world has no game services
    // (the level is drawn as the engine draws it, not at the player's quality).
    if (o.edit.empty()) o.runtime.install_game = horda::install_game_services;
    if (o.print_reference) {
        horda::register_types(o.runtime);
        std::fputs(horda::level_data_reference(horda::Registry::instance()).c_str(), stdout);
        // Output is buffered, so a failed write may show only at the flush. Both checks keep a
        // cut-off document from returning 0.
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        std::fprintf(stderr, "horda: could not write the level-data reference to standard output\n");
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // In a browser page the browser runs the frames: main returns once the game is up.
    if (!o.headless) return horda::run_in_page(o.runtime, o.window, o.scene);
#endif
    // Declared outside the try so both outlive it, and in this order so the shell, built on a
    // reference to the world, is destroyed first.
    std::unique_ptr<horda::World> world;
    std::unique_ptr<horda::AppShell> shell;
    try {
        world = horda::create_world(o.runtime);
        // The window comes first so the scene is laid out for the real screen size.
        if (!o.headless) {
            shell = std::make_unique<horda::AppShell>(*world);
            std::string error;
            if (!shell->open(o.window, error))
                throw std::runtime_error("cannot open the game window: " + error);
        }
        if (!o.edit.empty()) {
            horda::LevelEditor::open(*world, o.edit);
        } else {
            // A named scene wins over the front of the list. An empty list gives an empty name,
            // since front() on it would be undefined.
            const std::string first = !o.scene.empty()              ? o.scene
                                      : world->scene_list().empty() ? std::string()
                                                                    : world->scene_list().front();
            if (first.empty()) throw horda::LoadError("the scene list (assets/scenes/scenes.json) is empty");
            world->load_scene_now(first);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horda: %s\n", e.what());
        return 1;
    }
    if (o.headless) return run_headless(*world, o.script.empty() ? "-" : o.script);
    // shell is set by now: only a headless run leaves it null, and that has returned.
    return shell->run();
}
