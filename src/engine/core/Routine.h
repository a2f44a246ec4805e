#pragma once
// Timed routines on C++20 coroutines.
//
//   engine::Routine FadeOutCo() {
//       cover.setAlpha(cover.alpha() - 0.03f);
//       co_await engine::wait(0.01f);
//       ...
//   }
//   startRoutine(FadeOutCo());
//
// Starting a routine runs it at once, inside the caller, up to its first wait. A wait of N seconds
// started at game time T ends in the routine phase of the first later frame whose time is at least
// T + N (1 microsecond tolerance): a wait shorter than a frame, or of 0, ends in the next frame. A
// routine belongs to a component and ends (its frame is destroyed, no code after the wait runs) when
// that component's object is destroyed or deactivated, or when it is stopped through its handle.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Coroutine frames come from free lists by size: routines are started by the dozen every frame of a
// round and their frames are of a few sizes, which malloc and free handled at several times the cost.
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;

class Routine {
  public:
    struct promise_type {
        static void* operator new(std::size_t size) { return allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { freeRoutineFrame(frame, size); }
        double waitSeconds = 0;       // set by the awaited wait
        std::function<bool()> until;  // set by waitUntil
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine frame over to the scheduler.
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().until = nullptr;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().waitSeconds = 0;
        h.promise().until = std::move(pred);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (see above). Negative counts as 0.
inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds < 0 ? 0 : seconds};
}
inline WaitSeconds nextFrame() {
    return WaitSeconds{0};
}
// Checks `pred` in the routine phase of each later frame and resumes in the first where it holds.
inline WaitUntil waitUntil(std::function<bool()> pred) {
    return WaitUntil{std::move(pred)};
}

// Identifies a running routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
