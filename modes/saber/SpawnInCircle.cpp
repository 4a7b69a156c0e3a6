/*
 * Spreads the listed transforms at equal angles around x = z = 0.
 */
#include "modes/saber/SpawnInCircle.h"

#include <cmath>

namespace propbox {

void SpawnInCircle::Spawn() {
    const size_t n = tfList.size();
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* t = tfList[i].Get();
        if (!t) continue;
        // An empty slot keeps its angle: of four entries, index 1 sits at a quarter turn.
        const float a = 2.0f * engine::Mathf::Pi * float(i) / float(n);
        t->SetPosition({radius * std::cos(a), t->Position().y, radius * std::sin(a)});
    }
}

}  // namespace propbox
