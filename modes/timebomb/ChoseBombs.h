// ChoseBombs.h — one bomb cell of the bomb lists: the bomb's picture (a black silhouette with
// an ad badge while locked) and its name. A tap opens the bomb; the badge asks for one
// rewarded video that unlocks the bomb for good and opens it. The first bomb ever opened
// moves the tab bar's notification keys once.
#pragma once

#include "audio/PoolElement.h"
#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "modes/timebomb/BombsAsset.h"

namespace propbox {

class ChoseBombs : public PoolElement {
    PROPBOX_TYPE_NAME(ChoseBombs)
public:
    engine::Handle<engine::Button> button;     // the cell
    engine::Handle<engine::Button> btnAds;     // the ad badge of a locked bomb
    engine::Handle<engine::SceneObject> imgLock;
    engine::Handle<engine::Image> bgItem;
    engine::Handle<engine::ShineEffect> shineEffect;
    BombData bombData;
    engine::Handle<engine::Image> imgBombIcon;
    engine::Handle<engine::Text> txtName;      // authored: the name under the picture

    ChoseBombs& InitData(const BombData& data, bool isUnlock);
    void SetActive(bool active) { GetSceneObject().SetActive(active); }
    void shiny();
    void LoadBomb();
    bool Locked() const { return btnAds && btnAds->GetSceneObject().ActiveSelf(); }

    void Start() override;

    // The tab bar's keys when a bomb is opened: only the first time ("bomb_f" absent), the
    // bomb key goes to 2 and the mine and gun keys up by one unless they hold 1.
    static void MarkFirstBomb();
};

}  // namespace propbox
