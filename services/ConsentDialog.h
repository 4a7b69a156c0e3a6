// ConsentDialog.h — Propbox's own consent dialog: a plain explanation of what the app records
// and two answers, btnAccept and btnDecline. It sits on its own canvas above everything,
// kept across scene loads until answered.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "services/ConsentStore.h"
#include "ui/BackKey.h"

namespace propbox {

class ConsentDialog : public engine::Component, private BackKeyTaker {
public:
    engine::Handle<engine::Button> btnAccept;
    engine::Handle<engine::Button> btnDecline;
    std::function<void(ConsentAnswer)> onAnswer;

    // The dialog on a new kept canvas "ConsentDialog".
    static ConsentDialog& Show(engine::Engine& e);
    void Answer(ConsentAnswer answer);   // as a button press does; closes the dialog

    // The question waits for an answer: the back key does nothing under it.
    void OnEnable() override { TakeBackKey(BackKey::Layer::Overlay, [] { return true; }); }
    void OnDisable() override { StopTakingBackKey(); }
private:
    bool answered_ = false;
};

}  // namespace propbox
