// PopupInternetConnection.h — the no-connection notice: it shows on the frame the device loses its
// network (not at a start that has none: every prop works offline) and whenever something that
// needs the network is asked for without one, hides when the network is back and asks the ad
// front for new ads. The user closes it with "Not now" or the back key; its OK button opens the
// system's network settings, or says how to get there.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/BackKey.h"

namespace propbox {

class PopupInternetConnection : public engine::Component, private BackKeyTaker {
public:
    engine::Handle<engine::Button> btnOk;
    engine::Handle<engine::Button> btnClose;   // "Not now"
    bool isShow = false;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<engine::CanvasGroup> cvGroup;

    // The notice on `canvas` (hidden), with its panel, settings button and close control.
    static PopupInternetConnection& Build(engine::Transform& canvas);
    // Something that needs the network was asked for: the notice shows if there is none.
    static void NeedNetwork();

    void OnShow();
    void OnHide();
    void OpenWifiSettings();

    void Awake() override;
    void Update() override;
    // The network changes outside the app: looked at once a second while nothing else runs.
    double NextFrameNeeded() const override { return 1; }
    // While shown, the back key closes the notice (and goes no further).
    void OnEnable() override;
    void OnDisable() override { StopTakingBackKey(); }
    void OnDestroy() override;

private:
    static inline engine::Handle<PopupInternetConnection> current_;
    bool seen_ = false;        // the first frame has looked at the network
    bool reachable_ = true;    // as that look, or the last one, found it
};

}  // namespace propbox
