// TextAnim.h — cycles the captions of a text label, each shown for a random time between
// minInterval and maxInterval seconds. Captions are locale keys (a plain text shows as is).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace propbox {

class TextAnim : public engine::Component {
public:
    std::vector<std::string> _contents;
    float minInterval = 1.5f, maxInterval = 2.5f;
    engine::Handle<engine::Text> _tmp;
    int32_t _id = 0;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Cycle();
};

}  // namespace propbox
