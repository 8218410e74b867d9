/*
 * Puts the render component types and scene settings in the registry and gives the console its
 * `screenshot` command, which checks the path and leaves drawing and writing to the world's render
 * system.
 */
#include "platform/render/RenderTypes.h"

#include <filesystem>
#include <string>

#include "platform/automation/Console.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugBox.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"

namespace horda {

namespace {

ConsoleResult screenshot_command(World& world, const Console::Args& args) {
    if (args.size() != 1) return ConsoleResult::failure("usage: screenshot FILE.png");
    // The comparison below is case-sensitive: "a.png" passes, while "a.PNG" and a bare ".png" (a
    // name without an extension) are refused.
    const std::filesystem::path path(args[0]);
    // Only PNG files are written, never over a directory.
    if (path.extension() != ".png") return ConsoleResult::failure("the file must end in .png: " + args[0]);
    // With an error code the directory test does not throw: a path that does not exist yet counts
    // as no directory and goes on to the screenshot.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return ConsoleResult::failure(args[0] + " is a directory");
    auto* render = world.system<RenderSystem>();
    if (!render) return ConsoleResult::failure("no render system");
    std::string error;
    if (!render->screenshot(world, args[0], error)) return ConsoleResult::failure(error);
    return ConsoleResult::success();
}

}  // namespace

void register_render_types(Registry& r) {
    // A repeated call ends here, so the console extension below is not added twice.
    if (!r.once("render")) return;
    MeshRenderer::register_type(r);
    ModelRenderer::register_type(r);
    Camera::register_type(r);
    Light::register_type(r);
    ParticleSystem::register_type(r);
    WorldText::register_type(r);
    DebugBox::register_type(r);
    RenderSystem::register_settings();
    Console::add_extension([](Console& c) { c.add("screenshot", screenshot_command); });
}

}  // namespace horda
