/*
 * Holds an ad request back while the consent manager still reports a pending question: WhenOpen
 * tests the gate once on the spot, and a request that has to wait goes to a coroutine that waits
 * on the same test.
 */
#include "services/ConsentGate.h"

#include "services/GDPRManager.h"

namespace propbox {

bool ConsentGate::Open(const engine::Engine&) {
    const GDPRManager* consent = GDPRManager::instance.Get();
    return !consent || !consent->QuestionPending();
}

namespace {
engine::Routine AfterGate(const engine::Engine* e, std::function<void()> request) {
    engine::WaitUntil open([e] { return ConsentGate::Open(*e); });
    co_await open;
    if (request) request();
}
}  // namespace

void ConsentGate::WhenOpen(engine::Component& host, std::function<void()> request) {
    const engine::Engine& e = host.GetSceneObject().GetEngine();
    if (Open(e)) {
        if (request) request();
        return;
    }
    host.StartRoutine(AfterGate(&e, std::move(request)));
}

}  // namespace propbox
