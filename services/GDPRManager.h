// GDPRManager.h — asks the consent service whether the consent form must be shown, and shows
// it; after each dismissal the form is loaded again and shown only while consent is still
// required. The answer switches analytics on or off at once.
#pragma once

#include <memory>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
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

private:
    void LoadForm();
};

}  // namespace propbox
