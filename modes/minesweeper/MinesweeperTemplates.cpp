/*
 * Builds two prefabs in code: a list entry made of a button with texts and a lock picture, and a
 * world sprite for a short effect. Each function registers its prefab on the first call and hands
 * back the same reference afterwards. The builder lambdas create the nodes and then point the
 * component's fields at them.
 */
#include "modes/minesweeper/MinesweeperTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutElement.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/minesweeper/BrokenBoxFx.h"
#include "modes/minesweeper/MinesweeperArt.h"
#include "modes/minesweeper/ModeItem.h"
#include "ui/UiKit.h"

namespace propbox {

using A = MinesweeperArt;

const engine::Prefab& MinesweeperTemplates::ModeItemTemplate() {
    // The function-local static makes Register run once, however often the template is asked for.
    static const engine::Prefab& p = engine::Prefabs::Register(
        "ModeItem",
        [](engine::SceneObject& root) {
            root.GetRectTransform()->SetSizeDelta({960, 220});
            auto& layout = root.AddComponent<engine::LayoutElement>();
            // Minimum and preferred height both match the 220 of the root's size, so a layout that
            // honours them won't squeeze the entry.
            layout.preferredHeight = layout.minHeight = 220;
            auto& item = root.AddComponent<ModeItem>();
            engine::SceneObject& btn = UiKit::Stretched(root.GetTransform(), "btnMode");
            engine::SceneObject& bg = UiKit::Stretched(btn.GetTransform(), "imgBg");
            auto& img = bg.AddComponent<engine::Image>();
            img.color = engine::Color::White();
            img.cornerRadius = 28;
            auto& button = btn.AddComponent<engine::Button>();
            // The image sits on a child of the button's node, so the target is set by hand for the
            // state colours to reach the background.
            button.targetGraphic = &img;
            button.colors.disabledColor = {0.3f, 0.3f, 0.34f, 1};
            engine::SceneObject& name = UiKit::Node(btn.GetTransform(), "tmpModeName", {0, 1}, {0, 1}, {48, -28}, {620, 90});
            UiKit::Label(name, "", 64, true, A::Text(), engine::TextAlign::MiddleLeft);
            engine::SceneObject& size = UiKit::Node(btn.GetTransform(), "tmpSizeAndMines", {0, 0}, {0, 0}, {48, 24}, {620, 60});
            UiKit::Label(size, "", 36, false, A::Text(), engine::TextAlign::MiddleLeft);
            engine::SceneObject& best = UiKit::Node(btn.GetTransform(), "tmpBestScore", {1, 1}, {1, 1}, {-40, -36}, {300, 60});
            UiKit::Label(best, "", 40, true, A::Amber(), engine::TextAlign::MiddleRight);
            engine::SceneObject& lock = UiKit::Node(btn.GetTransform(), "lockIcon", {1, 0}, {1, 0}, {-40, 24}, {90, 90});
            UiKit::Picture(lock, A::Icon("lock"));
            // The component gets direct references here, so a node added above stays unknown to it
            // until it's assigned too.
            item.tmpModeName = name.GetComponent<engine::Text>();
            item.tmpSizeAndMines = size.GetComponent<engine::Text>();
            item.tmpBestScore = best.GetComponent<engine::Text>();
            item.imgBg = &img;
            item.btnMode = &button;
            item.lockIcon = &lock;
        },
        /*uiRoot=*/true);
    return p;
}

const engine::Prefab& MinesweeperTemplates::BrokenBoxFXTemplate() {
    static const engine::Prefab& p = engine::Prefabs::Register("BrokenBoxFX", [](engine::SceneObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = A::Tile("box_break");
        // Order 10 draws the effect over sprites of a lower order in the same layer.
        sprite.sortingOrder = 10;
        root.AddComponent<BrokenBoxFx>();
    });
    return p;
}

}  // namespace propbox
