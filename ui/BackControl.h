// BackControl.h — a page shown by activating its object takes the back key while it is active:
// the newest active one gets it first. A dialog takes it on the overlay layer, so it answers
// before any page, even one shown after it (a page under a dialog that opened with it). It
// presses `button` as a tap would (a dialog's close control, a page's back control), or runs
// `action`; either way the key ends there.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "ui/BackKey.h"

namespace propbox {

class BackControl : public engine::Component, private BackKeyTaker {
public:
    engine::Handle<engine::Button> button;
    std::function<void()> action;
    BackKey::Layer layer = BackKey::Layer::Page;

    void OnEnable() override {
        TakeBackKey(layer, [this] {
            if (!BackKey::PressIfShown(button.Get()) && !button && action) action();
            return true;
        });
    }
    void OnDisable() override { StopTakingBackKey(); }

    // Adds the control to `page`, pressing `pressed`.
    static BackControl& Add(engine::SceneObject& page, engine::Button* pressed) {
        auto& c = page.AddComponent<BackControl>();
        c.button = pressed;
        return c;
    }
    // The same for a dialog over the pages.
    static BackControl& AddDialog(engine::SceneObject& dialog, engine::Button* pressed) {
        BackControl& c = Add(dialog, pressed);
        c.layer = BackKey::Layer::Overlay;
        return c;
    }
};

}  // namespace propbox
