// DataSetup.h — a designer's tool that writes the catalogue's magazine and burst sizes from two
// built-in tables, entry k of the catalogue taking entry k of each table.
#pragma once

#include <array>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class GunAsset;

class DataSetup : public engine::Component {
    PROPBOX_TYPE_NAME(DataSetup)
public:
    GunAsset* gameAsset = nullptr;   // authored
    static const std::array<int, 97> arrayMaxBullet;
    static const std::array<int, 97> arrayMBrustBullet;

    // Entries past the tables' end keep their values.
    void SetUp();
};

}  // namespace propbox
