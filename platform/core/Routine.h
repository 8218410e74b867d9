#pragma once
// Timed routines as C++20 coroutines. A routine is owned by the component that
// started it; the World resumes it at one point of the frame (after the per-frame
// steps) and ends it when its object is deactivated or destroyed.
//
//   Routine LogicaArma::Cadencia() {
//       co_await wait_seconds(0.1f);   // game time: frozen at time scale 0
//       co_await next_frame();
//       co_await wait_until([this] { return listo; });
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace horda {

enum class WaitKind { None, NextFrame, Seconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double due_time = 0;  // game time, for Seconds
    long long frame = 0;  // frame the wait started, for NextFrame
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The first step runs inside the call that creates the routine.
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. They read the current frame and game time from the running World.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter next_frame() { return {}; }
inline SecondsAwaiter wait_seconds(float s) { return {s}; }
inline UntilAwaiter wait_until(std::function<bool()> p) { return {std::move(p)}; }

}  // namespace horda
