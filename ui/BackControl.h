// BackControl.h — a page shown by activating its object takes the back key while it is active:
// the newest active one gets it first, so an open dialog answers before the page beneath. It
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

    void OnEnable() override {
        TakeBackKey(BackKey::Layer::Page, [this] {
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
};

}  // namespace propbox
