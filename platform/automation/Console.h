#pragma once
// The automation console: one command per line, `#` starts a comment; each command
// prints one line (`ok`, the value, or `error: ...`), always valid UTF-8 without control
// characters (bytes that are not UTF-8, from a damaged file for example, and NUL, tab,
// escape and the other control characters print as \xHH). Modules add their commands.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace horda {

class World;

struct ConsoleResult {
    bool ok = true;
    std::string text;  // printed as is; may hold several lines (the `log` command)
    static ConsoleResult success(std::string t = "ok") { return {true, std::move(t)}; }
    static ConsoleResult failure(const std::string& why) { return {false, "error: " + why}; }
};

class Console {
public:
    // The frame times `dt` takes, the longest `wait` and the most frames one `wait` or
    // `frames` may run (for `wait`, seconds over the frame time): a script cannot hang the
    // run on an absurd number.
    static constexpr float kMinFrameTime = 1e-4f;
    static constexpr float kMaxFrameTime = 1.0f;
    static constexpr float kMaxWaitSeconds = 3600.0f;
    static constexpr long kMaxWaitFrames = 1000000;

    using Args = std::vector<std::string>;
    using Handler = std::function<ConsoleResult(World&, const Args&)>;
    // Runs one unscaled frame of the given length (the app decides what a frame is).
    using FrameRunner = std::function<void(float)>;

    explicit Console(World& world, FrameRunner runner);
    // A command name maps to one handler; args exclude the command name.
    void add(const std::string& name, Handler handler);
    // Executes one line; an empty or comment line returns nullopt-like empty text with ok.
    ConsoleResult execute(const std::string& line);
    bool is_blank(const std::string& line) const;
    bool quit_requested() const { return quit_; }
    // The frame time used by `frames` (command `dt`).
    float frame_time() const { return dt_; }
    void run_frames(int n);

    // Every module's console commands are registered through these hooks.
    static void add_extension(std::function<void(Console&)> ext);

private:
    World& world_;
    FrameRunner runner_;
    std::map<std::string, Handler> handlers_;
    float dt_ = 1.0f / 30.0f;
    bool quit_ = false;
};

// `text` as printable UTF-8: well-formed sequences stay, every other byte, and every
// control character but the newline (C0, DEL, C1: each of its bytes) becomes \xHH
// (upper-case hex). Everything the console prints passes through it.
std::string escape_for_output(const std::string& text);

// Splits on spaces; double quotes group words ("a b"), backslash escapes inside quotes.
std::vector<std::string> split_command(const std::string& line);

}  // namespace horda
