/*
 * A routine started once writes the next caption into the text component on its own object, sleeps
 * for a random time and repeats, wrapping to the first caption after the last.
 */
#include "shell/TextAnim.h"

#include <algorithm>

#include "ui/LocalizedText.h"

namespace propbox {

void TextAnim::Awake() { _tmp = GetSceneObject().GetComponent<engine::Text>(); }

void TextAnim::Start() { StartRoutine(Cycle()); }

engine::Routine TextAnim::Cycle() {
    for (;;) {
        if (!_contents.empty()) {
            if (_id < 0 || _id >= int32_t(_contents.size())) _id = 0;
            if (engine::Text* t = _tmp.Get()) t->text = LocalizedText::Get(_contents[size_t(_id)]);
            _id = (_id + 1) % int32_t(_contents.size());
        }
        float wait = GetSceneObject().GetEngine().GetRandom().Range(minInterval, std::max(minInterval, maxInterval));
        // The 0.05 s floor keeps the loop from running without a real pause when the intervals are
        // zero or negative.
        co_await engine::WaitSeconds(std::max(wait, 0.05f));
    }
}

}  // namespace propbox
