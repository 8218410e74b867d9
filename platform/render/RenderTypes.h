#pragma once

namespace horda {

class Registry;

// Registers the render component types and the `screenshot` console command (once per process).
void register_render_types(Registry& r);

}  // namespace horda
