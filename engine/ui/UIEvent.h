// UIEvent.h — an ordered list of listeners that a control calls when something happens
// (a click, a new value). Listeners may add or remove listeners while it runs; a listener that
// throws is logged and the others still run.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener. An empty function is ignored (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn.reset();
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.fn.reset();
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }
    // Calls the listeners present when the call starts, in the order they were added;
    // listeners removed meanwhile are skipped.
    void Invoke(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Listener> fn = entries_[i].fn;
            if (!fn) continue;
            try {
                (*fn)(args...);
            } catch (const std::exception& e) {
                Log::Error("[Exception]{0}", e.what());
            } catch (...) {
                Log::Error("[Exception]{0}", "unknown failure");
            }
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
