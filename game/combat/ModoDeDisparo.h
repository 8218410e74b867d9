#pragma once
#include <cstdint>
#include <utility>

#include "platform/core/FieldTraits.h"

// Fire mode of a weapon. Both values let the tap button fire; the held button ignores it.
enum class ModoDeDisparo : int32_t { SemiAuto = 0, FullAuto = 1 };

template <>
struct horda::EnumNames<ModoDeDisparo> {
    static constexpr std::pair<ModoDeDisparo, const char*> values[] = {{ModoDeDisparo::SemiAuto, "SemiAuto"},
                                                                       {ModoDeDisparo::FullAuto, "FullAuto"}};
};
