// Dispatcher.h — brings work back to the main thread: an action queued from any thread runs
// at the start of the next frame, in the order queued.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    void Enqueue(std::function<void()> action) {
        void (*wake)() = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(action));
            wake = wake_;
        }
        if (wake) wake();
    }
    // Runs what was queued before the call; actions queued while running wait a frame.
    void Drain();
    bool Pending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return !queue_.empty();
    }
    // Called, on the queuing thread, after each Enqueue: a loop waiting for input wakes for the
    // work (it must be safe to call from any thread). nullptr: none.
    void SetWakeHook(void (*wake)()) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_ = wake;
    }
private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_, running_;
    void (*wake_)() = nullptr;
};

}  // namespace engine
