// ServicesContent.h — the kept service managers (ads, consent, remote configuration,
// analytics, reminders) and their settings. The first scene that starts builds them; later
// scenes find them alive and build nothing.
#pragma once

#include "scenes/Scenes.h"

namespace engine { class Engine; }

namespace scenes {

// `askConsent`: the consent question belongs to the start of the app (the loading scene); a
// scene started directly, as tests do, builds the services without it.
void BuildServices(engine::Engine& e, const AppFlags& flags, bool askConsent);
// Reads the locale tables once per process.
void EnsureLocales();

}  // namespace scenes
