#pragma once

namespace horda {

class Registry;
class World;
struct RuntimeOptions;

// Registers the render component types and the `screenshot` console command (once per process).
void register_render_types(Registry& r);

// Adds the render system to the world, wired to the UI's draw list. Headless runs draw
// with the real renderer when SDL_VIDEODRIVER=offscreen is set, else with the null one;
// windowed runs get the GL renderer from the app shell once it has a window.
void install_render_system(World& world, const RuntimeOptions& options);

}  // namespace horda
