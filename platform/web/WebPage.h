#pragma once
// The game in a browser page (the web build): the world and its window live for the
// page's lifetime, the browser calls one frame per animation frame
// (emscripten_set_main_loop_arg; nothing blocks or sleeps), the progress and settings
// live in the browser's IndexedDB (mounted at kPageDataDir by horda-pre.js and
// persisted after every write), and the page talks to the game through the exported
// functions of WebPage.cpp (console, safe area, visibility, pointer lock, gyroscope).
#include <string>

#include "platform/app/AppShell.h"
#include "platform/runtime/Runtime.h"

namespace horda {

class World;

// Where the page's saves live (an IndexedDB-backed folder).
inline constexpr const char* kPageDataDir = "/datos";

// Creates the world and its window, loads `first_scene` and hands the loop to the
// browser. Returns at once: 0, or 1 with the reason printed when the game cannot start.
int run_in_page(RuntimeOptions runtime, const AppShellConfig& window, const std::string& first_scene);

// The running page's world (null before run_in_page).
World* page_world();

}  // namespace horda
