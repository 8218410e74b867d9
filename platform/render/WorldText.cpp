#include "platform/render/WorldText.h"

#include "platform/core/Registry.h"

namespace horda {

void WorldText::register_type(Registry& r) {
    r.component<WorldText>("WorldText")
        .field("text", &WorldText::text)
        .field("size", &WorldText::size)
        .field("color", &WorldText::color);
}

}  // namespace horda
