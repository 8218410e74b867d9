/*
 * Finds, opens and closes the device's own gyroscope, with one implementation for the browser,
 * where the page supplies the motion, and one that holds an SDL sensor.
 */
#include "platform/input/PhoneGyro.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace horda {

#ifdef __EMSCRIPTEN__
PhoneGyro::~PhoneGyro() = default;

// The page has seen a rotation rate in a devicemotion event (horda-page.js).
bool PhoneGyro::present() {
    return EM_ASM_INT({ return Module.hordaMotion ? 1 : 0; }) != 0;
}

bool PhoneGyro::set_enabled(bool on) {
    open_id_ = on && present() ? kPageGyroId : -1;
    // Turning off always succeeds; turning on fails until the page has seen motion, so a later
    // call may succeed.
    return !on || open_id_ >= 0;
}
#else

PhoneGyro::~PhoneGyro() {
    // Closed by hand because the member's own destructor would run only after the subsystem has
    // quit.
    sensor_.reset();
    if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool PhoneGyro::start() {
    if (!tried_) {
        // Set before the attempt, so a failed start is not repeated on later calls.
        tried_ = true;
        started_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    }
    return started_;
}

int PhoneGyro::first_gyro() const {
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) return i;
    return -1;
}

bool PhoneGyro::present() { return start() && first_gyro() >= 0; }

bool PhoneGyro::set_enabled(bool on) {
    if (!on) {
        sensor_.reset();
        open_id_ = -1;
        return true;
    }
    if (sensor_) return true;
    if (!start()) return false;
    const int index = first_gyro();
    if (index < 0) return false;
    sensor_.reset(SDL_SensorOpen(index));
    open_id_ = sensor_ ? SDL_SensorGetInstanceID(sensor_.get()) : -1;
    return sensor_ != nullptr;
}

#endif

}  // namespace horda
