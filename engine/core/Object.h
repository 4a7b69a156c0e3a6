// Object.h — base of scene objects and components, and Handle<T>, the engine's weak reference.
// A handle reads as empty once its target has been destroyed (the engine's null test); copying
// one never allocates. Everything runs on the main thread, so the counts are not atomic.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class Object;

namespace detail {
struct Anchor {
    Object* target;
    uint32_t refs;
};
inline void Retain(Anchor* a) { if (a) ++a->refs; }
inline void Release(Anchor* a) { if (a && --a->refs == 0) delete a; }
}  // namespace detail

class Object {
public:
    Object() : anchor_(new detail::Anchor{this, 1}) {}
    virtual ~Object() { anchor_->target = nullptr; detail::Release(anchor_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroy() was called; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroying_; }
    uint64_t InstanceId() const { return reinterpret_cast<uint64_t>(anchor_); }
    detail::Anchor* AnchorOf() const { return anchor_; }

private:
    friend class Engine;
    detail::Anchor* anchor_;
protected:
    bool destroying_ = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : a_(p ? p->AnchorOf() : nullptr) { detail::Retain(a_); }
    Handle(T& p) : a_(p.AnchorOf()) { detail::Retain(a_); }
    Handle(const Handle& o) : a_(o.a_) { detail::Retain(a_); }
    Handle(Handle&& o) noexcept : a_(std::exchange(o.a_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : Handle(o.Get()) {}
    ~Handle() { detail::Release(a_); }
    Handle& operator=(const Handle& o) {
        detail::Retain(o.a_);
        detail::Release(a_);
        a_ = o.a_;
        return *this;
    }
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) { detail::Release(a_); a_ = std::exchange(o.a_, nullptr); }
        return *this;
    }

    T* Get() const { return a_ && a_->target ? static_cast<T*>(a_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { detail::Release(a_); a_ = nullptr; }

private:
    detail::Anchor* a_ = nullptr;
};

}  // namespace engine
