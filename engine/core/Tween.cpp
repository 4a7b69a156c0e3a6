/*
 * Moves values along easing curves over time and calls back when they finish. TweenManager takes
 * tweens from a pool, keeps the running ones in active_ and steps them in Update: a tween waits
 * out its delay, is placed with Goto and is marked killed at its end. Compact later drops the
 * marked ones and recycles them. Handles configure a running tween, and a sequence takes tweens
 * out of active_ to drive them from its own position. Callbacks may kill, start or detach tweens
 * while Update walks active_, so updating_ and dirty_ put removal off until the walk is over.
 */
#include "engine/core/Tween.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Four parabolas of equal curvature, each shifted to its own centre and raised so that neighbours
// meet at 1. The first reaches 7.5625 * (1 / 2.75)^2 = 1 at t = 0.364; the second dips to 0.75 at
// t = 0.545 and is back at 1 at t = 0.727.
float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease e, float t) {
    // The ends are returned exactly, so a finished tween lands on its end value without the
    // rounding of pow and sin. Between them the Back and Elastic curves leave the range 0 to 1:
    // InBack at 0.5 gives about -0.088.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float pi = Mathf::Pi;
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic: {
            const float c4 = (2 * pi) / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            const float c4 = (2 * pi) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::InOutElastic: {
            const float c5 = (2 * pi) / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        }
        // The In form is the Out form turned around in time and value; InOutBounce joins the two
        // at half scale. At t = 0.25 it gives (1 - BounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about
        // 0.117.
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the listed cases, which then runs linearly.
    return t;
}

// ---- Tween ----------------------------------------------------------------------------------

void Tween::SetTargetAnchor(detail::Anchor* a) {
    // Retained before the old one is released: if both are the same anchor, the other order could
    // drop its last reference.
    detail::Retain(a);
    detail::Release(target_);
    target_ = a;
}

// Readies a tween for its next use from the pool. The anchor goes through SetTargetAnchor so that
// its reference is given back, and clearing the callbacks frees what they captured. serial_ and
// kind_ stay, since Recycle needs them across uses.
void Tween::ResetRuntime() {
    duration_ = 0; delay_ = 0; ease_ = Ease::OutQuad; loops_ = 1; loopType_ = LoopType::Restart;
    unscaled_ = false; id_.clear(); SetTargetAnchor(nullptr);
    onComplete_ = nullptr; onUpdate_ = nullptr; onKill_ = nullptr; hasOnUpdate_ = false;
    active_ = killed_ = paused_ = started_ = delayDone_ = completed_ = ownerChecked_ = false;
    delayElapsed_ = 0; position_ = 0; parent_ = nullptr;
    inPlace_ = nullptr;
}

void Tween::Goto(float position) {
    // With the target gone nothing is written and nobody is told, as the setter may refer to it.
    if (!TargetAlive()) return;
    // Startup waits for the first placement, so it runs after the delay and not when the tween is
    // created.
    if (!started_) { started_ = true; Startup(); }
    float t;
    int cycle;
    if (duration_ <= 0) {
        // Without a duration the tween jumps to the end of its last cycle; an endless one counts
        // as being in cycle 0.
        cycle = loops_ < 0 ? 0 : loops_ - 1;
        t = 1;
    } else {
        float full = FullDuration();
        if (position >= full) {
            cycle = loops_ - 1;
            t = 1;
        } else {
            // With a duration of 2 and position 5, still below the full length, this is cycle 2
            // and t = (5 - 4) / 2 = 0.5.
            cycle = int(std::floor(position / duration_));
            t = (position - float(cycle) * duration_) / duration_;
        }
    }
    // Odd cycles run backwards, so a Yoyo tween with an even number of loops ends at its start
    // value.
    if (loopType_ == LoopType::Yoyo && (cycle & 1)) t = 1 - t;
    Apply(Evaluate(ease_, t), t);
    if (onUpdate_) onUpdate_();
}

void PunchTween::Apply(float e, float) {
    if (!setter) return;
    float decay = 1 - e;
    float wave = std::sin(e * Mathf::Pi * float(std::max(1, vibrato)));
    if (wave < 0) wave *= Mathf::Clamp01(elasticity);
    setter(start + punch * (wave * decay));
}

// Callbacks placed on the timeline count as well, so the target check in Update covers them.
bool Sequence::CallsBack() const {
    if (Tween::CallsBack()) return true;
    for (const Item& i : items)
        if (i.callback) return true;
    return false;
}

// Forgets the children without recycling them; Recycle must have done that first. A cycle_ of -1
// means none has been played, which keeps the first Goto from rewinding.
void Sequence::ResetRuntime() {
    Tween::ResetRuntime();
    items.clear();
    end = 0;
    lastStart = 0;
    cycle_ = -1;
    seqPos_ = 0;
}

// Turns the position into a cycle and a time p within it, then places each child at p minus its
// start. With a duration of 3 in Yoyo, position 4 is cycle 1 with local = 1, played backwards at p
// = 2.
void Sequence::Goto(float position) {
    started_ = true;
    float d = duration_;
    int cycle = 0;
    float local = position;
    if (d > 0) {
        float full = FullDuration();
        if (position >= full) { cycle = loops_ - 1; local = d; }
        else { cycle = int(std::floor(position / d)); local = position - float(cycle) * d; }
    } else {
        local = 0;
    }
    if (cycle != cycle_) {
        if (cycle_ >= 0) {
            // A new loop: rewind every child in reverse order, then play forward again.
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                // In reverse order, the earliest of several children that move the same value
                // writes last and so restores its start.
                it->fired = false;
                if (it->tween) { it->tween->completed_ = false; it->tween->Goto(0); }
            }
        }
        cycle_ = cycle;
    }
    bool backwards = loopType_ == LoopType::Yoyo && (cycle & 1);
    float p = backwards ? d - local : local;
    seqPos_ = p;
    for (auto& item : items) {
        if (item.tween) {
            Tween& c = *item.tween;
            // A child whose turn has not come is left untouched, so its Startup runs only when it
            // begins. One that has started is still placed, clamped to 0, which brings it back to
            // its start when p runs backwards.
            if (p < item.at && !c.started_) continue;
            float cp = std::clamp(p - item.at, 0.0f, c.FullDuration());
            c.Goto(cp);
            // Children are not in active_, so Update never completes them; it is done here.
            // completed_ limits it to once until the next rewind.
            if (cp >= c.FullDuration() && !c.completed_) {
                c.completed_ = true;
                if (c.onComplete_) c.onComplete_();
            }
        } else if (!item.fired && p >= item.at) {
            item.fired = true;
            if (item.callback) item.callback();
        }
    }
    if (onUpdate_) onUpdate_();
}

// ---- Handles --------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease e) { if (IsActive()) t_->ease_ = e; return *this; }
// Setters do nothing on an inactive handle and still return it, so a chain of calls goes on. A
// negative delay counts as none.
TweenHandle& TweenHandle::SetDelay(float s) { if (IsActive()) t_->delay_ = std::max(0.0f, s); return *this; }
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (IsActive()) {
        // Any negative count means endless and is stored as -1; 0 becomes a single run.
        t_->loops_ = loops < 0 ? -1 : std::max(1, loops);
        t_->loopType_ = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool u) { if (IsActive()) t_->unscaled_ = u; return *this; }
TweenHandle& TweenHandle::SetId(std::string id) { if (IsActive()) t_->id_ = std::move(id); return *this; }
// The target decides how long the tween lives: Update drops the tween once it is gone, and Kill,
// Pause and Play find tweens by it.
TweenHandle& TweenHandle::SetTarget(const Object& target) {
    if (IsActive()) t_->SetTargetAnchor(target.AnchorOf());
    return *this;
}
// The base class does not know the value type, so each supported one is tried in turn. A Color
// tween is left as it is.
TweenHandle& TweenHandle::SetRelative(bool r) {
    if (IsActive()) {
        if (auto* f = dynamic_cast<Tweener<float>*>(t_)) f->relative = r;
        else if (auto* v3 = dynamic_cast<Tweener<Vector3>*>(t_)) v3->relative = r;
        else if (auto* v2 = dynamic_cast<Tweener<Vector2>*>(t_)) v2->relative = r;
    }
    return *this;
}
// Unlike SetRelative, this reaches Color tweens too.
TweenHandle& TweenHandle::From() {
    if (IsActive()) {
        if (auto* f = dynamic_cast<Tweener<float>*>(t_)) f->from = true;
        else if (auto* v3 = dynamic_cast<Tweener<Vector3>*>(t_)) v3->from = true;
        else if (auto* v2 = dynamic_cast<Tweener<Vector2>*>(t_)) v2->from = true;
        else if (auto* c = dynamic_cast<Tweener<Color>*>(t_)) c->from = true;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) { if (IsActive()) t_->onComplete_ = std::move(f); return *this; }
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
    if (IsActive()) {
        // Must change together with onUpdate_: the in-place step in Update looks only at this flag
        // and would skip the callback.
        t_->hasOnUpdate_ = bool(f);
        t_->onUpdate_ = std::move(f);
    }
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> f) { if (IsActive()) t_->onKill_ = std::move(f); return *this; }

void TweenHandle::Pause() { if (IsActive()) t_->paused_ = true; }
void TweenHandle::Play() { if (IsActive()) t_->paused_ = false; }

// The manager is reached through the engine that owns the tween; a tween knows none, so the
// handle asks the current engine.
TweenManager* CurrentTweenManager();

// With `complete` the whole outermost sequence is played to its end, not just the child the handle
// names.
void TweenHandle::Kill(bool complete) {
    if (!IsActive()) return;
    Tween* t = t_;
    while (t->parent_) t = t->parent_;   // killing a child kills the sequence it is part of
    if (auto* m = CurrentTweenManager()) m->KillOne(*t, complete);
}

// Makes the sequence the only driver of the tween: it leaves active_, or Update would step it a
// second time. An inactive tween, the sequence itself and a tween that already has a parent are
// refused, so adding one twice has no effect.
bool SequenceHandle::Adopt(TweenHandle& t) {
    Sequence* s = Seq();
    Tween* c = t.Get();
    if (!s || !c || c == s || c->parent_) return false;
    if (auto* m = CurrentTweenManager()) m->Detach(*c);
    c->parent_ = s;
    return true;
}

// The child's delay becomes part of its start time and is read only here, as is its length, so
// both must be set before. With end = 2, a delay of 0.5 and a length of 1, it starts at 2.5 and
// end becomes 3.5.
SequenceHandle& SequenceHandle::Append(TweenHandle t) {
    if (!Adopt(t)) return *this;
    Sequence* s = Seq();
    Tween* c = t.Get();
    float at = s->end + c->delay_;
    s->items.push_back({c, nullptr, at, false});
    s->lastStart = at;
    s->end = at + c->FullDuration();
    s->duration_ = std::max(s->duration_, s->end);
    return *this;
}
// Starts with the last appended child. lastStart stays, so several joins in a row share that
// start; end moves only if this child outlasts the others.
SequenceHandle& SequenceHandle::Join(TweenHandle t) {
    if (!Adopt(t)) return *this;
    Sequence* s = Seq();
    Tween* c = t.Get();
    float at = s->lastStart + c->delay_;
    s->items.push_back({c, nullptr, at, false});
    s->end = std::max(s->end, at + c->FullDuration());
    s->duration_ = std::max(s->duration_, at + c->FullDuration());
    return *this;
}
// `at` counts from the start of the sequence. lastStart stays, so a later Join still goes with the
// last appended child.
SequenceHandle& SequenceHandle::Insert(float at, TweenHandle t) {
    if (!Adopt(t)) return *this;
    Sequence* s = Seq();
    Tween* c = t.Get();
    at += c->delay_;
    s->items.push_back({c, nullptr, at, false});
    s->duration_ = std::max(s->duration_, at + c->FullDuration());
    s->end = std::max(s->end, at + c->FullDuration());
    return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = Seq()) {
        s->end += std::max(0.0f, seconds);
        s->duration_ = std::max(s->duration_, s->end);
    }
    return *this;
}
// Everything already placed moves back by the same amount, callbacks and lastStart included, so
// later Append and Join calls still line up.
SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* s = Seq()) {
        seconds = std::max(0.0f, seconds);
        for (auto& i : s->items) i.at += seconds;
        s->end += seconds;
        s->lastStart += seconds;
        s->duration_ += seconds;
    }
    return *this;
}
// Takes no time: a child appended next starts at the same moment.
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> f) {
    if (Sequence* s = Seq()) s->items.push_back({nullptr, std::move(f), s->end, false});
    return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> f) {
    if (Sequence* s = Seq()) {
        s->items.push_back({nullptr, std::move(f), at, false});
        // The duration grows so that the callback is reached, but end does not: with end = 1 and a
        // callback at 3, the next Append still starts at 1.
        s->duration_ = std::max(s->duration_, at);
    }
    return *this;
}

// ---- Manager --------------------------------------------------------------------------------

TweenManager::~TweenManager() {
    // Gives back the anchor references of all used slots, whether or not their tween is still
    // running; recycled ones already hold none.
    for (auto& block : blocks_)
        for (size_t i = 0; i < block->used; ++i) block->At(i).SetTargetAnchor(nullptr);
}

// The serial changes at each activation and again in Recycle, which tells one use of a pooled
// tween from the next. The owner check waits for Update, leaving the caller time to chain
// SetTarget.
TweenHandle TweenManager::Activate(Tween* t) {
    ++t->serial_;
    t->active_ = true;
    t->ownerChecked_ = false;
    active_.push_back(t);
    return TweenHandle(t);
}

// Sets no target; a caller that wants the punch to end with an object adds SetTarget.
TweenHandle TweenManager::Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                                Vector3 punch, float duration, int vibrato, float elasticity) {
    auto* p = Acquire<PunchTween>();
    p->getter = std::move(getter);
    p->setter = std::move(setter);
    p->punch = punch;
    p->vibrato = vibrato;
    p->elasticity = elasticity;
    p->duration_ = duration;
    return Activate(p);
}

// An empty tween whose completion is the call. `f` never runs inside this method, even with no
// delay, but in an Update; with a delay of 0.5 and steps of 0.2 it runs in the third. If the owner
// goes first, it does not run.
TweenHandle TweenManager::DelayedCall(const Object& owner, float delay, std::function<void()> f, bool ignoreTimeScale) {
    auto* e = Acquire<EmptyTween>();
    e->delay_ = std::max(0.0f, delay);
    e->unscaled_ = ignoreTimeScale;
    e->onComplete_ = std::move(f);
    e->ease_ = Ease::Linear;
    e->SetTargetAnchor(owner.AnchorOf());
    return Activate(e);
}

TweenHandle TweenManager::DetachedCall(float delay, std::function<void()> f) {
    auto* e = Acquire<EmptyTween>();
    e->delay_ = std::max(0.0f, delay);
    e->unscaled_ = true;
    e->onComplete_ = std::move(f);
    e->ease_ = Ease::Linear;
    // Activate clears ownerChecked_, so the flag has to be set after it.
    TweenHandle h = Activate(e);
    e->ownerChecked_ = true;   // deliberately nobody's
    return h;
}

SequenceHandle TweenManager::NewSequence(const Object& owner) {
    auto* s = Acquire<Sequence>();
    s->ease_ = Ease::Linear;
    s->SetTargetAnchor(owner.AnchorOf());
    // The sequence is running from here on and is filled through the handle while active.
    Activate(s);
    return SequenceHandle(s);
}

void TweenManager::Detach(Tween& t) {
    auto it = std::find(active_.begin(), active_.end(), &t);
    if (it != active_.end()) {
        // Update walks active_ by index, so erasing would shift a tween past it; the slot is
        // emptied and Compact closes the gap.
        if (updating_) { *it = nullptr; dirty_ = true; }
        else active_.erase(it);
    }
}

// Only marks the tween and runs its callbacks. It stays in active_ until Compact, so the loops
// that call this keep their place.
void TweenManager::KillTween(Tween& t, bool complete) {
    if (!t.active_ || t.killed_) return;
    if (complete && t.TargetAlive()) {
        // An endless tween has no last position, so the length of one cycle is used.
        t.Goto(t.FullDuration() == std::numeric_limits<float>::infinity() ? t.duration_ : t.FullDuration());
        t.completed_ = true;
        if (t.onComplete_) t.onComplete_();
    }
    t.killed_ = true;
    if (t.onKill_) t.onKill_();
    dirty_ = true;
}

void TweenManager::KillOne(Tween& t, bool complete) {
    KillTween(t, complete);
    if (!updating_ && dirty_) Compact();
}

void TweenManager::Update(float dt, float udt) {
    updating_ = true;
    // The count is taken up front: tweens started by a callback are appended and get their first
    // step in the next Update.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = active_[i];
        if (!t || t->killed_ || t->paused_) continue;
        // Neither onComplete_ nor onKill_ runs here, since they may use the object that is gone.
        if (!t->TargetAlive()) { t->killed_ = true; dirty_ = true; continue; }
        if (!t->ownerChecked_) {
            t->ownerChecked_ = true;
            PROPBOX_ASSERT(t->target_ || !t->CallsBack(),
                           "a tween with callbacks has no target: SetTarget(owner) so that they end with it");
        }
        float d = t->unscaled_ ? udt : dt;
        if (!t->delayDone_) {
            t->delayElapsed_ += d;
            if (t->delayElapsed_ < t->delay_) continue;
            // Time beyond the delay is passed on: with a delay of 0.5 reached at 0.6, the tween
            // begins at 0.1, so its timing does not depend on the frame rate.
            d = t->delayElapsed_ - t->delay_;
            t->delayDone_ = true;
        }
        t->position_ += d;
        // A started float written in place, one run, nobody to tell: stepped right here.
        if (t->inPlace_ && t->loops_ == 1 && !t->hasOnUpdate_ && t->position_ < t->duration_) {
            *t->inPlace_ = t->inPlaceFrom_ + t->inPlaceBy_ * Evaluate(t->ease_, t->position_ / t->duration_);
            // The final step does not come this way: it goes through Goto below, which lands on
            // the end value and leads to the callbacks.
            continue;
        }
        float full = t->FullDuration();
        if (t->position_ >= full) {
            t->position_ = full;
            t->Goto(full);
            if (t->killed_) continue;   // a callback killed it
            t->completed_ = true;
            // The target is tested again before each callback, as the one before may have
            // destroyed it.
            if (t->TargetAlive() && t->onComplete_) t->onComplete_();
            // Set before onKill_ runs, so a Kill made from inside it does nothing.
            t->killed_ = true;
            if (t->TargetAlive() && t->onKill_) t->onKill_();
            dirty_ = true;
        } else {
            t->Goto(t->position_);
        }
    }
    updating_ = false;
    if (dirty_) Compact();
}

// Real seconds until Update has work: 0 once any unpaused tween is past its delay, else the
// shortest delay left. A scaled delay is converted, so 1 second left at a time scale of 0.5 takes
// 2. At scale 0 scaled delays do not count, and with nothing waiting the result is kNoFrameNeeded.
double TweenManager::SecondsToNextStep(float timeScale) const {
    double soonest = Component::kNoFrameNeeded;
    for (const Tween* t : active_) {
        if (!t || t->killed_ || t->paused_) continue;
        if (t->delayDone_) return 0;
        const double left = std::max(0.0, double(t->delay_) - double(t->delayElapsed_));
        if (t->unscaled_) soonest = std::min(soonest, left);
        else if (timeScale > 0) soonest = std::min(soonest, left / double(timeScale));
    }
    return soonest;
}

void TweenManager::Recycle(Tween* t) {
    // Children go first, since ResetRuntime clears the list that leads to them; nested sequences
    // are handled by the recursion.
    if (auto* s = dynamic_cast<Sequence*>(t)) {
        for (auto& item : s->items)
            if (item.tween) Recycle(item.tween);
    }
    const void* kind = t->kind_;
    ++t->serial_;
    t->ResetRuntime();
    free_[kind].push_back(t);
}

// Closes the gaps in place and keeps the order of the rest: A, killed B, empty, C becomes A, C.
// Empty slots were left by Detach and their tweens now belong to a sequence, so they are not
// recycled. Must not run while Update walks the list.
void TweenManager::Compact() {
    dirty_ = false;
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Tween* t = active_[i];
        if (!t) continue;
        if (t->killed_) { Recycle(t); continue; }
        active_[w++] = t;
    }
    active_.resize(w);
}

// Walks by index because onComplete_ and onKill_ may start tweens, and growing active_ would
// invalidate iterators.
template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    int n = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Tween* t = active_[i];
        if (t && !t->killed_ && pred(*t)) { KillTween(*t, complete); ++n; }
    }
    if (!updating_ && dirty_) Compact();
    return n;
}

// Runs no callbacks, so iterators are fine here. The result counts matches, including those
// already in the wanted state.
template <class Pred>
int TweenManager::SetPausedWhere(Pred pred, bool paused) {
    int n = 0;
    for (Tween* t : active_)
        if (t && !t->killed_ && pred(*t)) { t->paused_ = paused; ++n; }
    return n;
}

// Compares anchors, and only of tweens in active_: a sequence is found by its own target, not by
// those of its children.
int TweenManager::Kill(const Object& target, bool complete) {
    auto* a = target.AnchorOf();
    return KillWhere([a](const Tween& t) { return t.target_ == a; }, complete);
}
int TweenManager::KillById(const std::string& id, bool complete) {
    return KillWhere([&id](const Tween& t) { return t.id_ == id; }, complete);
}
void TweenManager::KillAll(bool complete) {
    KillWhere([](const Tween&) { return true; }, complete);
}
int TweenManager::Pause(const Object& target) {
    auto* a = target.AnchorOf();
    return SetPausedWhere([a](const Tween& t) { return t.target_ == a; }, true);
}
int TweenManager::Play(const Object& target) {
    auto* a = target.AnchorOf();
    return SetPausedWhere([a](const Tween& t) { return t.target_ == a; }, false);
}
int TweenManager::PauseById(const std::string& id) {
    return SetPausedWhere([&id](const Tween& t) { return t.id_ == id; }, true);
}
int TweenManager::PlayById(const std::string& id) {
    return SetPausedWhere([&id](const Tween& t) { return t.id_ == id; }, false);
}
// Paused and still delayed tweens count; a sequence counts as one, whatever it holds.
int TweenManager::CountActive() const {
    int n = 0;
    for (Tween* t : active_) n += t && !t->killed_;
    return n;
}
bool TweenManager::IsTweening(const Object& target) const {
    for (Tween* t : active_)
        if (t && !t->killed_ && t->target_ == target.AnchorOf()) return true;
    return false;
}

}  // namespace engine
