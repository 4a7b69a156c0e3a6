// TorchModule.cpp — the torch example's registration and content: its page in the main scene
// (opened by its menu button), its own scene "Torch" (loaded by its tab) with the same page and
// the scene tab bar.
#include <string>

#include "core/ModeModule.h"
#include "examples/torch/ScreenTorch.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

namespace {
constexpr const char* kTorchScene = "Torch";
constexpr int kTorchBuildIndex = 40;

// The mode's own art: a torch, lens up, in the house's flat style.
engine::Sprite Icon(int size) {
    static const std::string svg = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<path d="M30 8h40l-8 30H38z" fill="#FFB020"/><rect x="38" y="38" width="24" height="54" rx="6" fill="#5B6270"/>
<rect x="44" y="50" width="12" height="10" rx="3" fill="#F2F4F8"/></svg>)SVG";
    return engine::MakeSvgSprite("torch_icon_" + std::to_string(size), svg, size, size);
}

ScreenTorch& BuildPage(engine::Transform& pages) {
    engine::CanvasGroup* group = nullptr;
    engine::SceneObject& page = UiKit::Page(pages, "ScreenTorch", group);
    UiKit::Panel(page, Palette::Background(), 0);
    auto& screen = page.AddComponent<ScreenTorch>();
    screen.cvGroup = group;
    UiKit::TopBar bar = UiKit::BuildTopBar(page.GetTransform(), "torch_title");
    screen.btnBack = bar.back;
    screen.backButton = bar.back;
    engine::SceneObject& sw = UiKit::Centered(page.GetTransform(), "toggleTorch", {0, 60}, UiKit::kSwitch * 2);
    screen.toggleTorch = &UiKit::Switch(sw);
    engine::SceneObject& hint = UiKit::Centered(page.GetTransform(), "Hint", {0, -120}, {900, 80});
    UiKit::Caption(hint, "torch_hint", 40, false, Palette::SecondaryText());
    return screen;
}

void BuildTorchContent(MainSceneContext& ctx) { ctx.ui.arrScreens.push_back(&BuildPage(ctx.pages)); }

void BuildTorchScene(SceneContext& ctx) {
    ScreenTorch& screen = BuildPage(ctx.canvas);
    screen.showAtStart = true;
    UiSelectMode::Build(screen.GetTransform(), UiKit::kBannerHeight + 24);
}
}  // namespace

void RegisterMode_torch(ModeRegistry& registry) {
    ModeModule m;
    m.name = "torch";
    m.scenes.push_back({kTorchScene, kTorchBuildIndex, BuildTorchScene});
    m.mainContent = BuildTorchContent;
    m.menu.push_back({"btnTorch", "ScreenTorch", "torch_title", Palette::Amber(), Icon, 4});
    m.tabs.push_back({"light", kTorchScene, "torch_tab", Icon, 4, "noti_light", true});
    registry.Add(std::move(m));
}

}  // namespace propbox
