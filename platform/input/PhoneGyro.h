#pragma once
// The device's own gyroscope (a phone's or a tablet's), through SDL_Sensor: opened while
// gyro aim is on, closed when it goes off (a running sensor costs battery). Owns the SDL
// sensor subsystem while it runs. Gamepads' gyroscopes are GameControllers' business.
#include <SDL.h>

#include <memory>

namespace horda {

class PhoneGyro {
public:
#ifdef __EMSCRIPTEN__
    // In a browser the page reads the device's motion (devicemotion) and pushes
    // SDL_SENSORUPDATE events with this id (WebPage.cpp): SDL has no sensors there.
    static constexpr SDL_SensorID kPageGyroId = 0x7e57;
#endif
    PhoneGyro() = default;
    ~PhoneGyro();
    PhoneGyro(const PhoneGyro&) = delete;
    PhoneGyro& operator=(const PhoneGyro&) = delete;

    // Whether the device has a gyroscope (starts the subsystem once to ask).
    bool present();
    // Opens or closes the first gyroscope; false when there is none to open.
    bool set_enabled(bool on);
    // The instance id of the open gyroscope (SDL_SENSORUPDATE's `which`), or -1.
    SDL_SensorID open_id() const { return open_id_; }

private:
#ifndef __EMSCRIPTEN__
    bool start();
    int first_gyro() const;

    struct Closer {
        void operator()(SDL_Sensor* s) const { SDL_SensorClose(s); }
    };
    std::unique_ptr<SDL_Sensor, Closer> sensor_;
    bool started_ = false, tried_ = false;
#endif
    SDL_SensorID open_id_ = -1;
};

}  // namespace horda
