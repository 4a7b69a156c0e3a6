// GunItem.h — one cell of the gun collection: the gun's picture (a black silhouette while its
// kind is locked), name and rarity frame; a tap opens the gun, or, while locked, asks for one
// rewarded video that unlocks the kind for good and opens it.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "modes/gun/GunData.h"

namespace propbox {

class GunItem : public engine::Component {
    PROPBOX_TYPE_NAME(GunItem)
public:
    static constexpr const char* text = "Unlock";
    static inline int count = 0;

    engine::Handle<engine::Image> imgGun;
    engine::Handle<engine::Image> imgBoard;
    engine::Handle<engine::SceneObject> objLock;
    engine::Handle<engine::Text> tmpName;
    GunData data;
    engine::Handle<engine::ShineEffect> shineEffect;
    engine::Handle<engine::Button> btnOnclick;
    engine::Handle<engine::Button> btnAds;

    void Awake() override;   // keeps the picture's authored placement
    void Start() override;   // wires the buttons
    void SetData(const GunData& gunData, bool isUnlock);
    void ReConfigAnaconda();
    void OpenWeapon();

private:
    engine::Vector3 picturePosition_{}, pictureScale_{1, 1, 1};
};

}  // namespace propbox
