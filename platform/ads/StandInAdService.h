#pragma once
// The stand-in advertising service: the store services cannot run here, so this one
// "shows" an advert as a full-screen panel (AdvertOverlay, drawn by the UI toolkit)
// with the placement's title (kUntitled when it has none), a countdown of kAdvertSeconds (unscaled time:
// adverts also play while the game is frozen) and a close button; placements configured as skippable also
// have a skip button. The panel swallows every press while it shows.
//
//   close after the countdown -> finish(Finished);   skip -> finish(Skipped)
//
// In headless runs nobody presses the buttons: an advert finishes by itself when its
// countdown ends, unless the console command `ad finished|skipped|failed|none` has
// decided how the next shown advert ends (none: it closes without any notification).
// Ready, error and start notifications are sent as well; a show while an advert is on
// screen is refused with an error and no finish. Every notification is queued
// and delivered in this system's update, on the main loop. While an advert shows, the
// game's sounds are held (AudioSystem::hold) and resume when it ends.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/AdvertOverlay.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace horda {

class StandInAdService final : public System, public AdService {
public:
    static constexpr float kAdvertSeconds = 5.0f;
    static constexpr const char* kUntitled = "Sponsored";
    // What the console decided for the next advert.
    enum class Outcome { Finished, Skipped, Failed, None };

    explicit StandInAdService(World& world) : world_(world) {}
    static StandInAdService& of(World& world);

    // ---- AdService ----
    void initialise(const std::string& game_id, bool test_mode) override;
    void add_listener(Component& listener) override;
    void configure_placement(const std::string& placement, PlacementSettings settings) override;
    void show(const std::string& placement) override;

    // ---- The advert on screen ----
    bool showing() const { return showing_.has_value(); }
    std::string showing_placement() const { return showing_ ? showing_->placement : std::string(); }
    // Seconds left on the countdown (0 once the close button is available).
    float remaining() const { return showing_ ? showing_->remaining : 0.0f; }
    bool can_close() const { return showing_ && showing_->remaining <= 0; }
    bool can_skip() const { return showing_ && showing_->skippable; }
    // The panel's buttons. Return false when the button is not available.
    bool close();
    bool skip();

    // Decides how the advert on screen ends, or when none is undecided on screen, the
    // next one shown (console `ad`). Applied at the next update.
    void set_next_outcome(Outcome o);
    std::optional<Outcome> next_outcome() const { return next_outcome_; }

    bool initialised() const { return initialised_; }
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }
    size_t listener_count() const;
    size_t shown_count() const { return shown_count_; }
    // The panel on screen while an advert shows (null before the first advert).
    AdvertOverlay* overlay() const { return overlay_.get(); }

    // ---- System ----
    void update(World& world) override;

private:
    enum class Kind { Ready, Error, Start, Finish };
    struct Notification {
        Kind kind;
        std::string text;  // placement, or the message of an error
        ShowResult result = ShowResult::Failed;
    };
    struct Showing {
        std::string placement;
        float remaining = kAdvertSeconds;
        bool skippable = false;
        std::string title;
        std::optional<Outcome> decided;  // console decision, applied at the next update
    };
    void post(Kind kind, std::string text, ShowResult result = ShowResult::Failed);
    void end_showing(std::optional<ShowResult> result);
    void deliver(World& world);
    void show_overlay();
    void hold_sounds(bool held);

    World& world_;
    bool initialised_ = false;
    std::string game_id_;
    bool test_mode_ = false;
    std::vector<Ref<Component>> listeners_;
    std::map<std::string, PlacementSettings> placements_;
    std::vector<Notification> queue_;
    std::optional<Showing> showing_;
    std::optional<Outcome> next_outcome_;
    size_t shown_count_ = 0;
    Ref<AdvertOverlay> overlay_;
};

}  // namespace horda
