/*
 * Passes key presses on to the bomb and mirrors its countdown state back onto the buttons, once a
 * frame.
 */
#include "modes/timebomb/BombKeypad.h"

#include "ui/UiKit.h"

namespace propbox {

void BombKeypad::Start() {
    for (const Key& key : keys) {
        // Copied so the listener does not depend on the loop's key.
        float step = key.step;
        if (engine::Button* b = key.button.Get()) b->onClick.AddListener([this, step] {
            if (TimeBomb::BombSetup* bomb = bombSetup.Get()) bomb->ChangeTime(step);
        });
    }
    UiKit::OnClick(armButton, [this] {
        if (TimeBomb::BombSetup* bomb = bombSetup.Get()) bomb->StartCountDown();
    });
}

void BombKeypad::Update() {
    TimeBomb::BombSetup* bomb = bombSetup.Get();
    // With no bomb bound the keys stay enabled, but their presses do nothing.
    const bool armed = bomb && bomb->startedCountdown;
    for (const Key& key : keys)
        if (engine::Button* b = key.button.Get()) b->interactable = !armed;
    if (engine::Button* b = armButton.Get()) b->interactable = !armed;
}

}  // namespace propbox
