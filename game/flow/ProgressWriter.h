#pragma once
// Durable, coalesced writes of the progress file. Every save asks for a snapshot of the
// file's bytes at that moment; the snapshot of the frame's last save is written once, at
// the end of the frame, through Files::write_atomic (temporary file, flush, rename), so a
// crash or a full disk leaves the previous file whole, and the 22 saves of a purchase are
// one write: all or nothing. A pending snapshot is also written when the app pauses, goes
// to the background or quits. A failed write is logged with its reason; the snapshot
// stays pending and is written at the next save (or pause/quit).
//
// Progress the game keeps in memory between saves (a level's reward, an episode won,
// the pending coins added on arrival in the menu) would be lost with the run: on pause
// and quit the writer also takes the current state (`track`) and, once the run has
// saved at all, saves it when it differs from the last save.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace horda {
class World;
}

class ProgressWriter final : public horda::System {
public:
    explicit ProgressWriter(horda::World& world) : world_(world) {}
    // The world's writer, installed when the world is made (install_game_services).
    // Throws std::logic_error in a world made without the game's services.
    static ProgressWriter& of(horda::World& world);

    // One logical save: `bytes` become the file's content at the next write.
    void request(const std::string& path, std::vector<unsigned char> bytes);
    // Writes the pending snapshot now (no-op when there is none). Returns false when it failed.
    bool flush();
    // The file and the bytes of the state as it stands, taken on pause and quit.
    void track(const std::string& path, std::function<std::vector<unsigned char>()> current);

    bool pending() const { return pending_; }
    long long saves_requested() const { return saves_requested_; }
    long long durable_writes() const { return durable_writes_; }
    long long failed_writes() const { return failed_writes_; }
    const std::string& last_error() const { return last_error_; }

    // ---- System ----
    void end_frame(horda::World&) override;  // writes the frame's last snapshot
    void app_paused(horda::World&, bool paused) override;
    void app_quitting(horda::World&) override;

private:
    // Saves the tracked state when it differs from the last save, then flushes.
    void save_current();

    horda::World& world_;
    std::string tracked_path_;
    std::function<std::vector<unsigned char>()> current_;
    std::string path_;
    std::vector<unsigned char> bytes_;
    bool pending_ = false;
    bool retry_ = false;  // the pending snapshot failed to write and waits for the next save
    long long saves_requested_ = 0;
    long long durable_writes_ = 0;
    long long failed_writes_ = 0;
    std::string last_error_;
};
