/*
 * A component that leaves a note when it is created, started and updated, and that can be made to
 * throw in the first two through its own fields. Its coroutine notes its progress between three
 * kinds of wait, and registration opens the fields and operations to the registry by name.
 */
#include "tests/platform/core/Probe.h"

#include "platform/core/World.h"

namespace horda::test {

// One list for the whole process, built on first call; entries stay until a caller removes them.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

int Probe::shared_counter = 0;

void Probe::on_create() {
    note("create");
    // Thrown after the note, so a failed creation is still noted.
    if (fail_create) throw ComponentError("no se pudo crear");
}

void Probe::on_start() {
    note("start");
    if (fail_start) throw ComponentError("no se pudo empezar");
}

void Probe::on_update() { note("update"); }

Routine Probe::Ticker() {
    note("tick0");
    co_await next_frame();
    note("tick1");
    co_await wait_seconds(1.0f);
    note("tick2");
    // Resumes only once flag is true.
    co_await wait_until([this] { return flag; });
    note("tick3");
}

void Probe::register_type(Registry& r) {
    r.component<Probe>("Probe")
        .field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("mode", &Probe::mode)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("numbers", &Probe::numbers)
        .field("points", &Probe::points)
        .field("spawn", &Probe::spawn)
        .field("on_click", &Probe::on_click)
        .field("fail_create", &Probe::fail_create)
        .field("fail_start", &Probe::fail_start)
        .static_field("shared_counter", &Probe::shared_counter)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("Fail", &Probe::Fail)
        .op("Say", &Probe::Say)
        .op("StartTicker", &Probe::StartTicker);
}

}  // namespace horda::test
