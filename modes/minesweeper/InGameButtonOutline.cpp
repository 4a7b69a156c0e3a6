/*
 * Each frame tints the image white with the alpha that AlphaFor gives for the parent button's
 * state, so a subclass changes the rule by overriding that method alone.
 */
#include "modes/minesweeper/InGameButtonOutline.h"
#include "engine/core/Assert.h"

namespace propbox {

void InGameButtonOutline::Awake() {
    button_ = GetSceneObject().GetComponentInParent<engine::Button>();
    image_ = GetSceneObject().GetComponent<engine::Image>();
    PROPBOX_ASSERT(button_ && image_, "an outline sits on an image under a button");
}

void InGameButtonOutline::Update() {
    if (!button_ || !image_) return;
    image_->color = {1, 1, 1, AlphaFor(button_->interactable)};
}

}  // namespace propbox
