// PopupInternetConnection.h — the connection-lost overlay: shows itself on the frame the device
// loses its network, hides itself when it is back and asks the ad front for new ads. Its OK
// button opens the system's network settings, or says how to get there.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/BackKey.h"

namespace propbox {

class PopupInternetConnection : public engine::Component, private BackKeyTaker {
public:
    engine::Handle<engine::Button> btnOk;
    bool isShow = false;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<engine::CanvasGroup> cvGroup;

    void OnShow();
    void OnHide();
    void OpenWifiSettings();

    void Awake() override;
    void Update() override;
    // The network changes outside the app: looked at once a second while nothing else runs.
    double NextFrameNeeded() const override { return 1; }
    // While shown, the notice covers the app: the back key does nothing under it.
    void OnEnable() override { TakeBackKey(BackKey::Layer::Overlay, [this] { return isShow; }); }
    void OnDisable() override { StopTakingBackKey(); }
};

}  // namespace propbox
