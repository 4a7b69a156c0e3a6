/*
 * Fills one list of cells with the items of a chosen kind. OnShow and the kind buttons both lead
 * to Spawn, which looks the kind up in ModeRegistry, asks its collection for the cell data, reuses
 * the cells in itemList, gets further ones from NewCell and switches off the surplus. OnHide
 * switches the cells off but leaves them in the list for the next fill. shownKind carries the last
 * choice from one visit to the next.
 */
#include "shell/ScreenCollection.h"

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "core/ModeModule.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "ui/LocalizedText.h"
#include "ui/Palette.h"
#include "ui/UIManager.h"

namespace propbox {

void ScreenCollection::OnInit() {
    ScreenBase::OnInit();
    if (btnSettings) btnSettings->onClick.AddListener([] { UIManager::Instance()->ShowPopup("PopupSetting"); });
    if (btnBack) btnBack->onClick.AddListener([this] {
        UIManager::Instance()->HideScreen(GetName());
        UIManager::Instance()->ShowScreen("ScreenSelectMode");
    });
    // The listener holds its own copy of the kind, so it does not depend on the vector's element
    // staying in place.
    for (KindButton& k : kindButtons)
        if (engine::Button* b = k.button.Get()) b->onClick.AddListener([this, kind = k.kind] {
            if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
            Spawn(kind);
        });
}

void ScreenCollection::OnShow() {
    ScreenBase::OnShow();
    // Hiding took the cells down: show the kind of the last visit again (unlocks may have changed).
    std::string kind = shownKind;
    // On the first visit the first registered collection is taken; when none is registered,
    // nothing is spawned.
    if (kind.empty()) {
        auto kinds = ModeRegistry::Get().Collections();
        if (!kinds.empty()) kind = kinds.front()->kind;
    }
    if (!kind.empty()) Spawn(kind);
}

void ScreenCollection::OnHide() {
    ScreenBase::OnHide();
    for (auto& h : itemList)
        if (ItemCollection* cell = h.Get()) {
            cell->GetSceneObject().SetActive(false);
            // Undoes the turn that Spawn gave the icon, so it is not carried over into the cell's
            // next use.
            if (engine::Image* i = cell->icon.Get()) i->GetTransform().SetLocalRotation({});
        }
}

// Takes a cell from the pool when a PoolManager exists and otherwise instantiates the template
// under the content. The result is null when the template or content is missing, or when the made
// object has no ItemCollection; Spawn then stops adding cells.
ItemCollection* ScreenCollection::NewCell() {
    PROPBOX_ASSERT(itemCollectionPrefabs && content, "the collection has its cell template and content");
    if (!itemCollectionPrefabs || !content) return nullptr;
    engine::Transform* made = nullptr;
    if (PoolManager::HasInstance())
        made = PoolManager::Instance()->SpawnObject(itemCollectionPrefabs, {}, {}, content.Get()).Get();
    else
        made = &GetSceneObject().GetEngine().Instantiate(*itemCollectionPrefabs, content.Get()).GetTransform();
    ItemCollection* cell = made ? made->GetSceneObject().GetComponent<ItemCollection>() : nullptr;
    PROPBOX_ASSERT(cell, "the collection's cell template carries an ItemCollection");
    return cell;
}

void ScreenCollection::Spawn(const std::string& kind) {
    const ModeCollection* collection = ModeRegistry::Get().FindCollection(kind);
    shownKind = kind;
    // For an unregistered kind the title key is built from its name: "gun" would give
    // "collection_title_gun".
    if (engine::Text* t = titleText.Get())
        LocalizedText::Bind(*t, collection ? collection->titleKey : std::string("collection_title_" + kind));
    if (engine::Button* s = btnSettings.Get()) s->GetSceneObject().SetActive(false);
    for (KindButton& k : kindButtons)
        if (engine::Image* f = k.fill.Get()) f->color = k.kind == kind ? Palette::Cyan() : Palette::Raised();

    std::vector<CollectionCell> cells;
    // A collection without a fill function is treated like an unknown kind: no cells, so the old
    // ones are switched off and the empty text appears.
    if (collection && collection->fill) collection->fill(cells);
    else engine::Log::Warning("ScreenCollection: no collection of kind {0}", kind);
    const std::string itemKind = collection ? LocalizedText::Get(collection->itemKindKey) : std::string();

    for (size_t i = 0; i < cells.size(); ++i) {
        // Item i goes into list place i. With 3 live cells and 5 items, places 0 to 2 are reused
        // and 3 and 4 appended; a place whose cell was destroyed gives null here and receives a
        // new cell.
        ItemCollection* cell = i < itemList.size() ? itemList[i].Get() : nullptr;
        if (!cell) {
            cell = NewCell();
            if (!cell) break;
            if (i < itemList.size()) itemList[i] = cell;
            else itemList.emplace_back(cell);
        }
        const CollectionCell& c = cells[i];
        cell->Init(c.background, c.icon, c.id, c.locked, c.name);
        // The collection leaves the screen before the item's own screen comes.
        std::function<void()> open;
        // This action outlives the fill, so it holds the screen by handle and its own copy of the
        // item's open function; `cells` is gone when Spawn returns.
        if (c.open) open = [self = engine::Handle<ScreenCollection>(this), itemOpen = c.open] {
            ScreenCollection* s = self.Get();
            if (!s || !UIManager::HasInstance()) return;
            UIManager* ui = UIManager::Instance();
            ui->HideScreen(s->GetName());
            // Has to run before the loop below, which finds the item's page by its isShowing flag.
            itemOpen();
            // The item's page leads back here, not to its own mode's list.
            for (const auto& screen : ui->arrScreens)
                if (ScreenBase* page = screen.Get(); page && page != s && page->isShowing) page->returnTo = s->GetName();
        };
        // A reused cell still has its former item's actions, so both are replaced even when the
        // new ones are empty.
        cell->SetActions(c.unlock, std::move(open));
        cell->weaponType = itemKind;
        if (engine::Image* icon = cell->icon.Get())
            icon->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, c.iconRotation));
        // A reused cell may have been switched off by OnHide or by a fill with fewer items.
        cell->GetSceneObject().SetActive(true);
    }
    // Cells past this kind's items would still show another kind's items (and open them).
    for (size_t i = cells.size(); i < itemList.size(); ++i)
        if (ItemCollection* cell = itemList[i].Get()) cell->GetSceneObject().SetActive(false);
    if (engine::Text* empty = txtEmpty.Get()) empty->GetSceneObject().SetActive(cells.empty());
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetNormalizedPosition({0, 1});
}

// Counts the cells' own active flags, each adding 0 or 1, and skips destroyed cells; right after
// OnHide the result is 0.
size_t ScreenCollection::ShownCount() const {
    size_t n = 0;
    for (const auto& h : itemList)
        if (const ItemCollection* cell = h.Get()) n += cell->GetSceneObject().ActiveSelf();
    return n;
}

}  // namespace propbox
