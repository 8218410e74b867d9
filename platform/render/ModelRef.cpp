/*
 * Turns a model name from scene data into a loaded model, or clears the reference on null.
 */
#include "platform/render/ModelRef.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderSystem.h"

namespace horda {

void FieldTraits<ModelRef>::read(const Json& j, ModelRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = ModelRef{};
        return;
    }
    if (!j.is_string()) ctx.fail("expected a model name");
    // Used when the world has no RenderSystem: the file is still loaded and checked, and the
    // shared_ptr keeps the model after this library is gone.
    ModelLibrary local;
    RenderSystem* render = ctx.world().system<RenderSystem>();
    ModelLibrary& library = render ? render->models() : local;
    try {
        v.model = library.get(ctx.world().assets(), j.get<std::string>());
        v.name = j.get<std::string>();
    } catch (const std::runtime_error& e) {
        ctx.fail(e.what());
    }
}

}  // namespace horda
