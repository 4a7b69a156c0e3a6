// ShootType.h — the gun simulator's fire modes.
#pragma once

#include <cstdint>

namespace propbox {

enum class ShootType : int32_t { Single = 0, Burst = 1, Auto = 2, Shake = 3 };

}  // namespace propbox
