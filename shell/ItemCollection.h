// ItemCollection.h — one cell of the collection screen: the item's background, icon and name.
// A locked cell shows its icon black with an ad badge; a touch anywhere on it offers the unlock
// popup, whose confirmation runs the cell's unlock and open actions. An unlocked cell opens the
// item at a touch.
#pragma once

#include <functional>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace propbox {

class ItemCollection : public engine::Component {
    PROPBOX_TYPE_NAME(ItemCollection)
public:
    engine::Handle<engine::Button> btnOnClick;   // the cell
    engine::Handle<engine::Button> btnAds;       // the ad badge of a locked cell
    engine::Handle<engine::Image> backGround;
    engine::Handle<engine::Image> icon;
    std::function<void()> OnClickAction;         // opens the item's screen
    std::function<void()> UnLockAction;          // records the item as unlocked
    engine::Handle<engine::Text> tmpName;
    std::string weaponType;                      // the kind text ("Gun", "Bomb", "Stun gun")
    int id = 0;
    bool isAds = false;                          // locked

    void Init(const engine::Sprite& bg, const engine::Sprite& iconSprite, int itemId, bool locked, const std::string& name);
    void SetOnClickAction(std::function<void()> action) { OnClickAction = std::move(action); }
    // Replaces both actions with the pair of the item's kind.
    void SetActions(std::function<void()> unlock, std::function<void()> open);

    void Start() override;
    void OnClickCell();
    // Shows the unlock popup for this cell.
    void ShowUnlock();
};

}  // namespace propbox
