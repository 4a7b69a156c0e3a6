// ScreenCollection.h — one catalogue screen for every kind of prop that registers a collection
// (the guns, the bombs, the stun guns): a switch of kinds at the top, and one pool of cells that
// every fill reuses. A fill shows exactly the kind's items in catalogue order; an unlocked cell
// opens its item, a locked one offers the unlock popup.
#pragma once

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/ItemCollection.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ScreenCollection : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenCollection)
public:
    engine::Handle<engine::Button> btnBack;
    engine::Handle<engine::Button> btnSettings;      // hidden by every fill
    engine::Handle<engine::Transform> content;       // parent of the cells
    const engine::Prefab* itemCollectionPrefabs = nullptr;
    engine::Handle<engine::Text> titleText;
    std::vector<engine::Handle<ItemCollection>> itemList;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::Text> txtEmpty;           // shown when a kind has no items

    // The switch of kinds: one button a registered collection kind.
    struct KindButton {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Image> fill;          // cyan while its kind is shown
        std::string kind;
    };
    std::vector<KindButton> kindButtons;
    std::string shownKind;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    void SpawnGun() { Spawn("gun"); }
    void SpawnBomb() { Spawn("bomb"); }
    void SpawnStunGun() { Spawn("stungun"); }
    // Fills the cells with the collection of `kind`; an unknown kind shows an empty list.
    void Spawn(const std::string& kind);
    // The cells showing items now.
    size_t ShownCount() const;

private:
    ItemCollection* NewCell();
};

}  // namespace propbox
