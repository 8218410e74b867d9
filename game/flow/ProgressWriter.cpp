#include "game/flow/ProgressWriter.h"

#include <stdexcept>

#include "platform/core/World.h"

using namespace horda;

ProgressWriter& ProgressWriter::of(World& world) {
    if (auto* w = world.system<ProgressWriter>()) return *w;
    throw std::logic_error("this world has no progress writer: it was made without the game's services");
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

void ProgressWriter::end_frame(World&) {
    if (pending_ && !retry_) flush();
}

void ProgressWriter::track(const std::string& path, std::function<std::vector<unsigned char>()> current) {
    tracked_path_ = path;
    current_ = std::move(current);
}

void ProgressWriter::save_current() {
    // Only once the run has saved: until then the file on disk is what the run loaded (or
    // could not read), and nothing of the game has replaced it yet.
    if (current_ && saves_requested_ > 0) {
        std::vector<unsigned char> now = current_();
        if (tracked_path_ != path_ || now != bytes_) request(tracked_path_, std::move(now));
    }
    flush();
}

void ProgressWriter::app_paused(World&, bool paused) {
    if (paused) save_current();
}

void ProgressWriter::app_quitting(World&) { save_current(); }
