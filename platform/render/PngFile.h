#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace horda {

// Writes RGBA rows (top row first) as a PNG. False and `error` set on failure.
bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
               std::string& error);

}  // namespace horda
