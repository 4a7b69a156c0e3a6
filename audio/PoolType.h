// PoolType.h — the pooled effects by key, and the asset that maps each key to its template.
#pragma once

#include <cstdint>
#include <vector>

#include "data/GameAsset.h"
#include "engine/core/Prefab.h"

namespace propbox {

enum class PoolType : int32_t {
    Piece = 0,
    Block = 50,
    MoneyBlock = 51,
    GoldCollect = 100,
    SmokeFx = 101,
    Explosion_2 = 102,
    Explosion_6 = 103,
};
const char* PoolTypeName(PoolType t);

struct PoolData {
    PoolType poolType = PoolType::Piece;
    const engine::Prefab* prefab = nullptr;
};

class PoolAsset : public GameAsset {
    PROPBOX_TYPE_NAME(PoolAsset)
public:
    std::vector<PoolData> poolDataList;
    // The template of the first entry of that type; logs "Missing Prefab of {0}!!!" if none.
    const engine::Prefab* GetPoolElement(PoolType type) const;
};

}  // namespace propbox
