// ConsentGate.h — no ad request leaves the app before the user has answered the consent question
// of this launch: the answer opens the gate, whatever it is (a declined consent still shows ads,
// without analytics). Without a question to ask (none configured, answered on an earlier launch,
// a consent error, or no consent manager at all) the gate is open.
#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace propbox {

struct ConsentGate {
    static bool Open(const engine::Engine& e);
    // Runs `request` now when the gate is open, else in the first frame it is (a routine on
    // `host`, so it ends with its host).
    static void WhenOpen(engine::Component& host, std::function<void()> request);
};

}  // namespace propbox
