// ConsentDialog.h — Propbox's own consent dialog: a plain explanation of what the app records
// and two answers, btnAccept and btnDecline. It sits on its own canvas above everything,
// kept across scene loads until answered.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "services/ConsentStore.h"

namespace propbox {

class ConsentDialog : public engine::Component {
public:
    engine::Handle<engine::Button> btnAccept;
    engine::Handle<engine::Button> btnDecline;
    std::function<void(ConsentAnswer)> onAnswer;

    // The dialog on a new kept canvas "ConsentDialog".
    static ConsentDialog& Show(engine::Engine& e);
    void Answer(ConsentAnswer answer);   // as a button press does; closes the dialog
private:
    bool answered_ = false;
};

}  // namespace propbox
