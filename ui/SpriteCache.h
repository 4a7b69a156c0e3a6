// SpriteCache.h — pictures drawn from code are made on first use and shared afterwards: a
// table of sprites by key, kept for the program's life. Safe from several threads; `make` runs
// outside the lock, so it may ask the same table for other sprites.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/Sprite.h"

namespace propbox {

template <class Key = std::string>
class SpriteCache {
public:
    // The sprite made under `key`, or nullptr when there is none yet.
    template <class K>
    engine::Sprite Find(const K& key) const {
        std::lock_guard<std::mutex> hold(lock_);
        auto it = sprites_.find(key);
        return it != sprites_.end() ? it->second : nullptr;
    }

    // The sprite under `key`, made by `make` the first time (a first one made wins a race).
    template <class Make>
    engine::Sprite Get(const Key& key, Make&& make) {
        if (engine::Sprite known = Find(key)) return known;
        engine::Sprite made = make();
        std::lock_guard<std::mutex> hold(lock_);
        return sprites_.emplace(key, std::move(made)).first->second;
    }

private:
    mutable std::mutex lock_;
    std::map<Key, engine::Sprite, std::less<>> sprites_;
};

// The same picture turning about another point (0–1 of its size).
inline engine::Sprite WithPivot(const engine::Sprite& sprite, engine::Vector2 pivot) {
    auto turned = std::make_shared<engine::SpriteData>(*sprite);
    turned->pivot = pivot;
    return turned;
}

}  // namespace propbox
