#include "game/flow/ProgressWriter.h"

#include "platform/core/World.h"

using namespace horda;

ProgressWriter& ProgressWriter::of(World& world) {
    if (auto* w = world.system<ProgressWriter>()) return *w;
    return world.add_system(std::make_unique<ProgressWriter>(world));
}

void ProgressWriter::request(const std::string& path, std::vector<unsigned char> bytes) {
    if (pending_ && path != path_) flush();  // another file: do not lose the first one
    path_ = path;
    bytes_ = std::move(bytes);
    pending_ = true;
    retry_ = false;
    ++saves_requested_;
}

bool ProgressWriter::flush() {
    if (!pending_) return true;
    const std::string error = world_.files().write_atomic(path_, bytes_);
    if (!error.empty()) {
        ++failed_writes_;
        last_error_ = error;
        retry_ = true;
        world_.log().error("no se pudo guardar el progreso en " + path_ + ": " + error);
        return false;
    }
    ++durable_writes_;
    pending_ = false;
    retry_ = false;
    return true;
}

void ProgressWriter::render(World&) {
    if (pending_ && !retry_) flush();
}

void ProgressWriter::app_paused(World&, bool paused) {
    if (paused) flush();
}

void ProgressWriter::app_quitting(World&) { flush(); }
