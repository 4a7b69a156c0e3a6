/*
 * Render draws through an attached renderer only in EveryFrame mode, then runs the optional
 * callback; SaveScreenshot draws first in OnDemand mode and otherwise relies on the frame already
 * drawn.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

void HeadlessBackend::Render(Engine& e) {
    if (renderer_ && drawing_ == HeadlessDrawing::EveryFrame) renderer_->Draw(e);
    if (render_) render_(e);
}

bool HeadlessBackend::SaveScreenshot(Engine& engine, const std::string& path) {
    if (!renderer_) {
        Log::Error("Screenshot {0}: this headless run draws nothing (no renderer attached)", path);
        return false;
    }
    if (drawing_ == HeadlessDrawing::OnDemand) renderer_->Draw(engine);
    return renderer_->SaveScreenshot(engine, path);
}

}  // namespace engine
