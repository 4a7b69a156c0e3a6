// SaberTemplates.h — the saber templates, one per hilt look, named "Saber_" and the look's name
// with a capital ("Saber_Guardian"): the hilt, the main blade and the extra blades of its layout
// (each blade a glow, a body and a white-hot core), the emitter flares, the four sounds, the
// swing's trail and rising hum. Registered once per process.
#pragma once

#include <string>

namespace propbox {

struct SaberTemplates {
    static void RegisterAll();
    static std::string NameOf(const std::string& lookKey);   // "guardian" → "Saber_Guardian"
};

}  // namespace propbox
