// ScreenBase.h — full-screen pages and dialogs. Showing and hiding change only the page's
// canvas group (alpha and touches); hidden pages stay active in the scene. Pages override
// OnInit / OnShow / OnHide and call the base first.
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace engine { class Animator; }

namespace propbox {

class ScreenBase : public engine::Component {
    PROPBOX_TYPE_NAME(ScreenBase)
public:
    engine::Handle<engine::CanvasGroup> cvGroup;
    engine::Handle<engine::Component> uiAnimator;
    bool isShowing = false;

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    virtual bool OnBack() { return false; }
    virtual std::string GetName() const { return TypeName(); }
};

class PopupBase : public engine::Component {
    PROPBOX_TYPE_NAME(PopupBase)
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Component> uiAnimator;

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void StretchFull();
    virtual void OnRelease() {}
    virtual bool OnBack() { return false; }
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
