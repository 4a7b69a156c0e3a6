#include "shell/LoadingControl.h"

#include "engine/world/WorldTweens.h"
#include "services/AppOpenAdManager.h"
#include "services/GDPRManager.h"
#include "services/RemoteConfigControl.h"
#include "services/SecondNetworkAdsManager.h"

namespace propbox {

void LoadingControl::Start() {
    // The app runs in portrait only; there is no orientation to set on a desktop window.
    LoadScene(1);
    time = 6;
    if (RemoteConfigControl* rc = RemoteConfigControl::Instance(); rc && rc->time_load_startapp >= 0)
        time = rc->time_load_startapp;
}

void LoadingControl::LoadScene(int id) { StartRoutine(LoadRoutine(id)); }

engine::Routine LoadingControl::LoadRoutine(int id) {
    co_await engine::WaitSeconds(0.25f);
    engine::Engine& e = GetSceneObject().GetEngine();
    async = e.LoadSceneAsync(id);
    if (!async) {
        engine::Log::Error("The scene with build index {0} cannot be loaded", id);
        co_return;
    }
    async->SetAllowSceneActivation(false);
    // A held-back load stops at 0.9 once everything but the activation is done. The wait is a
    // named object: g++ 12 may destroy a lambda temporary of a co_await expression twice.
    engine::AsyncOperation* op = async.get();
    engine::WaitUntil loaded([op] { return op->Progress() >= 0.9f; });
    co_await loaded;
    if (engine::Image* bar = fillAmount.Get()) engine::Tweens::FillAmount(*bar, kFillTarget, float(time));
    co_await engine::WaitSeconds(float(time));
    engine::Handle<LoadingControl> self(this);
    auto done = [self] {
        engine::Engine::Current().GetDispatcher().Enqueue([self] {
            if (LoadingControl* c = self.Get()) c->Complete();
        });
    };
    // A new user answers the consent question first; no ad is asked for before that.
    auto appOpen = [this, done] {
        if (AppOpenAdManager* ads = AppOpenAdManager::Instance()) {
            ads->ShowAdIfAvailable(engine::OwnedAction(*this, done));
        } else {
            engine::Log::Warning("No AppOpenAdManager exists; the main scene appears without an app-open ad");
            done();
        }
    };
    if (GDPRManager* consent = GDPRManager::instance.Get()) consent->AskThen(engine::OwnedAction(*this, appOpen));
    else appOpen();
}

void LoadingControl::Complete() {
    if (engine::Image* bar = fillAmount.Get()) {
        engine::Tweens::Kill(*bar);
        bar->fillAmount = 1;
    }
    if (async) async->SetAllowSceneActivation(true);
    if (AppOpenAdManager* ads = AppOpenAdManager::Instance()) ads->isStart = false;
    if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) banner->ShowBanner();
}

}  // namespace propbox
