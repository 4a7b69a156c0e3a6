// PopUpUnlockAds.h — offers a locked item of the collection: its picture, name and kind. The
// unlock button plays a rewarded ad; when the ad pays out the item is unlocked and opened and
// the popup closes. An ad closed early, or none to show, unlocks nothing. Opens with the bounce.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ItemCollection;

class PopUpUnlockAds : public PopupBase {
    PROPBOX_TYPE_NAME(PopUpUnlockAds)
public:
    static constexpr const char* kPlacement = "unlock_collection";

    engine::Handle<engine::Text> textName, titleText;
    engine::Handle<engine::Image> stunGunImg;      // the item's icon
    engine::Handle<engine::Transform> content;     // the animated panel
    engine::Handle<engine::Button> btnOnClick;     // unlock
    engine::Handle<engine::Button> btnClose;
    engine::Handle<ItemCollection> currentItemCollection;
    int id = 0;

    void OnInit() override;
    void OnShow() override;
    void SetUpInformation(ItemCollection& item);
    void OnClickUnlock();
    // The reward of the ad: the cell's unlock, then its open, then the popup hides.
    void GrantUnlock();
    void Close();
};

}  // namespace propbox
