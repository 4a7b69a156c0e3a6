/*
 * Answers consent requests from a flag and the stored answer, with no outside service involved.
 * RequestInfoUpdate has to come first, since Status stays Unknown until then; LoadForm hands out a
 * form that opens the dialog. Callbacks go through the dispatcher, so they run after the call that
 * took them.
 */
#include "services/LocalConsent.h"

#include "services/ConsentDialog.h"

namespace propbox {

namespace {
class DialogForm : public ConsentForm {
public:
    explicit DialogForm(engine::Engine& e) : engine_(e) {}
    void Show(std::function<void(const std::string&)> dismissed) override {
        ConsentDialog& d = ConsentDialog::Show(engine_);
        engine::Engine* e = &engine_;
        // The answer itself is not passed on; Status reads it from ConsentStore. Capturing the
        // engine pointer instead of `this` lets the form be released while the dialog is open.
        d.onAnswer = [e, dismissed](ConsentAnswer) {
            if (dismissed) e->GetDispatcher().Enqueue([dismissed] { dismissed(std::string()); });
        };
    }
private:
    engine::Engine& engine_;
};
}  // namespace

void LocalConsent::RequestInfoUpdate(bool, std::function<void(const std::string&)> done) {
    updated_ = true;
    if (done) engine_.GetDispatcher().Enqueue([done] { done(std::string()); });
}

void LocalConsent::LoadForm(std::function<void(std::shared_ptr<ConsentForm>, const std::string&)> done) {
    if (!done) return;
    if (!required_) {
        engine_.GetDispatcher().Enqueue([done] { done(nullptr, "no consent form is configured"); });
        return;
    }
    auto form = std::make_shared<DialogForm>(engine_);
    engine_.GetDispatcher().Enqueue([done, form] { done(form, std::string()); });
}

ConsentStatus LocalConsent::Status() const {
    if (!updated_) return ConsentStatus::Unknown;
    if (!required_) return ConsentStatus::NotRequired;
    return ConsentStore::Stored(engine_.Prefs()) == ConsentAnswer::None ? ConsentStatus::Required
                                                                         : ConsentStatus::Obtained;
}

}  // namespace propbox
