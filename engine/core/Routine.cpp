/*
 * Runs coroutines for components, each tracked by a shared control block that holds its wait, its
 * waiters and its done, running and stopped flags. Start runs a routine to its first wait, where
 * an awaiter records in the block what it waits for. The phase methods then scan the list and
 * resume the routines whose wait is due. Finish destroys the coroutine and resumes whoever waited
 * for it, and finished entries stay listed until Compact drops them in bulk.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to learn its type. Nothing escapes, so the coroutine
        // reaches its final suspend and Resume finishes it like a normal end, waiters included.
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Exception]{0}", e.what());
    } catch (...) {
        Log::Error("[Exception]{0}", "unknown failure in a routine");
    }
}

namespace detail {
RoutineScheduler& SchedulerOf(RoutineControl& c) { return c.host->GetSceneObject().GetEngine().Routines(); }
void SetWait(RoutineControl& c, WaitKind kind, double until) {
    c.wait = kind;
    c.until = until;
    // The frame phase wants a later frameCount than this, so a wait set in frame 10 resumes in
    // frame 11 at the earliest.
    c.frame = Engine::Current().GetTime().frameCount;
}
double NowScaled() { return Engine::Current().GetTime().time; }
double NowReal() { return Engine::Current().GetTime().unscaledTime; }
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& c : routines_) {
        // Destroyed directly rather than through Finish, so no waiter is resumed during teardown.
        if (!c->done && c->coro) { c->coro.destroy(); c->coro = {}; }
        c->done = true;
        detail::Release(c->hostAnchor);
        c->hostAnchor = nullptr;
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine r) {
    if (!r.Valid()) return {};
    if (!host.GetSceneObject().ActiveInHierarchy() || host.IsDestroying()) {
        Log::Warning("Routine couldn't be started because the object '{0}' is inactive", host.Name());
        return {};
    }
    auto c = std::make_shared<RoutineControl>();
    c->self = c;
    c->coro = r.Release();
    c->coro.promise().control = c.get();
    c->host = &host;
    c->hostAnchor = host.AnchorOf();
    // The anchor is held so that Finish can tell whether the host still exists.
    detail::Retain(c->hostAnchor);
    ++host.routineCount_;
    // Listed before it first runs, because a routine that ends at once is already counted in
    // finished_.
    routines_.push_back(c);
    Resume(*c);
    return RoutineHandle(c);
}

std::shared_ptr<RoutineControl> RoutineScheduler::StartChild(RoutineControl& parent, Routine r) {
    RoutineHandle h = Start(*parent.host, std::move(r));
    return h.Control();
}

void RoutineScheduler::Resume(RoutineControl& c) {
    if (c.done || c.running) return;
    c.running = true;
    // The old wait is cleared before resuming, since the next co_await writes a new one during
    // resume().
    c.wait = WaitKind::None;
    c.predicate = nullptr;
    c.child.reset();
    c.coro.resume();
    c.running = false;
    // A stop requested from inside only set the flag; the coroutine is suspended now and can be
    // destroyed.
    if (c.coro.done() || c.stopped) Finish(c);
}

void RoutineScheduler::Finish(RoutineControl& c) {
    if (c.done) return;
    c.done = true;
    if (c.coro) { c.coro.destroy(); c.coro = {}; }
    c.predicate = nullptr;
    // This only drops the reference: a child outlives a stopped parent and runs on.
    c.child.reset();
    if (c.hostAnchor && c.hostAnchor->target) --c.host->routineCount_;
    detail::Release(c.hostAnchor);
    c.hostAnchor = nullptr;
    ++finished_;
    // Whoever waited for this routine continues now, from here rather than from inside it.
    std::vector<std::weak_ptr<RoutineControl>> waiters;
    waiters.swap(c.waiters);
    for (auto& weak : waiters)
        if (auto w = weak.lock(); w && !w->done && w->wait == WaitKind::Child) Resume(*w);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto c = h.Control();
    if (!c || c->done) return;
    c->stopped = true;
    if (!c->running) Finish(*c);   // a routine stopping itself ends when it next suspends
}

void RoutineScheduler::StopAllOf(Component& host) {
    // Indexed against the live size because Finish can resume waiters that start routines and grow
    // the list.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineControl& c = *routines_[i];
        if (c.done || c.host != &host) continue;
        c.stopped = true;
        if (!c.running) Finish(c);
    }
}

double RoutineScheduler::SecondsToNextResume() const {
    const TimeState& t = engine_.GetTime();
    double soonest = Component::kNoFrameNeeded;
    for (const auto& c : routines_) {
        if (c->done || c->stopped) continue;
        switch (c->wait) {
            case WaitKind::Seconds:
                // Scaled time left becomes real time: until 12, time 10 and scale 0.5 give 4
                // seconds. At scale 0 the wait cannot end, so it is left out.
                if (t.timeScale > 0) soonest = std::min(soonest, std::max(0.0, (c->until - t.time) / double(t.timeScale)));
                break;
            case WaitKind::RealSeconds: soonest = std::min(soonest, std::max(0.0, c->until - t.unscaledTime)); break;
            case WaitKind::Child: break;   // the child's own wait counts
            default: return 0;
        }
    }
    return soonest;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
    // The size is fixed up front, so routines started during the pass are not visited in it.
    // Compact runs after the loop to keep the indices valid.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineControl& c = *routines_[i];
        if (c.done || c.running || c.stopped) continue;
        if (pred(c)) Resume(c);
    }
    Compact();
}

void RoutineScheduler::ResumeFramePhase() {
    const TimeState& t = engine_.GetTime();
    ResumeWhere([&](RoutineControl& c) {
        switch (c.wait) {
            case WaitKind::Frame: return t.frameCount > c.frame;
            case WaitKind::Seconds: return t.frameCount > c.frame && t.time + 1e-9 >= c.until;
            case WaitKind::RealSeconds: return t.frameCount > c.frame && t.unscaledTime + 1e-9 >= c.until;
            case WaitKind::Until: {
                if (t.frameCount <= c.frame) return false;
                bool ok = false;
                try {
                    // An empty predicate counts as true.
                    ok = !c.predicate || c.predicate();
                } catch (const std::exception& e) {
                    Log::Error("[Exception]{0}", e.what());
                    c.stopped = true;
                    // A predicate that throws a std::exception ends its routine here; returning
                    // false keeps ResumeWhere from resuming it.
                    Finish(c);
                    return false;
                }
                return ok;
            }
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    ResumeWhere([](RoutineControl& c) { return c.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumePhysicsPhase() {
    ResumeWhere([](RoutineControl& c) { return c.wait == WaitKind::PhysicsStep; });
}

void RoutineScheduler::Compact() {
    // Waits for at least 32 finished entries making up a quarter of the list: with 200 listed, 40
    // finished stay and 50 are removed.
    if (finished_ < 32 || finished_ * 4 < routines_.size()) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& c) { return c->done; }),
                    routines_.end());
    finished_ = 0;
}

bool Routine::Awaiter::await_suspend(Routine::CoHandle h) {
    RoutineControl& parent = *h.promise().control;
    started = detail::SchedulerOf(parent).StartChild(parent, std::move(child));
    // An empty result means the child could not start, for example on an inactive host; the parent
    // then carries on too.
    if (!started || started->done) return false;   // finished at once: carry on without a wait
    parent.wait = WaitKind::Child;
    parent.child = started;
    started->waiters.push_back(parent.self);
    return true;
}

// await_ready has already let empty and finished targets through, so target is still unfinished
// here.
void RoutineHandle::Awaiter::await_suspend(Routine::CoHandle h) {
    RoutineControl& parent = *h.promise().control;
    parent.wait = WaitKind::Child;
    parent.child = target;
    target->waiters.push_back(parent.self);
}

}  // namespace engine
