#pragma once
// The gamepads plugged in, through SDL_GameController: opened when SDL reports them
// (also the ones present at start), closed when unplugged. Owns the SDL game controller
// subsystem while it runs.
#include <SDL.h>

#include <map>
#include <memory>

namespace horda {

class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Starts the subsystem (once); false when SDL cannot.
    bool start();
    bool started() const { return started_; }
    // SDL_CONTROLLERDEVICEADDED carries a device index, REMOVED an instance id.
    void device_added(int device_index);
    // Returns true when the instance was one of ours.
    bool device_removed(SDL_JoystickID instance);
    size_t count() const { return open_.size(); }

private:
    struct Closer {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> open_;
    bool started_ = false;
};

}  // namespace horda
