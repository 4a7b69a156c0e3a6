/*
 * Keeps one process-wide list of labels, tagged with the engine and frame that filled it. The
 * first Label call under a different tag restarts the list, and Labels hands it out only while the
 * tag still matches.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct Queue {
    const Engine* engine = nullptr;
    long long frame = -1;
    std::vector<GuiLabel> labels;   // entries past `used` keep their text buffers for reuse
    size_t used = 0;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}
}  // namespace

void Gui::Label(const Rect& rect, std::string_view text, int fontSize, Color color, TextAlign anchor, Color backing) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    Queue& q = TheQueue();
    if (q.engine != e || q.frame != e->GetTime().frameCount) {
        q.engine = e;
        q.frame = e->GetTime().frameCount;
        q.used = 0;
    }
    if (q.used == q.labels.size()) q.labels.emplace_back();
    GuiLabel& l = q.labels[q.used++];
    l.rect = rect;
    l.text.assign(text);
    l.fontSize = fontSize;
    l.color = color;
    l.anchor = anchor;
    l.backing = backing;
}

// The span views the shared vector, so use it before the next Label call, which may overwrite or
// reallocate the entries.
std::span<const GuiLabel> Gui::Labels(const Engine& engine) {
    const Queue& q = TheQueue();
    if (q.engine != &engine || q.frame != engine.GetTime().frameCount) return {};
    return {q.labels.data(), q.used};
}

}  // namespace engine
