// Tween.h — the tween engine: a value through a getter and setter or written in place, sequences,
// delayed calls. A tween is a timed action: start(target) captures the start value, update(t)
// applies the eased value, done fires the completion. Tweens update after the routines of each
// frame, on scaled time unless SetUnscaled; a tween whose target is destroyed ends silently.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce
};
float Evaluate(Ease ease, float t);   // t in [0, 1]; 0 → 0 and 1 → 1 for every ease

enum class LoopType { Restart, Yoyo };

class TweenManager;
class Sequence;

class Tween {
public:
    virtual ~Tween() = default;
    float Duration() const { return duration_; }
    // Duration of all loops; infinite for endless loops.
    float FullDuration() const {
        return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * float(loops_);
    }
    bool IsPlaying() const { return active_ && !paused_; }

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class TweenHandle;
    friend class SequenceHandle;
    virtual void Startup() {}
    virtual void Apply(float eased, float linear) = 0;
    // Places the tween at `position` seconds of its whole run (loops included).
    virtual void Goto(float position);
    virtual void ResetRuntime();
    bool TargetAlive() const { return !target_ || target_->target; }
    // Callbacks are kept by the tween engine, which outlives every scene: a tween that calls
    // back must be targeted at the object whose callbacks they are.
    virtual bool CallsBack() const { return onComplete_ || onUpdate_ || onKill_; }
    void SetTargetAnchor(detail::Anchor* a);

    // What a frame's step reads comes first, so that a tween's step touches one cache line.
    uint32_t serial_ = 0;
    bool active_ = false, killed_ = false, paused_ = false, started_ = false;
    bool delayDone_ = false, completed_ = false, unscaled_ = false, hasOnUpdate_ = false;
    bool ownerChecked_ = false;   // a tween that calls back has been checked for an owner
    float delayElapsed_ = 0, position_ = 0;
    float duration_ = 0, delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    detail::Anchor* target_ = nullptr;
    // A float written in place, once started: the manager steps it itself, with no call
    // through the type (most tweens of a frame are of this kind).
    float* inPlace_ = nullptr;
    float inPlaceFrom_ = 0, inPlaceBy_ = 0;

    std::string id_;
    std::function<void()> onComplete_, onUpdate_, onKill_;
    Sequence* parent_ = nullptr;
    const void* kind_ = nullptr;   // pool key of the concrete type
};

// Interpolates T from the value read at start-up to `end`, written to `target` in place, or
// else read through `getter` and written through `setter`.
template <class T>
class Tweener final : public Tween {
public:
    T* target = nullptr;
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T start{}, end{};
    bool relative = false, from = false;
protected:
    void Startup() override {
        T now = target ? *target : (getter ? getter() : T{});
        if constexpr (std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
            if (from) { start = end; end = now; } else { start = now; }
        } else if (from) {
            start = relative ? now + end : end;
            end = now;
        } else {
            start = now;
            if (relative) end = now + end;
        }
        if constexpr (std::is_same_v<T, float>) {
            if (target) {
                inPlace_ = target;
                inPlaceFrom_ = start;
                inPlaceBy_ = end - start;
            }
        }
    }
    void Apply(float e, float) override {
        if (target) *target = Interpolate(start, end, e);
        else if (setter) setter(Interpolate(start, end, e));
    }
    void ResetRuntime() override {
        Tween::ResetRuntime();
        target = nullptr;
        getter = nullptr;
        setter = nullptr;
        relative = false;
        from = false;
    }
private:
    static T Interpolate(const T& a, const T& b, float t) {
        if (t == 1.0f) return b;   // land exactly on the end value
        if constexpr (std::is_same_v<T, Quaternion>) {
            return Quaternion::Slerp(a, b, t);
        } else if constexpr (std::is_same_v<T, Color>) {
            return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        } else {
            return a + (b - a) * t;
        }
    }
};

// Shakes a vector around its start value and comes back to it exactly at the end.
class PunchTween final : public Tween {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 punch{}, start{};
    int vibrato = 10;
    float elasticity = 1;
protected:
    void Startup() override { start = getter ? getter() : Vector3{}; }
    void Apply(float e, float) override;
};

// Does nothing over its duration; used for delayed calls and intervals.
class EmptyTween final : public Tween {
protected:
    void Apply(float, float) override {}
};

class Sequence final : public Tween {
public:
    struct Item { Tween* tween = nullptr; std::function<void()> callback; float at = 0; bool fired = false; };
    std::vector<Item> items;
    float end = 0;         // where the next Append goes
    float lastStart = 0;   // start of the last appended item, for Join
protected:
    void Goto(float position) override;
    void Apply(float, float) override {}
    void ResetRuntime() override;
    bool CallsBack() const override;
private:
    friend class TweenManager;
    int cycle_ = -1;
    float seqPos_ = 0;
};

// A reference to a tween that reads as inactive once it has ended, even if recycled.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween* t) : t_(t), serial_(t ? t->serial_ : 0) {}
    bool IsActive() const { return t_ && t_->serial_ == serial_ && t_->active_ && !t_->killed_; }
    explicit operator bool() const { return IsActive(); }

    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);   // -1: endless
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetTarget(const Object& target);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& From();   // runs from `end` to the current value
    TweenHandle& OnComplete(std::function<void()> f);
    TweenHandle& OnUpdate(std::function<void()> f);
    TweenHandle& OnKill(std::function<void()> f);
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    bool IsPlaying() const { return IsActive() && t_->IsPlaying(); }
    float Elapsed() const { return IsActive() ? t_->position_ : 0; }
    float Duration() const { return IsActive() ? t_->duration_ : 0; }
    Tween* Get() const { return IsActive() ? t_ : nullptr; }

protected:
    Tween* t_ = nullptr;
    uint32_t serial_ = 0;
};

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence* s) : TweenHandle(s) {}
    SequenceHandle& Append(TweenHandle t);
    SequenceHandle& Join(TweenHandle t);
    SequenceHandle& Insert(float at, TweenHandle t);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> f);
    SequenceHandle& InsertCallback(float at, std::function<void()> f);
private:
    Sequence* Seq() const { return IsActive() ? static_cast<Sequence*>(t_) : nullptr; }
    bool Adopt(TweenHandle& t);
};

class TweenManager {
public:
    ~TweenManager();
    void Update(float deltaTime, float unscaledDeltaTime);

    // `*target` from its value at the start to `end`; the target must outlive the tween (give
    // the tween the owning object as its target, so that the owner's end ends it).
    template <class T>
    TweenHandle To(T* target, T end, float duration) {
        auto* tw = Acquire<Tweener<T>>();
        tw->target = target;
        tw->end = end;
        tw->duration_ = duration;
        return Activate(tw);
    }
    template <class T>
    TweenHandle To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
        auto* tw = Acquire<Tweener<T>>();
        tw->getter = std::move(getter);
        tw->setter = std::move(setter);
        tw->end = end;
        tw->duration_ = duration;
        return Activate(tw);
    }
    TweenHandle Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                      Vector3 punch, float duration, int vibrato, float elasticity);
    // Calls `f` after `delay` seconds, on unscaled time unless told otherwise, while `owner`
    // lives: the call is the owner's and ends unrun with it.
    TweenHandle DelayedCall(const Object& owner, float delay, std::function<void()> f, bool ignoreTimeScale = true);
    // A call that belongs to no object, for a device switch that must happen even when its asker
    // is gone (a torch going off). It must capture nothing that lives in a scene.
    TweenHandle DetachedCall(float delay, std::function<void()> f);
    // A sequence bound to `owner`: its callbacks never run once the owner is gone.
    SequenceHandle NewSequence(const Object& owner);

    int Kill(const Object& target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    void KillAll(bool complete = false);
    int Pause(const Object& target);
    int Play(const Object& target);
    int PauseById(const std::string& id);
    int PlayById(const std::string& id);
    int CountActive() const;
    bool IsTweening(const Object& target) const;
    // Unscaled seconds until a tween next changes something: 0 while one plays, the time left
    // of the earliest delay (a delayed call) otherwise, Component::kNoFrameNeeded for none.
    double SecondsToNextStep(float timeScale) const;

    void KillTween(Tween& t, bool complete);   // marks it; removal follows
    void KillOne(Tween& t, bool complete);
    void Detach(Tween& t);   // hands a tween over to a sequence

private:
    // Tweens live in blocks of one type, side by side, and are reused once ended.
    struct BlockBase {
        virtual ~BlockBase() = default;
        virtual Tween& At(size_t i) = 0;
        size_t used = 0;
    };
    template <class T> struct Block final : BlockBase {
        static constexpr size_t kSize = 128;
        T items[kSize];
        Tween& At(size_t i) override { return items[i]; }
    };
    template <class T> T* Acquire() {
        static const char key = 0;
        auto& free = free_[&key];
        T* t;
        if (!free.empty()) {
            t = static_cast<T*>(free.back());
            free.pop_back();
        } else {
            // The free list is made with the first block of a type, so the first recycle of a
            // tween that lived for a while does not allocate in a steady frame.
            if (free.capacity() == 0) free.reserve(Block<T>::kSize);
            BlockBase*& current = openBlock_[&key];
            if (!current || current->used == Block<T>::kSize) {
                blocks_.push_back(std::make_unique<Block<T>>());
                current = blocks_.back().get();
            }
            t = &static_cast<Block<T>*>(current)->items[current->used++];
        }
        t->kind_ = &key;
        return t;
    }
    template <class Pred> int KillWhere(Pred pred, bool complete);
    template <class Pred> int SetPausedWhere(Pred pred, bool paused);
    TweenHandle Activate(Tween* t);
    void Recycle(Tween* t);
    void Compact();

    std::vector<std::unique_ptr<BlockBase>> blocks_;
    std::unordered_map<const void*, BlockBase*> openBlock_;
    std::unordered_map<const void*, std::vector<Tween*>> free_;
    // Room for a busy scene's tweens from the start: the first burst of effects does not grow it.
    std::vector<Tween*> active_ = [] {
        std::vector<Tween*> v;
        v.reserve(512);
        return v;
    }();
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
