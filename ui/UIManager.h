// UIManager.h — registers the screens and popups of the main scene by class name, shows and
// hides them, creates missing ones from templates, routes the back key and shows the first
// screen. ModeTimeBombUI is the smaller registry of the time bomb scene (no templates).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "ui/BackKey.h"
#include "ui/PrefabAssets.h"
#include "ui/ScreenBase.h"

namespace propbox {

// The registry shared by both managers.
class PageRegistry {
public:
    std::vector<engine::Handle<ScreenBase>> arrScreens;   // authored
    std::map<std::string, engine::Handle<ScreenBase>> dicScreens;
    std::vector<engine::Handle<PopupBase>> arrPopups;     // authored
    std::map<std::string, engine::Handle<PopupBase>> dicPopups;
    engine::Handle<engine::Component> canvasScaler;

    void Register();
    // The back key for these pages: the popups from the last to the first, then the screens;
    // true when one took it.
    bool RouteBackKey();
    void ReleaseScreens();
    ScreenBase* FindScreen(const std::string& name) const;
    PopupBase* FindPopup(const std::string& name) const;
};

class UIManager : public MonoSingleton<UIManager>, public PageRegistry, private BackKeyTaker {
    PROPBOX_TYPE_NAME(UIManager)
public:
    engine::Handle<engine::Component> popupInternetConnection;
    PrefabAssets* prefabAsset = nullptr;

    template <class T> T* ShowScreen() { return dynamic_cast<T*>(ShowScreen(std::string(T::kTypeName))); }
    template <class T> T* HideScreen() { return dynamic_cast<T*>(HideScreen(std::string(T::kTypeName))); }
    template <class T> T* GetScreen() { return dynamic_cast<T*>(GetScreen(std::string(T::kTypeName))); }
    template <class T> T* ShowPopup() { return dynamic_cast<T*>(ShowPopup(std::string(T::kTypeName))); }
    template <class T> T* HidePopup() { return dynamic_cast<T*>(HidePopup(std::string(T::kTypeName))); }
    template <class T> T* GetPopup() { return dynamic_cast<T*>(GetPopup(std::string(T::kTypeName))); }

    ScreenBase* ShowScreen(const std::string& name);
    ScreenBase* HideScreen(const std::string& name);
    ScreenBase* GetScreen(const std::string& name);
    ScreenBase* LoadingScreen(const std::string& name);
    PopupBase* ShowPopup(const std::string& name);
    PopupBase* HidePopup(const std::string& name);
    PopupBase* GetPopup(const std::string& name);
    PopupBase* LoadingPopup(const std::string& name);
    // Called with a screen's name each time it shows (the scenes open the sounds of its mode).
    static inline void (*screenShown)(const std::string& name) = nullptr;

    void OnInit() { Register(); }
    void OnRelease() { ReleaseScreens(); }

    // Hides every shown screen and popup and shows `name` (a jump from outside the page flow,
    // such as a promotion's call to action).
    void SwitchToScreen(const std::string& name);
    // The next UIManager to start shows `name` as its first screen.
    static void ShowAtStart(const std::string& name) { pendingFirst_ = name; }

    void Start() override;
    void OnEnable() override { TakeBackKey(BackKey::Layer::Page, [this] { return RouteBackKey(); }); }
    void OnDisable() override { StopTakingBackKey(); }

private:
    static inline std::string pendingFirst_;
};

class ModeTimeBombUI : public MonoSingleton<ModeTimeBombUI>, public PageRegistry, private BackKeyTaker {
    PROPBOX_TYPE_NAME(ModeTimeBombUI)
public:
    template <class T> T* ShowScreen() { return dynamic_cast<T*>(ShowScreen(std::string(T::kTypeName))); }
    template <class T> T* HideScreen() { return dynamic_cast<T*>(HideScreen(std::string(T::kTypeName))); }
    template <class T> T* GetScreen() { return dynamic_cast<T*>(FindScreen(T::kTypeName)); }
    template <class T> T* ShowPopup() { return dynamic_cast<T*>(ShowPopup(std::string(T::kTypeName))); }
    template <class T> T* HidePopup() { return dynamic_cast<T*>(HidePopup(std::string(T::kTypeName))); }
    template <class T> T* GetPopup() { return dynamic_cast<T*>(FindPopup(T::kTypeName)); }

    ScreenBase* ShowScreen(const std::string& name);
    ScreenBase* HideScreen(const std::string& name);
    PopupBase* ShowPopup(const std::string& name);
    PopupBase* HidePopup(const std::string& name);

    void OnInit() { Register(); }
    void OnRelease() { ReleaseScreens(); }
    void SetPortraitOrientation() {}
    void SetLandscapeLeftOrientation() {}

    void Start() override;
    void OnEnable() override { TakeBackKey(BackKey::Layer::Page, [this] { return RouteBackKey(); }); }
    void OnDisable() override { StopTakingBackKey(); }
};

}  // namespace propbox
