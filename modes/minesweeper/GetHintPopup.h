// GetHintPopup.h — offers hints when the countdown runs out or the player has none: one hint
// behind the "no_thanks" interstitial, or three as the reward of the "get_3hints" video.
#pragma once

#include "engine/ui/Button.h"

namespace propbox {

class GetHintPopup : public engine::Component {
public:
    engine::Handle<engine::Button> getOneHint, getThreeHint;   // authored

    void NoThanks();
    void Get3HintsByReward();
    // Grants n hints: the count is saved (with every earlier use), the popup closes, input
    // opens unless the game is over, and the countdown starts again.
    void GetHint(int n);

    void Awake() override;
};

}  // namespace propbox
