// GunHomeContent.h — the layouts of the gun simulator's older pages: the home screen with its
// recyclable gun list (gun rows and native-ad rows) and tab bar, the older in-game screen and
// the unlock popup.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

// Adds the pages under ctx.pages from sibling index `firstSibling` on, the screens to
// ctx.ui.arrScreens and the popup to ctx.ui.arrPopups; returns the next free sibling index.
// `stage` is the backdrop the in-game screens show behind the gun.
int BuildGunHomeContent(MainSceneContext& ctx, engine::SceneObject& stage, int firstSibling);

}  // namespace propbox
