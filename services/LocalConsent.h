// LocalConsent.h — the app's own consent service: consent is required while the user has not
// answered (when the settings ask for consent at all); its form is ConsentDialog.
#pragma once

#include "engine/core/Engine.h"
#include "services/ConsentProvider.h"

namespace propbox {

class LocalConsent : public ConsentProvider {
public:
    LocalConsent(engine::Engine& e, bool consentRequired) : engine_(e), required_(consentRequired) {}

    void RequestInfoUpdate(bool tagUnderAgeOfConsent, std::function<void(const std::string&)> done) override;
    bool IsFormAvailable() const override { return required_; }
    void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string&)> done) override;
    ConsentStatus Status() const override;

private:
    engine::Engine& engine_;
    bool required_;
    bool updated_ = false;
};

}  // namespace propbox
