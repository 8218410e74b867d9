/*
 * Lets the console press and read UI controls by object path. Each command takes the world and its
 * arguments and answers with a ConsoleResult; click and text share one lookup, which also prepares
 * the failure they return. The last function binds the commands to their words.
 */
#include "platform/ui/UiConsoleCommands.h"

#include "platform/automation/Console.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace horda {

namespace {

// A null return means error holds the reason and the caller should return it at once.
SceneObject* object_at(World& world, const Console::Args& args, const char* usage, ConsoleResult& error) {
    if (args.size() != 1) {
        error = ConsoleResult::failure(std::string("usage: ") + usage);
        return nullptr;
    }
    SceneObject* o = world.find_path(args[0]);
    if (!o) error = ConsoleResult::failure("no object at " + args[0]);
    return o;
}

ConsoleResult click(World& world, const Console::Args& args) {
    ConsoleResult error;
    SceneObject* o = object_at(world, args, "click PATH", error);
    if (!o) return error;
    Button* b = o->get_component<Button>();
    if (!b) return ConsoleResult::failure(args[0] + " has no Button");
    // These checks come before the press so that the message names the first obstacle; click() can
    // still refuse afterwards, and its answer decides the result.
    if (!o->active_in_hierarchy()) return ConsoleResult::failure(args[0] + " is not active");
    if (!b->interactable) return ConsoleResult::failure(args[0] + " is not interactable");
    if (!b->click()) return ConsoleResult::failure(args[0] + " cannot be clicked (button disabled)");
    return ConsoleResult::success();
}

ConsoleResult text(World& world, const Console::Args& args) {
    ConsoleResult error;
    SceneObject* o = object_at(world, args, "text PATH", error);
    if (!o) return error;
    const Text* t = o->get_component<Text>();
    if (!t) return ConsoleResult::failure(args[0] + " has no Text");
    return ConsoleResult::success(t->text);
}

// focus: the path of the stop the keys and the gamepad are on, or null.
ConsoleResult focus(World& world, const Console::Args& args) {
    if (!args.empty()) return ConsoleResult::failure("usage: focus");
    const UiSystem* ui = world.system<UiSystem>();
    // A world with no UiSystem and a UI with nothing focused both print null, as a success.
    const SceneObject* o = ui ? ui->focused() : nullptr;
    return ConsoleResult::success(o ? o->path() : "null");
}

}  // namespace

void add_ui_console_commands(Console& console) {
    console.add("click", click);
    console.add("focus", focus);
    console.add("text", text);
}

}  // namespace horda
