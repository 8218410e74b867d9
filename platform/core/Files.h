#pragma once
#include <optional>
#include <string>
#include <vector>

namespace horda {

// File access behind an interface, so tests can make writes fail.
class Files {
public:
    virtual ~Files() = default;
    virtual bool exists(const std::string& path) const;
    virtual std::optional<std::vector<unsigned char>> read(const std::string& path) const;
    // Writes the whole file durably: a temporary file beside it, flushed to disk, then
    // renamed over the target; a failure leaves the previous file intact.
    // Returns an empty string on success, else the reason.
    virtual std::string write_atomic(const std::string& path, const std::vector<unsigned char>& bytes);
    virtual bool remove(const std::string& path);
    bool make_dirs(const std::string& path);
};

std::optional<std::string> read_text_file(const std::string& path);

}  // namespace horda
