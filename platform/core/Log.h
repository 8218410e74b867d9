#pragma once
#include <string>
#include <vector>

namespace horda {

// The debug log: lines are kept (tests and the console read them) and printed to
// stderr when verbose. Errors are always printed. A long session keeps only the newest
// lines: past kMaxLines the oldest half is dropped, so memory stays bounded.
class Log {
public:
    static constexpr size_t kMaxLines = 20000;

    void debug(const std::string& line);
    void error(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines since the previous call.
    std::vector<std::string> take_new();
    bool contains(const std::string& line) const;
    void set_verbose(bool v) { verbose_ = v; }
    bool verbose() const { return verbose_; }
    void set_quiet_errors(bool q) { quiet_errors_ = q; }

private:
    void keep(std::string line);

    std::vector<std::string> lines_;
    size_t read_ = 0;
    bool verbose_ = false;
    bool quiet_errors_ = false;
};

}  // namespace horda
