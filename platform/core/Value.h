#pragma once
#include <string>
#include <variant>

namespace horda {

// The argument of an operation called by name (buttons, console, animation events).
enum class ArgKind { None, Int, Float, Bool, String };
using Value = std::variant<std::monostate, int, float, bool, std::string>;

const char* arg_kind_name(ArgKind k);
// Converts text (console, level data) to a value of the kind; false when it does not parse.
bool parse_value(const std::string& text, ArgKind kind, Value& out);

}  // namespace horda
