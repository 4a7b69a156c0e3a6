// ItemLightSaber.h — one cell of the saber catalogue: the saber's picture (a black silhouette
// with a light outline on a lighter frame, and an ad badge, while locked) and its name. A tap
// opens the saber; the ad badge asks for one rewarded video that unlocks it for good and
// opens it.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "modes/saber/LockedOutline.h"
#include "modes/saber/SaberData.h"

namespace propbox {

class ItemLightSaber : public engine::Component {
    PROPBOX_TYPE_NAME(ItemLightSaber)
public:
    engine::Handle<engine::Button> btnOnClick, btnAds;
    engine::Handle<engine::Image> saberImg;
    engine::Handle<engine::ShineEffect> shineEffect;
    SaberData saberData;
    engine::Handle<engine::Text> txtName;   // the name under the picture
    engine::Handle<engine::Image> picturePanel;              // the frame behind the picture
    LockedOutline outline;                                   // round the silhouette while locked
    engine::Color frameColor{0.08f, 0.09f, 0.13f, 1}, lockedFrameColor{0.15f, 0.17f, 0.22f, 1};

    void Start() override;   // wires the buttons
    void Init(const SaberData& data, bool isLock);
    void Shiny();            // the shine once from its start
};

}  // namespace propbox
