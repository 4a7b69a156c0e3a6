// BombDetailScreen.h — the bomb on screen in the time bomb scene. Its first child holds the
// screen's own controls; the bomb copies (placed by SpawnBomb) come after it. Back goes
// through an interstitial to the bomb list, and the copy goes with it.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"

namespace propbox {

class BombDetailScreen : public ScreenBase {
    PROPBOX_TYPE_NAME(BombDetailScreen)
public:
    engine::Handle<engine::Button> backBtn;

    void Start() override;
    void RefreshScreen();   // destroys every child but the first
    void Back() { RefreshScreen(); }
};

}  // namespace propbox
