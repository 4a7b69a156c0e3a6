/*
 * Stretches each axis separately: a visible width of 6 over offsetWidth 2 gives scale 3.
 */
#include "shell/BGFit.h"

#include "shell/ScreenSize.h"

namespace propbox {

void BGFit::Fit() {
    // Prevents a division by zero and a mirrored sprite; the scale stays as it was.
    if (offsetWidth <= 0 || offsetHeight <= 0) return;
    GetTransform().SetLocalScale(
        {ScreenSize::GetScreenToWorldWidth() / offsetWidth, ScreenSize::GetScreenToWorldHeight() / offsetHeight, 1});
}

}  // namespace propbox
