#include "ui/BackKey.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"

namespace propbox {

namespace {
struct Entry {
    int id;
    BackKey::Layer layer;
    BackKey::Taker take;
};
std::vector<Entry>& Takers() {
    static std::vector<Entry> list;
    return list;
}
int g_nextId = 0;
}  // namespace

int BackKey::Add(Layer layer, Taker take) {
    Takers().push_back({++g_nextId, layer, std::move(take)});
    return g_nextId;
}

void BackKey::Remove(int id) {
    auto& list = Takers();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->id == id) {
            list.erase(it);
            return;
        }
}

bool BackKey::Route() {
    // A copy: a taker may add or remove takers (a popup closing, a scene loading).
    std::vector<Entry> list = Takers();
    for (Layer layer : {Layer::Overlay, Layer::Page})
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->layer == layer && it->take && it->take()) return true;
    return false;
}

bool BackKey::PressIfShown(engine::Button* button) {
    if (!button || !button->interactable || !button->GetSceneObject().ActiveInHierarchy()) return false;
    // A control under a faded-out or touch-blocking page is not one the user could press.
    engine::CanvasGroup::State state = engine::CanvasGroup::StateOf(button->GetTransform());
    if (state.alpha <= 0 || !state.blocksRaycasts || !state.interactable) return false;
    button->Press();
    return true;
}

void BackKeyRouter::Update() {
    if (GetSceneObject().GetEngine().GetInput().BackKeyPressed()) BackKey::Route();
}

}  // namespace propbox
