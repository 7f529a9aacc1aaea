#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class Behaviour;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, FixedUpdate, Seconds, Realtime, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0;               // Seconds: scaled time; Realtime: unscaled time
    long frame = 0;                 // the frame in which the wait began
    std::function<bool()> condition;  // Until / While
};

// A wait a routine can co_await: NextFrame(), WaitForSeconds(0.5f), WaitUntil([&]{...}) ...
struct WaitInstruction {
    RoutineWait wait;
};

WaitInstruction NextFrame();
WaitInstruction WaitForEndOfFrame();
WaitInstruction WaitForFixedUpdate();
// Scaled game time: frozen while the time scale is 0.
WaitInstruction WaitForSeconds(float seconds);
// Real time: runs on whatever the time scale.
WaitInstruction WaitForSecondsRealtime(float seconds);
// Checked once per frame, after Update.
WaitInstruction WaitUntil(std::function<bool()> condition);
WaitInstruction WaitWhile(std::function<bool()> condition);

struct RoutineEntry;
class RoutineHandle;

// A resumable routine (a C++20 coroutine). Created suspended; Behaviour::StartCoroutine runs it up to
// its first wait, and the engine resumes it once per frame phase while it waits. Awaiting another
// Routine runs that one at once up to its first wait, and the awaiting one resumes when it ends.
// Awaiting the RoutineHandle of a started routine waits (checked once a frame) until that one ends.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        bool* stopFlag = nullptr;  // set while run by an entry; a stopped routine is not resumed

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct WaitAwaiter {
            promise_type* p;
            RoutineWait w;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { p->wait = std::move(w); }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitInstruction wi);

        struct ChildAwaiter {
            promise_type* p;
            std::coroutine_handle<promise_type> c;
            bool await_ready();
            void await_suspend(std::coroutine_handle<>) {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r);
        WaitAwaiter await_transform(const RoutineHandle& started);

        // Anything with isDone() (a web request, a scene load) is awaited until it reports done.
        template <class T>
            requires requires(T& t) {
                { t->isDone() } -> std::convertible_to<bool>;
            }
        WaitAwaiter await_transform(T t) {
            return await_transform(WaitUntil([t] { return t->isDone(); }));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Advances the routine (or the routine it waits on) as far as the current phase allows.
    // Returns true when it has finished.
    static bool Step(Handle h, RoutineWait::Kind phase, bool* stopped);
    // Runs the routine up to its first wait. Returns true when it finished at once.
    static bool Begin(Handle h, bool* stopped);
    static void DestroyChain(Handle h);
    // The wait of the innermost routine of the chain: what the whole chain is waiting for.
    static const RoutineWait& LeafWait(Handle h);

private:
    void Destroy() {
        if (h_) DestroyChain(std::exchange(h_, {}));
    }
    Handle h_;
};

// A running routine, as StartCoroutine returns it; empty once the routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    bool IsRunning() const;
    bool isDone() const { return !IsRunning(); }
    const std::weak_ptr<RoutineEntry>& entry() const { return entry_; }

private:
    std::weak_ptr<RoutineEntry> entry_;
};

// The scheduler's record of one started routine.
struct RoutineEntry {
    std::string name;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    bool running = false;  // inside a resume right now
    bool stopped = false;
    bool finished = false;
    // A copy of the chain's leaf wait, so the scheduler can pass over a sleeping routine cheaply.
    RoutineWait::Kind waitKind = RoutineWait::Kind::None;
    double wakeAt = 0;  // Seconds: scaled time; Realtime: unscaled time
    long waitFrame = 0;
    bool counted = false;  // included in the engine's count of waiters of its phase
    ~RoutineEntry();
};
