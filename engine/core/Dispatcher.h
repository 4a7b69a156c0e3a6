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
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(action));
    }
    // Runs what was queued before the call; actions queued while running wait a frame.
    void Drain();
private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_, running_;
};

}  // namespace engine
