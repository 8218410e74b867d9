/*
 * Keeps SDL handles in two maps keyed by instance id, one for gamepads and one for other
 * joysticks. The add calls receive a device index, which can shift as devices come and go, and
 * translate it to the instance id that removal events carry. They do nothing until start() has
 * succeeded. Gyroscope and rumble calls go through the gamepads only.
 */
#include "platform/input/GameControllers.h"

#include <algorithm>

namespace horda {

GameControllers::~GameControllers() {
    open_.clear();  // close before the subsystem goes
    joysticks_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::start() {
    // A phone's accelerometer would otherwise arrive as a joystick and walk the player when the
    // phone tilts; the gyroscope is read through the sensor API instead.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // A failed start leaves started_ false, so a later call tries again, and the destructor quits
    // only a subsystem that was really started.
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void GameControllers::device_added(int device_index) {
    if (!started_ || !SDL_IsGameController(device_index)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (open_.count(id)) return;  // reported twice (present at start and added)
    // A failed open stores nothing, so a later report of the same device can try again.
    if (SDL_GameController* c = SDL_GameControllerOpen(device_index)) {
        open_[id].reset(c);
        // SDL leaves a newly opened pad's sensors off, so the remembered switch is applied here.
        if (gyro_on_ && SDL_GameControllerHasSensor(c, SDL_SENSOR_GYRO))
            SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_GYRO, SDL_TRUE);
    }
}

bool GameControllers::any_gyro() const {
    for (const auto& [id, c] : open_)
        if (SDL_GameControllerHasSensor(c.get(), SDL_SENSOR_GYRO)) return true;
    return false;
}

void GameControllers::set_gyro_enabled(bool on) {
    gyro_on_ = on;
    for (const auto& [id, c] : open_)
        if (SDL_GameControllerHasSensor(c.get(), SDL_SENSOR_GYRO))
            SDL_GameControllerSetSensorEnabled(c.get(), SDL_SENSOR_GYRO, on ? SDL_TRUE : SDL_FALSE);
}

bool GameControllers::any_rumble() const {
    for (const auto& [id, c] : open_)
        if (SDL_GameControllerHasRumble(c.get())) return true;
    return false;
}

void GameControllers::rumble(float strength, unsigned milliseconds) {
    // The clamp keeps the product within Uint16: 0.5 becomes 32767, and 2.0 becomes 65535.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    for (const auto& [id, c] : open_) SDL_GameControllerRumble(c.get(), level, level, milliseconds);
}

// Erasing the entry runs Closer, which closes the handle.
bool GameControllers::device_removed(SDL_JoystickID instance) { return open_.erase(instance) > 0; }

void GameControllers::joystick_added(int device_index) {
    // SDL reports gamepads as joysticks too; this test keeps them from being opened a second time.
    if (!started_ || SDL_IsGameController(device_index)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (joysticks_.count(id)) return;
    if (SDL_Joystick* j = SDL_JoystickOpen(device_index)) joysticks_[id].reset(j);
}

bool GameControllers::joystick_removed(SDL_JoystickID instance) { return joysticks_.erase(instance) > 0; }

}  // namespace horda
