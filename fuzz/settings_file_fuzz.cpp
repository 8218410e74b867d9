// libFuzzer target: the settings file reader. Any input is read (each refused value with
// a short log line) or refused whole with one line; what it gives is written and read
// back without a refusal, the same; no control serves two actions. Anything else (a
// crash, an exception, a sanitizer report) is a finding. Built by `make fuzz`.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/settings/Ajustes.h"

namespace {
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "settings file fuzz: %s\n", what.c_str());
    std::abort();
}

void no_control_twice(const std::vector<std::string>& slots) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].empty() && std::count(slots.begin(), slots.end(), slots[i]) > 1)
            fail("two actions share '" + slots[i] + "'");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> avisos;
    bool legible = false;
    const Ajustes a = Ajustes::leer(text, avisos, &legible);
    for (const std::string& aviso : avisos)
        if (aviso.size() > 600) fail("a log line of " + std::to_string(aviso.size()) + " characters");
    if (!legible && avisos.size() != 1) fail("a file refused whole without exactly one line");
    no_control_twice(a.controles.teclas);
    no_control_twice(a.controles.mandos);
    // What is written reads back without a refusal, and then stays the same.
    std::vector<std::string> again;
    const Ajustes b = Ajustes::leer(a.escribir(), again);
    if (!again.empty()) fail("what was written is refused: " + again[0]);
    const Ajustes c = Ajustes::leer(b.escribir(), again);
    if (!(b == c) || !again.empty()) fail("writing and reading back is not stable");
    return 0;
}
