#pragma once
#include <string>

namespace horda {

// Numbers as the game shows them: integers in plain digits with a minus sign when
// negative; floats in the general format with up to 7 significant digits and no
// decimal part when whole (100, 87.5). The decimal separator is always '.'.
std::string format_int(long long v);
std::string format_float(double v);
inline std::string format_number(int v) { return format_int(v); }
inline std::string format_number(float v) { return format_float(v); }
inline std::string format_bool(bool b) { return b ? "true" : "false"; }

}  // namespace horda
