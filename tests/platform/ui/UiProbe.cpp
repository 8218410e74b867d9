/*
 * Publishes the probe's operations under the names that button bindings use, and turns each
 * pointer event into one journal line that tests compare as exact text.
 */
#include "tests/platform/ui/UiProbe.h"

#include <cmath>

namespace horda::test {

void UiProbe::register_type(Registry& r) {
    r.component<UiProbe>("UiProbe")
        .op("Recibir", &UiProbe::Recibir)
        .op("RecibirReal", &UiProbe::RecibirReal)
        .op("RecibirTexto", &UiProbe::RecibirTexto)
        .op("RecibirBool", &UiProbe::RecibirBool)
        .op("Avisar", &UiProbe::Avisar);
}

// Coordinates are rounded to whole pixels, so (340.4, 359.6) is written as (340,360).
void UiProbe::note(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(e.pointer_id) + " (" +
                     std::to_string(std::lround(e.position.x)) + "," + std::to_string(std::lround(e.position.y)) + ")");
}

}  // namespace horda::test
