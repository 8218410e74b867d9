#pragma once
// A small component for UI tests: records the pointer events it receives and the
// calls of its operations (bound to buttons) in its journal.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/PointerHandler.h"

namespace horda::test {

class UiProbe : public Component, public PointerHandler {
public:
    std::vector<std::string> events;  // "down -1 (640,360)", "drag ...", "Recibir 7"
    std::vector<PointerEvent> drags;

    void on_pointer_down(const PointerEvent& e) override { note("down", e); }
    void on_pointer_up(const PointerEvent& e) override { note("up", e); }
    void on_drag(const PointerEvent& e) override {
        note("drag", e);
        drags.push_back(e);
    }
    void on_end_drag(const PointerEvent& e) override { note("end_drag", e); }
    void on_pointer_click(const PointerEvent& e) override { note("click", e); }

    void Recibir(int n) { events.push_back("Recibir " + std::to_string(n)); }
    void RecibirReal(float x) { events.push_back("RecibirReal " + std::to_string(x)); }
    void RecibirTexto(std::string s) { events.push_back("RecibirTexto " + s); }
    void RecibirBool(bool b) { events.push_back(std::string("RecibirBool ") + (b ? "true" : "false")); }
    void Avisar() { events.push_back("Avisar"); }

    static void register_type(Registry& r);

private:
    void note(const char* what, const PointerEvent& e);
};

}  // namespace horda::test
