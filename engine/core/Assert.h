// Assert.h — PROPBOX_ASSERT(cond, message) for our own wiring mistakes (a builder that names a
// child it never made, a loader given no languages): a debug build stops at file:line, a
// release build logs the same line as an error and goes on. Bad outside input never asserts;
// it is reported and skipped where it is read.
#pragma once

#include <string_view>

namespace engine::detail {
// Writes "FILE:LINE: assertion `COND` failed: MESSAGE"; aborts unless NDEBUG is defined.
void AssertFailed(const char* file, int line, const char* condition, std::string_view message);
}  // namespace engine::detail

#define PROPBOX_ASSERT(cond, message)                                                          \
    do {                                                                                       \
        if (!(cond)) ::engine::detail::AssertFailed(__FILE__, __LINE__, #cond, (message));    \
    } while (false)
