/*
 * Debug and error lines pass through one bounded buffer before the flags decide on stderr, and
 * read_ marks how far take_new has handed them out.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace horda {

void Log::keep(std::string line) {
    if (lines_.size() >= kMaxLines) {
        const size_t dropped = kMaxLines / 2;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(dropped));
        // read_ is an index into lines_, so it moves back with the erased half: 15000 becomes
        // 5000, while 4000 becomes 0.
        read_ = read_ > dropped ? read_ - dropped : 0;
    }
    lines_.push_back(std::move(line));
}

void Log::debug(const std::string& line) {
    keep(line);
    if (verbose_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::error(const std::string& line) {
    keep("error: " + line);
    if (verbose_ || !quiet_errors_) std::fprintf(stderr, "error: %s\n", line.c_str());
}

std::vector<std::string> Log::take_new() {
    std::vector<std::string> out(lines_.begin() + static_cast<long>(read_), lines_.end());
    read_ = lines_.size();
    return out;
}

bool Log::contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace horda
