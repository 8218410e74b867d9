/*
 * Simulates an advertising service with at most one advert on screen at a time. A show request
 * fills showing_, raises the panel and holds the sounds; the advert then ends through a button
 * press, a console decision or, in headless runs, the end of its countdown, and all of these go
 * through end_showing. Listeners are not called from those places: notifications collect in
 * queue_, and update hands them out after it has advanced the advert. The file also registers the
 * console command that reads and steers this state.
 */
#include "platform/ads/StandInAdService.h"

#include <cmath>

#include "platform/ads/AdvertOverlay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/automation/Console.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace horda {

const char* show_result_name(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    // Reached by a value that no case above names.
    return "?";
}

// Returns the world's own service and adds it on the first request, so callers need no set-up
// step. The registry is shared between worlds while the service belongs to one, hence the once key
// around the type registration.
StandInAdService& StandInAdService::of(World& world) {
    if (auto* s = world.system<StandInAdService>()) return *s;
    // The overlay's buttons call its operations through the registry.
    if (Registry::instance().once("ads")) AdvertOverlay::register_type(Registry::instance());
    return world.add_system(std::make_unique<StandInAdService>(world));
}

AdService& ad_service(World& world) { return StandInAdService::of(world); }

// May be called again: the later identifier and test mode replace the earlier ones, but placements
// are not announced a second time. An empty identifier leaves the state as it was and posts an
// error.
void StandInAdService::initialise(const std::string& game_id, bool test_mode) {
    if (game_id.empty()) {
        post(Kind::Error, "initialise: empty game identifier");
        return;
    }
    const bool first = !initialised_;
    initialised_ = true;
    game_id_ = game_id;
    test_mode_ = test_mode;
    // Announces the placements configured before this call; configure_placement announces those
    // that come later. Between them a placement gets one Ready, whichever order the game uses.
    if (first)
        for (const auto& [name, settings] : placements_) post(Kind::Ready, name);
}

void StandInAdService::add_listener(Component& listener) {
    // deliver casts to AdListener without testing the result, so a component of another type must
    // be turned away here.
    if (!dynamic_cast<AdListener*>(&listener)) {
        world_.log().error("ads: " + listener.describe() + " is not an advert listener");
        return;
    }
    for (const auto& l : listeners_)
        if (l.get() == &listener) return;
    listeners_.emplace_back(&listener);
}

// Counts the listeners that still exist. References to destroyed ones stay in the list until the
// next deliver removes them.
size_t StandInAdService::listener_count() const {
    size_t n = 0;
    for (const auto& l : listeners_) n += l ? 1 : 0;
    return n;
}

// New settings for a known placement replace the old ones without another Ready. An advert already
// on screen keeps its title and skip button, because show copied them.
void StandInAdService::configure_placement(const std::string& placement, PlacementSettings settings) {
    const bool fresh = !placements_.count(placement);
    placements_[placement] = settings;
    if (fresh && initialised_) post(Kind::Ready, placement);
}

void StandInAdService::show(const std::string& placement) {
    if (!initialised_) {
        post(Kind::Error, "show " + placement + ": the service is not initialised");
        // The error alone would leave a game that waits for the end of its advert waiting, so a
        // failed finish follows it.
        post(Kind::Finish, placement, ShowResult::Failed);
        return;
    }
    if (showing_) {
        // Refused with an error only: a failed finish would reach the listeners as the end
        // of the advert on screen (the coin advert's counter would go back to 1 and its
        // real completion would pay nothing). That advert goes on and reports its own end.
        post(Kind::Error, "show " + placement + ": " + showing_->placement + " is still showing");
        return;
    }
    // A placement that was not configured is still shown, under kUntitled and without a skip
    // button.
    Showing s;
    s.placement = placement;
    s.title = kUntitled;
    if (auto it = placements_.find(placement); it != placements_.end()) {
        s.skippable = it->second.skippable;
        if (!it->second.title.empty()) s.title = it->second.title;
    }
    // The decision moves into this advert and is cleared, so it ends one advert and not the ones
    // after it.
    s.decided = next_outcome_;
    next_outcome_.reset();
    // Must come before show_overlay, which reads the title and the countdown from showing_.
    showing_ = std::move(s);
    ++shown_count_;
    show_overlay();
    hold_sounds(true);
    post(Kind::Start, placement);
}

void StandInAdService::show_overlay() {
    if (!world_.active_scene()) return;  // nothing to show it over (tests without a scene)
    if (!overlay_) overlay_ = &AdvertOverlay::create(world_);
    overlay_->show(showing_->title, showing_->skippable);
    overlay_->refresh(showing_->remaining, can_close());
}

void StandInAdService::hold_sounds(bool held) {
    if (AudioSystem* audio = world_.system<AudioSystem>())
        audio->hold("advert", held, AudioSystem::Hold::Everything);
}

void StandInAdService::set_next_outcome(Outcome o) {
    // A decision already made for the advert on screen is kept. Entering `ad failed` and then `ad
    // skipped` in the same frame fails this advert and skips the next one.
    if (showing_ && !showing_->decided) showing_->decided = o;
    else next_outcome_ = o;
}

bool StandInAdService::close() {
    // Refuses while the countdown runs, even for a caller other than the button. On success the
    // panel goes at once, but the listeners hear of it at the next deliver.
    if (!can_close()) return false;
    end_showing(ShowResult::Finished);
    return true;
}

bool StandInAdService::skip() {
    if (!can_skip()) return false;
    end_showing(ShowResult::Skipped);
    return true;
}

// Needs an advert in showing_, as it reads it unchecked. Without a result the advert closes and no
// finish is posted.
void StandInAdService::end_showing(std::optional<ShowResult> result) {
    // Copied first, because the reset below destroys the string that the notification needs.
    const std::string placement = showing_->placement;
    showing_.reset();
    if (overlay_) overlay_->hide();
    hold_sounds(false);
    if (result) post(Kind::Finish, placement, *result);
}

void StandInAdService::post(Kind kind, std::string text, ShowResult result) {
    queue_.push_back(Notification{kind, std::move(text), result});
}

void StandInAdService::update(World& world) {
    if (showing_) {
        // A decision takes precedence over the countdown and ends the advert without waiting for
        // the remaining seconds.
        if (showing_->decided) {
            switch (*showing_->decided) {
                case Outcome::Finished: end_showing(ShowResult::Finished); break;
                case Outcome::Skipped: end_showing(ShowResult::Skipped); break;
                case Outcome::Failed: end_showing(ShowResult::Failed); break;
                case Outcome::None: end_showing(std::nullopt); break;
            }
        } else {
            // Stops at exactly 0, the value that can_close tests for: 0.01 s left and a frame of
            // 0.02 s give 0, not -0.01.
            showing_->remaining = std::max(0.0f, showing_->remaining - world.time().unscaled_delta());
            // Nobody can press the close button in a headless run.
            if (showing_->remaining <= 0 && world.app().headless) end_showing(ShowResult::Finished);
            else if (overlay_) overlay_->refresh(showing_->remaining, can_close());
        }
    }
    // Runs after the advert has advanced, so a finish posted above reaches the listeners in this
    // same update.
    deliver(world);
}

void StandInAdService::deliver(World& world) {
    // Listeners may show another advert while they are notified: that one is queued
    // for the next update.
    std::vector<Notification> batch;
    // Leaves queue_ empty for whatever the listeners post, so the batch being walked does not
    // change under the loop.
    batch.swap(queue_);
    std::erase_if(listeners_, [](const Ref<Component>& l) { return !l; });
    // A copy, since a listener may add another one during its call, which could move the elements
    // of listeners_. The newcomer hears from the next batch on.
    const std::vector<Ref<Component>> listeners = listeners_;
    for (const Notification& n : batch) {
        for (const Ref<Component>& ref : listeners) {
            Component* c = ref.get();
            // An earlier notification in this batch may have led to the destruction of this
            // listener.
            if (!c) continue;
            auto* l = dynamic_cast<AdListener*>(c);
            world.guard(*c, false, [&] {
                switch (n.kind) {
                    case Kind::Ready: l->on_ads_ready(n.text); break;
                    case Kind::Error: l->on_ads_error(n.text); break;
                    case Kind::Start: l->on_ads_start(n.text); break;
                    case Kind::Finish: l->on_ads_finish(n.text, n.result); break;
                }
            });
        }
    }
}

namespace {

// `ad finished|skipped|failed|none`: how the next shown advert ends; `ad` alone tells
// what is showing: its placement, the whole seconds left and which buttons it offers.
const bool kConsoleCommand = [] {
    // Runs while the program's static objects are initialised, so no other code has to call a
    // registration function for this command.
    Console::add_extension([](Console& console) {
        console.add("ad", [](World& w, const Console::Args& a) {
            StandInAdService& ads = StandInAdService::of(w);
            if (a.empty()) {
                if (!ads.showing()) return ConsoleResult::success("idle");
                // showing PLACEMENT SECONDS_LEFT [closable] [skippable]
                std::string state =
                    "showing " + ads.showing_placement() + " " + format_float(std::ceil(ads.remaining()));
                // The seconds above are rounded up, so a running countdown does not read 0: 0.2 s
                // left prints 1, and 0 appears together with closable.
                if (ads.can_close()) state += " closable";
                if (ads.can_skip()) state += " skippable";
                return ConsoleResult::success(state);
            }
            using O = StandInAdService::Outcome;
            static const std::map<std::string, O> kOutcomes = {
                {"finished", O::Finished}, {"skipped", O::Skipped}, {"failed", O::Failed}, {"none", O::None}};
            // More than one argument is treated like an unknown word and gets the usage text.
            const auto it = a.size() == 1 ? kOutcomes.find(a[0]) : kOutcomes.end();
            if (it == kOutcomes.end())
                return ConsoleResult::failure("usage: ad finished|skipped|failed|none");
            ads.set_next_outcome(it->second);
            return ConsoleResult::success();
        });
    });
    return true;
}();

}  // namespace

}  // namespace horda
