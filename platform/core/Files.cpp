/*
 * Reads, writes and examines files, reporting ordinary failures through return values instead of
 * exceptions. Reading comes in two forms: one takes the whole file whatever its size, the other
 * accepts only regular files up to a limit and says why it refused. Writing goes to a temporary
 * file beside the target, which is flushed and then renamed over it, so the old content stays
 * until the new is complete. The order of those steps is what gives that guarantee. No state is
 * kept between calls.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace horda {

bool Files::exists(const std::string& path) const {
    // The error code overload does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string Files::not_a_file(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    // Empty means no objection: a regular file, nothing there, or a path that could not be
    // examined. The status is that of the path itself, so a link is still seen as a link here.
    if (ec || !fs::exists(own) || fs::is_regular_file(own)) return {};
    auto kind = [](const fs::file_status& s) -> std::string {
        switch (s.type()) {
            case fs::file_type::regular: return "a file";
            case fs::file_type::directory: return "a directory";
            case fs::file_type::block:
            case fs::file_type::character: return "a device";
            case fs::file_type::fifo: return "a pipe";
            case fs::file_type::socket: return "a socket";
            case fs::file_type::not_found: return "nothing";
            default: return "something other than a file";
        }
    };
    if (!fs::is_symlink(own)) return kind(own);
    const fs::file_status target = fs::status(path, ec);
    if (fs::is_regular_file(target)) return {};
    if (ec.value() == ELOOP) return "a link loop";
    // A link whose target is missing reads "a link to nothing".
    return "a link to " + kind(target);
}

std::optional<std::vector<unsigned char>> Files::read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;  // a directory, say: the stream throws on its first read
    }
}

std::optional<std::vector<unsigned char>> Files::read_at_most(const std::string& path, size_t max_bytes,
                                                              std::string& error) const {
    // O_NONBLOCK: opening a pipe for reading must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the very one read
    // below even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = S_ISDIR(st.st_mode)    ? "is a directory"
                : S_ISFIFO(st.st_mode) ? "is a pipe"
                                       : "is not a regular file";
        return std::nullopt;
    }
    const std::string too_large = "is larger than " + std::to_string(max_bytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
        ::close(fd);
        error = too_large;
        return std::nullopt;
    }
    // One byte more than the reported size lets an unchanged file end the loop by a read of 0. A
    // file of 10 bytes gets a buffer of 11: the 10 arrive, then the end is seen without growing.
    std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
        // A full buffer means the file grew. It is enlarged by up to 65536 bytes but never past
        // one over the limit, which is enough to prove the file too large: with a limit of 100 and
        // 11 bytes read, it becomes 101.
        if (done == bytes.size() && done <= max_bytes) bytes.resize(std::min(max_bytes + 1, done + 65536));
    }
    ::close(fd);
    if (done > max_bytes) {  // it grew while it was read
        error = too_large;
        return std::nullopt;
    }
    // Cuts off the spare room, and also covers a file that shrank after its size was taken.
    bytes.resize(done);
    return bytes;
}

// Returns an empty string on success, otherwise the reason. On the failures reported here the
// target keeps its old content.
std::string Files::write_atomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::string tmp = path + ".tmp";
    // A fresh temporary file: whatever stands there (a stale one, a link) is removed, not
    // followed, so nothing is ever written through a link to a device or another file.
    auto create = [](const std::string& name) {
        ::unlink(name.c_str());
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    };
    int fd = create(tmp);
    if (fd < 0 && errno == EEXIST) {
        // Something unlink cannot remove (a directory) holds the usual name: it is not ours
        // to delete, and it must not block every save, so this process takes a name of its own.
        tmp = path + ".tmp." + std::to_string(::getpid());
        fd = create(tmp);
    }
    if (fd < 0) return std::string("cannot create ") + tmp + ": " + std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop continues from what was accepted.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The reason is built before the clean-up, since close and unlink may overwrite errno.
            std::string reason = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return reason;
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename; otherwise a crash could leave the final name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        std::string reason = std::string("cannot flush ") + tmp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return reason;
    }
    ::close(fd);
    // The rename replaces the target in one step, so a reader opens either the old file or the new
    // one. Both names share a directory, hence normally a file system, which rename requires.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string reason = std::string("cannot replace ") + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return reason;
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a directory that cannot be opened is not
    // reported as a failed save.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

bool Files::remove(const std::string& path) {
    std::error_code ec;
    // False covers both nothing to remove and a failed removal.
    return std::filesystem::remove(path, ec);
}

bool Files::make_dirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The error code decides, because create_directories itself returns false when the directories
    // already exist.
    return !ec;
}

std::optional<std::string> read_text_file(const std::string& path) {
    const auto bytes = Files().read(path);
    // An unreadable file gives no value, while an empty one gives an empty string.
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace horda
