/*
 * Runs the consent question as a chain of callbacks: the information update leads to loading the
 * form, the load to showing it, and a dismissal without an error back to another load. The app's
 * question and the form's arrival can come in either order, and asked_ and loaded_ record which
 * has happened. Paths with nothing left to ask end in Settle, which releases the waiting
 * continuation.
 */
#include "services/GDPRManager.h"

#include <utility>

#include "services/AnalyticsManager.h"
#include "services/KeepFirstCopy.h"

namespace propbox {

void GDPRManager::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
}

void GDPRManager::OnDestroy() {
    // A second copy turned away in Awake must not clear the handle of the one in use.
    if (instance.Get() == this) instance.Reset();
}

void GDPRManager::Start() {
    if (instance.Get() != this) return;
    if (!provider) {
        engine::Log::Error("GDPRManager has no consent service; no consent form is shown");
        // Set although no form came: otherwise a later AskThen would wait for one forever.
        loaded_ = true;
        Settle();
        return;
    }
    engine::Handle<GDPRManager> self(this);
    provider->RequestInfoUpdate(false, [self](const std::string& error) {
        GDPRManager* m = self.Get();
        if (!m) return;
        if (!error.empty()) {
            engine::Log::Error("Consent information could not be updated: {0}", error);
            m->loaded_ = true;
            m->Settle();
            return;
        }
        if (m->provider->IsFormAvailable()) m->LoadForm();
        else {
            m->loaded_ = true;
            m->Settle();
        }
    });
}

void GDPRManager::AskThen(engine::OwnedAction then) {
    then_ = std::move(then);
    settled_ = false;
    asked_ = true;
    if (!loaded_) return;   // the form is on its way: asked when it arrives
    if (form && provider && provider->Status() == ConsentStatus::Required) ShowForm();
    else Settle();
}

bool GDPRManager::QuestionPending() const {
    if (!provider) return false;
    if (!loaded_) return true;
    return form && provider->Status() == ConsentStatus::Required;
}

void GDPRManager::Settle() {
    // Before the app has asked there is nothing to run; a later AskThen finds loaded_ set and
    // settles then.
    if (settled_ || !asked_) return;
    settled_ = true;
    engine::RunOnce(then_);
}

void GDPRManager::LoadForm() {
    engine::Handle<GDPRManager> self(this);
    provider->LoadForm([self](std::shared_ptr<ConsentForm> loaded, const std::string& error) {
        GDPRManager* m = self.Get();
        if (!m) return;
        m->loaded_ = true;
        if (!error.empty() || !loaded) {
            engine::Log::Error("The consent form could not be loaded: {0}", error);
            m->Settle();
            return;
        }
        m->form = loaded;
        if (m->provider->Status() != ConsentStatus::Required) {
            m->Settle();
            return;
        }
        // When the app has not asked yet, the form is only kept, and AskThen shows it.
        if (m->asked_) m->ShowForm();
    });
}

void GDPRManager::ShowForm() {
    engine::Handle<GDPRManager> self(this);
    form->Show([self](const std::string& dismissError) {
        GDPRManager* g = self.Get();
        if (!g) return;
        if (AnalyticsManager* a = AnalyticsManager::Instance()) a->OnConsentChanged();
        if (!dismissError.empty()) {
            engine::Log::Error("The consent form failed: {0}", dismissError);
            g->Settle();
            return;
        }
        g->LoadForm();   // shows it again only while consent is still required
    });
}

}  // namespace propbox
