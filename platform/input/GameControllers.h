#pragma once
// The gamepads plugged in, through SDL_GameController: opened when SDL reports them
// (also the ones present at start), closed when unplugged. Joysticks that SDL does not
// know as gamepads (flight and arcade sticks) are opened as plain joysticks. Owns the
// SDL game controller subsystem while it runs.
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

    // Gyroscopes: whether an open gamepad has one; turns the sensor on or off in every open
    // gamepad (and in those plugged in later).
    bool any_gyro() const;
    void set_gyro_enabled(bool on);
    // Rumble: whether an open gamepad can; `strength` 0..1 on both motors for `milliseconds`.
    bool any_rumble() const;
    void rumble(float strength, unsigned milliseconds);

    // SDL_JOYDEVICEADDED carries a device index, REMOVED an instance id. Gamepads are
    // left to device_added.
    void joystick_added(int device_index);
    bool joystick_removed(SDL_JoystickID instance);
    bool is_plain_joystick(SDL_JoystickID instance) const { return joysticks_.count(instance) > 0; }
    size_t joystick_count() const { return joysticks_.size(); }

private:
    struct Closer {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct JoystickCloser {
        void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
    };
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> open_;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_Joystick, JoystickCloser>> joysticks_;
    bool started_ = false;
    bool gyro_on_ = false;
};

}  // namespace horda
