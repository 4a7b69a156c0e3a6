// Routine.h — step routines as C++20 coroutines, hosted on a component.
//   Routine Blink(...) { co_await WaitSeconds(0.5f); ... }   host.StartRoutine(Blink(...));
// A routine runs at once until its first wait; the scheduler resumes it in the phase of the
// frame its wait belongs to (see Engine.h). Waits: NextFrame, WaitSeconds (scaled time),
// WaitRealSeconds, WaitUntil(predicate, tested once a frame), WaitEndOfFrame, WaitPhysicsStep,
// and another routine (co_await a Routine or a RoutineHandle).
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Engine;
struct RoutineControl;

class Routine {
public:
    struct promise_type {
        // Set by RoutineScheduler::Start before the first resume; the awaiters record their waits
        // through it.
        RoutineControl* control = nullptr;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Nothing of the body runs until Start resumes it, so an unstarted Routine can be moved or
        // dropped.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Holds the finished frame so that Resume can ask done() and Finish can destroy it;
        // without this stop the frame would free itself and leave the handle dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoHandle h) : h_(h) {}
    // A Routine owns its frame; emptying the source keeps the frame from being destroyed twice.
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { if (h_) h_.destroy(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { if (h_) h_.destroy(); }
    // Passes the duty to destroy the frame to the caller; the scheduler meets it in Finish or in
    // its destructor.
    CoHandle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return bool(h_); }

    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    CoHandle h_;
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, EndOfFrame, PhysicsStep, Child };

struct RoutineControl {
    Routine::CoHandle coro;
    // Finish uses this raw pointer only while hostAnchor still has a target.
    Component* host = nullptr;
    detail::Anchor* hostAnchor = nullptr;
    WaitKind wait = WaitKind::None;
    // Scaled or unscaled time, depending on the kind of wait: WaitSeconds(0.5f) at time 10 stores
    // 10.5.
    double until = 0;
    // Frame in which the wait began. The frame phase resumes only when frameCount is greater, so
    // even WaitSeconds(0) lasts until a later frame.
    long long frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineControl> child;
    // Weak, because a waiter holds its child strongly through child; strong links both ways would
    // keep the two records alive for good.
    std::vector<std::weak_ptr<RoutineControl>> waiters;
    std::weak_ptr<RoutineControl> self;
    // running is set while the body executes, stopped asks for an end at the next suspension, and
    // done rules out any further resume.
    bool done = false, running = false, stopped = false;
};

// Refers to a started routine; empty and not running once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineControl> c) : c_(c) {}
    bool IsRunning() const { auto c = c_.lock(); return c && !c->done; }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineControl> Control() const { return c_.lock(); }
    void Reset() { c_.reset(); }
    struct Awaiter;
    Awaiter operator co_await() const;
private:
    std::weak_ptr<RoutineControl> c_;
};

// The scheduler of one engine: starts, resumes and stops routines.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& e) : engine_(e) {}
    ~RoutineScheduler();
    RoutineHandle Start(Component& host, Routine r);
    void Stop(const RoutineHandle& h);
    void StopAllOf(Component& host);
    void ResumeFramePhase();
    void ResumeEndOfFramePhase();
    void ResumePhysicsPhase();
    size_t Count() const { return routines_.size(); }
    // Unscaled seconds until a routine next resumes: 0 when one waits for a frame, a condition,
    // the end of a frame or a physics step; the earliest of the timed waits otherwise;
    // Component::kNoFrameNeeded when none waits.
    double SecondsToNextResume() const;
    // Used by awaiters.
    std::shared_ptr<RoutineControl> StartChild(RoutineControl& parent, Routine r);
    Engine& GetEngine() { return engine_; }
private:
    void Resume(RoutineControl& c);
    void Finish(RoutineControl& c);
    void Compact();
    template <class Pred> void ResumeWhere(Pred pred);
    Engine& engine_;
    std::vector<std::shared_ptr<RoutineControl>> routines_;
    size_t finished_ = 0;
};

namespace detail {
RoutineScheduler& SchedulerOf(RoutineControl& c);
void SetWait(RoutineControl& c, WaitKind kind, double until = 0);
double NowScaled();
double NowReal();
}  // namespace detail

struct WaitAwaiterBase {
    // Suspends even if the condition already holds, so a WaitUntil whose predicate is true still
    // waits for a later frame.
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::CoHandle h) const { detail::SetWait(*h.promise().control, WaitKind::Frame); }
};
struct WaitSeconds : WaitAwaiterBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::CoHandle h) const {
        detail::SetWait(*h.promise().control, WaitKind::Seconds, detail::NowScaled() + seconds);
    }
};
struct WaitRealSeconds : WaitAwaiterBase {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::CoHandle h) const {
        detail::SetWait(*h.promise().control, WaitKind::RealSeconds, detail::NowReal() + seconds);
    }
};
struct WaitUntil : WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::CoHandle h) {
        // Moved into the record, because the frame phase tests it there; Resume clears it again.
        h.promise().control->predicate = std::move(predicate);
        detail::SetWait(*h.promise().control, WaitKind::Until);
    }
};
struct WaitEndOfFrame : WaitAwaiterBase {
    void await_suspend(Routine::CoHandle h) const { detail::SetWait(*h.promise().control, WaitKind::EndOfFrame); }
};
struct WaitPhysicsStep : WaitAwaiterBase {
    void await_suspend(Routine::CoHandle h) const { detail::SetWait(*h.promise().control, WaitKind::PhysicsStep); }
};

struct Routine::Awaiter {
    Routine child;
    std::shared_ptr<RoutineControl> started;
    // An empty Routine counts as finished, so nothing is started.
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};
// Takes an rvalue only, since ownership of the child's frame moves into the awaiter and from there
// to the scheduler.
inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

struct RoutineHandle::Awaiter {
    std::shared_ptr<RoutineControl> target;
    bool await_ready() const noexcept { return !target || target->done; }
    void await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};
// Several routines can await one handle; each is added to the target's waiters. An expired handle
// gives a null target and no wait.
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{c_.lock()}; }

}  // namespace engine
