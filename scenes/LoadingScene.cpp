/*
 * Builds the opening screen in code: services and language first, then the event system and
 * camera, then the canvas with its pictures, titles, progress bar and captions. The bar's image is
 * handed to LoadingControl at the end, and TextAnim gets the list of caption keys. The scene
 * argument is not used; objects are created in the current engine.
 */
#include "scenes/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "scenes/ServicesContent.h"
#include "shell/LanguageStore.h"
#include "shell/LoadingControl.h"
#include "shell/TextAnim.h"
#include "ui/BackKey.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"

namespace scenes {

using namespace propbox;
using engine::Vector2;

void BuildLoadingScene(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    // BuildServices loads the locale tables before anything else it does, so it has to run before
    // the stored language is applied and the labels below are made.
    BuildServices(e, Flags(), true);
    LanguageStore::ApplyStored(e);

    engine::SceneObject& events = e.CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<BackKeyRouter>();
    engine::SceneObject& cam = e.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();

    engine::SceneObject& canvas = e.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Transform& root = canvas.GetTransform();
    UiKit::Panel(UiKit::Stretched(root, "Background"), Palette::Background(), 0);

    engine::SceneObject& props = UiKit::Element(root, "Props", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 360}, {840, 300});
    const PropIcon icons[] = {PropIcon::Gun, PropIcon::Saber, PropIcon::Bomb};
    // The middle picture sits at 0 and the others at -290 and 290. At 240 wide they leave gaps of
    // 50 and reach 410 to either side, inside the 840-wide parent.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& pic = UiKit::Centered(props.GetTransform(), "Picture", {float(i - 1) * 290, 0}, {240, 240});
        auto& img = pic.AddComponent<engine::Image>();
        img.sprite = PropIconSprite(icons[i], 240);
        img.preserveAspect = true;
    }
    engine::SceneObject& title = UiKit::Centered(root, "Title", {0, 60}, {960, 160});
    UiKit::Caption(title, "app_title", 120, true, Palette::Cyan());
    engine::SceneObject& tagline = UiKit::Centered(root, "Tagline", {0, -60}, {960, 80});
    UiKit::Caption(tagline, "loading_tagline", 40, false, Palette::SecondaryText());

    engine::SceneObject& track = UiKit::Centered(root, "ProgressBar", {0, -420}, {840, 24});
    UiKit::Panel(track, Palette::Raised(), 12);
    engine::SceneObject& fill = UiKit::Stretched(track.GetTransform(), "Fill");
    engine::Image& bar = UiKit::Panel(fill, Palette::Cyan(), 12);
    // Filled mode lets fillAmount decide how much of the bar is drawn, so progress needs no
    // resizing; it starts at a twentieth.
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.fillAmount = 0.05f;

    engine::SceneObject& caption = UiKit::Centered(root, "Caption", {0, -500}, {960, 80});
    // The label starts empty; the TextAnim on the same object holds the keys of its texts.
    UiKit::Label(caption, "", 32, false, Palette::SecondaryText(), engine::TextAlign::MiddleCenter);
    auto& anim = caption.AddComponent<TextAnim>();
    anim._contents = {"loading_caption_1", "loading_caption_2", "loading_caption_3", "loading_caption_4",
                      "loading_caption_5"};
    anim.minInterval = 1.2f;
    anim.maxInterval = 2.0f;

    auto& control = e.CreateObject("LoadingControl").AddComponent<LoadingControl>();
    control.fillAmount = &bar;
}

}  // namespace scenes
