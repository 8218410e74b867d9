#pragma once
#include <cstdint>
#include <random>

namespace horda {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // Uniform integer in [lo, hi); returns lo when the range is empty.
    int range_int(int lo, int hi);
    // Uniform float in [lo, hi].
    float range_float(float lo, float hi);
    float value() { return range_float(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace horda
