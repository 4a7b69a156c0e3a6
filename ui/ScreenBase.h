// ScreenBase.h — full-screen pages and dialogs. Showing and hiding change only the page's
// canvas group (alpha and touches); hidden pages stay active in the scene. Pages override
// OnInit / OnShow / OnHide and call the base first. The back key presses a shown page's
// `backButton` (a screen's back control, a popup's close control).
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine { class Animator; }

namespace propbox {

class ScreenBase : public engine::Component {
    PROPBOX_TYPE_NAME(ScreenBase)
public:
    engine::Handle<engine::CanvasGroup> cvGroup;
    engine::Handle<engine::Component> uiAnimator;
    bool isShowing = false;
    double shownAt = 0;   // unscaled time of the last OnShow: how long the user has been here
    // The page the way back leads to instead of the page's own list, when another page opened
    // it (the collection of every prop); set after the show, cleared by the next one.
    std::string returnTo;
    engine::Handle<engine::Button> backButton;   // authored: what the back key presses

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    // While shown: presses `backButton` and takes the key; false when hidden or without one.
    virtual bool OnBack();
    virtual std::string GetName() const { return TypeName(); }
};

class PopupBase : public engine::Component {
    PROPBOX_TYPE_NAME(PopupBase)
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Component> uiAnimator;
    engine::Handle<engine::Button> backButton;   // authored: the close control the back key presses

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void StretchFull();
    virtual void OnRelease() {}
    // While shown: presses `backButton` (when it can be pressed) and takes the key, so nothing
    // under the popup reacts; false when hidden.
    virtual bool OnBack();
    bool IsShown() const;
    virtual std::string GetName() const { return TypeName(); }
};

// A tab inside a screen, shown and hidden through its canvas group.
class TabBase : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> groupTab;
    virtual void OnInit() {}
    virtual void OnShowTab();
    virtual void OnHideTab();
};

}  // namespace propbox
