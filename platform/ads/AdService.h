#pragma once
// The advertising service the game talks to: initialise, register listeners, show a
// placement by name. Notifications reach the listeners on the main loop, between the
// frame's per-frame steps and its end, never inside the call that caused them.
#include <string>

namespace horda {

class Component;

// How a shown advert ended, as the finish notification passes it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* show_result_name(ShowResult r);

// Implemented by components that want the service's notifications.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void on_ads_ready(const std::string& placement) = 0;
    virtual void on_ads_error(const std::string& message) = 0;
    virtual void on_ads_start(const std::string& placement) = 0;
    virtual void on_ads_finish(const std::string& placement, ShowResult result) = 0;
};

// How the service shows a placement (its placement configuration).
struct PlacementSettings {
    bool skippable = false;  // the viewer may skip it before the countdown ends
    std::string title;       // what the viewer reads while it shows (never the placement's name)
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialise(const std::string& game_id, bool test_mode) = 0;
    // `listener` must be a Component that implements AdListener. Registering the same
    // component twice has no further effect; a destroyed component is dropped.
    virtual void add_listener(Component& listener) = 0;
    virtual void configure_placement(const std::string& placement, PlacementSettings settings) = 0;
    virtual void show(const std::string& placement) = 0;
};

}  // namespace horda

namespace horda {
class World;
// The world's advertising service (the stand-in service on this platform), installed
// in the world the first time it is asked for.
AdService& ad_service(World& world);
}  // namespace horda
