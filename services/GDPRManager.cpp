#include "services/GDPRManager.h"

#include "services/AnalyticsManager.h"
#include "services/KeepFirstCopy.h"

namespace propbox {

void GDPRManager::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
}

void GDPRManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void GDPRManager::Start() {
    if (instance.Get() != this) return;
    if (!provider) {
        engine::Log::Error("GDPRManager has no consent service; no consent form is shown");
        return;
    }
    engine::Handle<GDPRManager> self(this);
    provider->RequestInfoUpdate(false, [self](const std::string& error) {
        GDPRManager* m = self.Get();
        if (!m) return;
        if (!error.empty()) {
            engine::Log::Error("Consent information could not be updated: {0}", error);
            return;
        }
        if (m->provider->IsFormAvailable()) m->LoadForm();
    });
}

void GDPRManager::LoadForm() {
    engine::Handle<GDPRManager> self(this);
    provider->LoadForm([self](std::shared_ptr<ConsentForm> loaded, const std::string& error) {
        GDPRManager* m = self.Get();
        if (!m) return;
        if (!error.empty() || !loaded) {
            engine::Log::Error("The consent form could not be loaded: {0}", error);
            return;
        }
        m->form = loaded;
        if (m->provider->Status() != ConsentStatus::Required) return;
        m->form->Show([self](const std::string& dismissError) {
            GDPRManager* g = self.Get();
            if (!g) return;
            if (AnalyticsManager* a = AnalyticsManager::Instance()) a->OnConsentChanged();
            if (!dismissError.empty()) {
                engine::Log::Error("The consent form failed: {0}", dismissError);
                return;
            }
            g->LoadForm();
        });
    });
}

}  // namespace propbox
