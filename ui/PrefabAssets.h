// PrefabAssets.h — the templates of screens and popups that are created on first use.
#pragma once

#include <string>
#include <vector>

#include "data/GameAsset.h"
#include "engine/core/Prefab.h"

namespace propbox {

// A template and the name it is looked up by; the pointer stays null until it is filled in.
struct PrefabItem {
    const engine::Prefab* prefabs = nullptr;
    std::string name;
};

class PrefabAssets : public GameAsset {
    PROPBOX_TYPE_NAME(PrefabAssets)
public:
    std::vector<PrefabItem> prefabItemList;
    std::vector<PrefabItem> popUpItemList;
    const engine::Prefab* getPrefabByName(const std::string& n) const { return Find(prefabItemList, n); }
    // Screens share the list that getPrefabByName searches; only popups have their own.
    const engine::Prefab* getScreenByName(const std::string& n) const { return Find(prefabItemList, n); }
    const engine::Prefab* getPopUpByName(const std::string& n) const { return Find(popUpItemList, n); }
private:
    // Linear search by exact, case-sensitive name: the first of duplicates wins, and an unknown
    // name gives null.
    static const engine::Prefab* Find(const std::vector<PrefabItem>& list, const std::string& n) {
        for (const PrefabItem& i : list)
            if (i.name == n) return i.prefabs;
        return nullptr;
    }
};

}  // namespace propbox
