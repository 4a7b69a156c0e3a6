// BulletUi.h — the magazine display: a row of round icons that disappear one by one as the gun
// fires, or "x" and the count when the magazine is larger than the row; hidden for weapons
// without a magazine.
#pragma once

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/gun/GunData.h"

namespace propbox {

class BulletUi : public engine::Component {
    PROPBOX_TYPE_NAME(BulletUi)
public:
    static constexpr float maxSizeBullet = 100.0f;   // tallest icon, reference units

    engine::Handle<engine::Text> tmpCout;              // the count form's text
    engine::Handle<engine::SceneObject> objBulletList; // the row of icons
    engine::Handle<engine::SceneObject> objBulletUi;   // the count form
    std::vector<engine::Handle<engine::SceneObject>> bulletList;   // the icons (authored)
    engine::Handle<engine::Image> imgBullet;           // the round beside the count
    int32_t cachcheCout = -1;                          // last shown icon; -1: redraw the row

    void OnInit(const GunData& data);
    void UpdateBullet(int count);
    void SetBulletText();
    void UpdateBulletText(int count);
    void ResetBullet() { cachcheCout = -1; }

private:
    void ShowForms(bool row, bool text);
    int lastCount_ = 0;   // the last count reported, which the text form shows when switched to
};

}  // namespace propbox
