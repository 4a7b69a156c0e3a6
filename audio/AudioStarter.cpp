/*
 * Runs OnInit on an existing AudioManager that is not yet initialised.
 */
#include "audio/AudioStarter.h"

#include "audio/AudioManager.h"

namespace propbox {

void AudioStarter::Start() {
    if (AudioManager::HasInstance() && !AudioManager::Instance()->isInit) AudioManager::Instance()->OnInit();
}

}  // namespace propbox
