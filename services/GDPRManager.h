// GDPRManager.h — asks the consent service whether the consent form must be shown, and shows
// it; after each dismissal the form is loaded again and shown only while consent is still
// required. The answer switches analytics on or off at once.
#pragma once

#include <memory>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/OwnedAction.h"
#include "services/ConsentProvider.h"

namespace propbox {

class GDPRManager : public engine::Component {
    PROPBOX_TYPE_NAME(GDPRManager)
public:
    static inline engine::Handle<GDPRManager> instance;

    std::unique_ptr<ConsentProvider> provider;   // authored
    std::shared_ptr<ConsentForm> form;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The question comes when the app asks for it (after the loading screen), not as soon as
    // the form has loaded: `then` runs once the user has answered, or at once when there is
    // nothing to ask (no form, already answered, a consent error).
    void AskThen(engine::OwnedAction then);   // dropped unrun if its owner goes before the answer
    // True until the consent information is in and, when consent is required, answered.
    bool QuestionPending() const;

private:
    void LoadForm();
    void ShowForm();
    void Settle();   // runs the waiting continuation once
    bool asked_ = false, loaded_ = false, settled_ = false;
    engine::OwnedAction then_;
};

}  // namespace propbox
