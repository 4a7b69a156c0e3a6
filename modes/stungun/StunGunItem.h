// StunGunItem.h — one cell of the stun gun catalogue: the gun's picture (a black silhouette
// with an ad badge while locked) and name. A tap opens an unlocked gun; the badge asks for one
// rewarded video that unlocks the gun for good and opens it.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "modes/stungun/StunGunConfig.h"

namespace propbox {

class StunGunItem : public engine::Component {
    PROPBOX_TYPE_NAME(StunGunItem)
public:
    engine::Handle<engine::Button> btnOnclick;   // the cell
    engine::Handle<engine::Button> btnAds;       // the ad badge of a locked cell
    engine::Handle<engine::Image> stunGunIcon;
    StunGunConfig config;
    engine::Handle<engine::ShineEffect> shineEffect;
    engine::Handle<engine::Text> txtName;

    void Init(const StunGunConfig& entry, bool isUnlock);
    void Start() override;   // wires the buttons
    void OnItemClick();      // chooses the gun, full charge, and shows its simulation screen
    void shiny();            // the shine sweep once from its start
};

}  // namespace propbox
