#pragma once
// Routines: C++20 coroutines run by the engine on the main loop.
//
//   Routine Blink(Image* img) {
//       co_await WaitSeconds(0.5f);
//       img->gameObject->SetActive(false);
//       co_await WaitFrames(1);
//       co_await OtherRoutine();   // runs the other routine to its end first
//   }
//   StartCoroutine(Blink(img), "Blink");
//
// A routine belongs to the component that started it and dies with it (and when its object is hidden).
// A started routine runs at once up to its first wait.
#include <coroutine>
#include <functional>
#include <string>

struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a routine from inside another runs it to its end before the outer one goes on.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {h_}; }
    Awaiter operator co_await() && noexcept { return {h_}; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    Handle h_;
};

enum class WaitKind { None, Frames, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };

// The engine's record of one started routine.
struct RoutineTask {
    int id = 0;
    class Component* owner = nullptr;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost coroutine that is waiting
    WaitKind wait = WaitKind::None;
    long long frame = 0;   // Frames: resume at this frame count or later
    double until = 0;      // Seconds / RealSeconds: resume when the clock reaches this
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;
    bool running = false;
};

namespace RoutineWaits {
void Suspend(RoutineTask* task, std::coroutine_handle<> h, WaitKind kind, double amount, std::function<bool()> pred = {});
}

struct RoutineWait {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineWaits::Suspend(h.promise().task, h, kind, amount, predicate);
    }
    void await_resume() const noexcept {}
};

// Wait n frames (1: go on in the next frame's routine step).
inline RoutineWait WaitFrames(int n = 1) { return {WaitKind::Frames, double(n), {}}; }
// Wait seconds of game time (scaled by the time scale).
inline RoutineWait WaitSeconds(float s) { return {WaitKind::Seconds, double(s), {}}; }
// Wait seconds of unscaled time.
inline RoutineWait WaitSecondsRealtime(float s) { return {WaitKind::RealSeconds, double(s), {}}; }
// Wait until the end of this frame (after tweens, before destruction and drawing).
inline RoutineWait WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Wait for the next fixed-rate step.
inline RoutineWait WaitFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// Wait until the predicate holds (checked once a frame in the routine step).
inline RoutineWait WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }
