#pragma once
#include <optional>
#include <string>
#include <vector>

namespace horda {

// File access behind an interface, so tests can make writes fail.
class Files {
public:
    virtual ~Files() = default;
    // A regular file (or a link to one) is at `path`.
    virtual bool exists(const std::string& path) const;
    // What stands at `path` in place of a regular file ("a directory", "a link to a
    // device", ...), or "" when it is a regular file or nothing at all.
    virtual std::string not_a_file(const std::string& path) const;
    virtual std::optional<std::vector<unsigned char>> read(const std::string& path) const;
    // The regular file at `path` (or behind a link) when it holds at most `max_bytes`;
    // otherwise nullopt with `error` saying why ("is larger than 1048576 bytes", "is a
    // pipe", "cannot be opened: ..."). Never blocks on a pipe and never reads more than
    // max_bytes + 1 bytes, whatever the file's size.
    std::optional<std::vector<unsigned char>> read_at_most(const std::string& path, size_t max_bytes,
                                                           std::string& error) const;
    // Writes the whole file durably: a temporary file beside it, flushed to disk, then
    // renamed over the target; a failure leaves the previous file intact. Never writes
    // through a link: a link at the target is replaced, one at the temporary file removed.
    // Something unlink cannot remove at the temporary file's name (a directory) is left
    // alone: the write then goes through a temporary name of this process's own.
    // Returns an empty string on success, else the reason.
    virtual std::string write_atomic(const std::string& path, const std::vector<unsigned char>& bytes);
    virtual bool remove(const std::string& path);
    bool make_dirs(const std::string& path);
};

std::optional<std::string> read_text_file(const std::string& path);

}  // namespace horda
