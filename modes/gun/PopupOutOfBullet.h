// PopupOutOfBullet.h — opens when the magazine runs dry: bounces in, and its button reloads the
// gun behind an interstitial, bouncing out before it hides.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupOutOfBullet : public PopupBase {
    PROPBOX_TYPE_NAME(PopupOutOfBullet)
public:
    engine::Handle<engine::RectTransform> tfContent;   // the animated panel
    engine::Handle<engine::Text> txtTitle, txtClick;
    engine::Handle<engine::Image> imgADS;
    bool isShowNoThanks = false;
    bool isShowADSIcon = true;
    engine::Handle<engine::Button> btnClose;            // authored: wired to OnBtnCloseClick

    void SetIsShowNoThanks(bool on) { isShowNoThanks = on; }
    void SetIsShowADSIcon(bool on);
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnBtnCloseClick();

private:
    bool closing_ = false;   // a close is under way; further presses wait for it
};

}  // namespace propbox
