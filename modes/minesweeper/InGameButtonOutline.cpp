/*
 * Polls the parent button each frame and paints the image white with the alpha that AlphaFor
 * returns, so a subclass changes just that mapping.
 */
#include "modes/minesweeper/InGameButtonOutline.h"

namespace propbox {

void InGameButtonOutline::Awake() {
    button_ = GetSceneObject().GetComponentInParent<engine::Button>();
    image_ = GetSceneObject().GetComponent<engine::Image>();
    if (!button_ || !image_) engine::Log::Error("{0}: needs an image and a button above it", Name());
}

void InGameButtonOutline::Update() {
    if (!button_ || !image_) return;
    image_->color = {1, 1, 1, AlphaFor(button_->interactable)};
}

}  // namespace propbox
