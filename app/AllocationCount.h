// AllocationCount.h — the app binary counts its heap allocations (every operator new, and the
// allocations SDL makes), so the diagnostics overlay can show those of the last frame.
#pragma once

#include <cstdint>

namespace app {

int64_t HeapAllocations();
// Routes SDL's allocations through the counter; call before SDL makes any.
void CountSdlAllocations();

}  // namespace app
