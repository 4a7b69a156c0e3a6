/*
 * Copies magazine and burst sizes from two tables into the gun catalogue by position. Inserting or
 * reordering catalogue entries therefore shifts the values onto other guns.
 */
#include "modes/gun/DataSetup.h"

#include "modes/gun/GunAsset.h"

namespace propbox {

// Entry 29 is -1, a negative size for which BulletUi hides both its forms.
const std::array<int, 97> DataSetup::arrayMaxBullet = {
    15, 35, 1,  30, 3,  100, 30, 1,  10, 20, 30, 1,  100, 3,  6,  3,  7,  6,  6,  500, 10, 12, 40, 3, 7,
    35, 3,  50, 4,  -1, 10,  10, 25, 20, 7,  50, 20, 12,  45, 25, 50, 32, 15, 30, 20,  30, 12, 32, 32, 10,
    7,  5,  20, 30, 15, 3,   50, 20, 30, 20, 30, 7,  3,   30, 12, 20, 1,  15, 8,  3,   30, 50, 32, 5,  20,
    32, 6,  50, 6,  6,  1,   1,  6,  35, 10, 20, 32, 35,  42, 20, 6,  32, 20, 5,  32,  6,  50};

const std::array<int, 97> DataSetup::arrayMBrustBullet = {
    5, 5, 1, 5, 3, 5, 5, 1, 5, 5, 5, 1, 5, 3, 5, 3, 5, 5, 5, 5, 5, 5, 5, 3, 5, 5, 3, 5, 4, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 5, 5, 5, 5, 5, 5, 3, 5, 5, 5,
    1, 5, 5, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

void DataSetup::SetUp() {
    if (!gameAsset) {
        engine::Log::Error("DataSetup has no gun catalogue to set up");
        return;
    }
    // Both tables have the same length, so one bound covers them: with 100 catalogue entries, k
    // stops at 96.
    for (size_t k = 0; k < gameAsset->dataList.size() && k < arrayMaxBullet.size(); ++k) {
        gameAsset->dataList[k].gunConfig.maxBullet = arrayMaxBullet[k];
        gameAsset->dataList[k].gunConfig.burstBullet = arrayMBrustBullet[k];
    }
}

}  // namespace propbox
