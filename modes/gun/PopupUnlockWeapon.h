// PopupUnlockWeapon.h — asks before a locked gun of the older home list is unlocked: the gun's
// picture and name, an unlock button (one rewarded video unlocks the gun for good and opens
// it) and a close button; it bounces in and out.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/gun/GunItem.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupUnlockWeapon : public PopupBase {
    PROPBOX_TYPE_NAME(PopupUnlockWeapon)
public:
    static constexpr const char* kPlacement = "Unlock Gun";

    engine::Handle<engine::Image> imgWeapon;
    engine::Handle<engine::Text> tmpName;
    engine::Handle<engine::RectTransform> tfContent;   // the animated panel
    engine::Handle<GunItem> item;
    engine::Handle<engine::Button> btnUnlock, btnClose;   // authored: wired to the handlers

    // Shows `gunItem`'s gun: its name and its picture in colour.
    void SetItem(GunItem* gunItem);
    void OnInit() override;
    void OnShow() override;
    void OnBtnCloseClick();
    void OnBtnUnlockClick();

private:
    void Close(std::function<void()> then);
    bool closing_ = false;
};

}  // namespace propbox
