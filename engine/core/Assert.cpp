#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertFailed(const char* file, int line, const char* condition, std::string_view message) {
    const std::string text = Format("{0}:{1}: assertion `{2}` failed: {3}", file, line, condition, message);
#ifdef NDEBUG
    Log::Error("{0}", text);
#else
    // Straight to stderr: a log sink may be the very thing that is miswired.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
#endif
}

}  // namespace engine::detail
