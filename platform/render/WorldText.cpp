/*
 * Exposes the component's text, size and colour to the registry under its type name, and has
 * RenderSystem track it between being enabled and being disabled.
 */
#include "platform/render/WorldText.h"

#include "platform/core/Registry.h"
#include "platform/render/RenderSystem.h"

namespace horda {

void WorldText::register_type(Registry& r) {
    r.component<WorldText>("WorldText")
        .field("text", &WorldText::text)
        .field("size", &WorldText::size)
        .field("color", &WorldText::color);
}

void WorldText::on_enable() { RenderSystem::track(*this, true); }
void WorldText::on_disable() { RenderSystem::track(*this, false); }

}  // namespace horda
