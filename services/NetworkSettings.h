// NetworkSettings.h — opens the system's network settings where the desktop has a known tool
// for it (started directly, never through a shell); tests replace the opener.
#pragma once

#include <functional>

namespace propbox {

struct NetworkSettings {
    // False when no way to open them was found.
    static bool Open();
    static void SetOpener(std::function<bool()> opener);   // empty: the desktop's
};

}  // namespace propbox
