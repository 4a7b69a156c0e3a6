#include "services/ConsentDialog.h"

#include "engine/ui/Canvas.h"
#include "services/Widgets.h"

namespace propbox {

namespace W = Widgets;

ConsentDialog& ConsentDialog::Show(engine::Engine& e) {
    e.BeginBatch();
    engine::SceneObject& root = e.CreateUIObject("ConsentDialog");
    root.AddComponent<engine::Canvas>().sortingOrder = 200;
    e.KeepAcrossLoads(root);
    auto& dialog = root.AddComponent<ConsentDialog>();
    engine::SceneObject& shade = W::Stretched(root.GetTransform(), "Shade");
    W::Fill(shade, engine::Color{0, 0, 0, 0.72f}, 0);
    engine::SceneObject& panel = W::Centered(shade.GetTransform(), "Panel", {0, 0}, {936, 980});
    W::Fill(panel, W::Palette::Panel());
    engine::SceneObject& title = W::Element(panel.GetTransform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -110}, {840, 110});
    W::AddText(title, "consent_title", 72, true, W::Palette::Text());
    engine::SceneObject& body = W::Element(panel.GetTransform(), "Body", {0.5f, 1}, {0.5f, 1}, {0, -420}, {840, 440});
    W::AddText(body, "consent_body", 40, false, W::Palette::SecondaryText(), engine::TextAlign::UpperLeft);
    engine::SceneObject& accept = W::Element(panel.GetTransform(), "btnAccept", {0.5f, 0}, {0.5f, 0}, {0, 300}, {840, 150});
    dialog.btnAccept = &W::AddButton(accept, W::Palette::Cyan(), "consent_accept", 48, W::Palette::Background());
    engine::SceneObject& decline = W::Element(panel.GetTransform(), "btnDecline", {0.5f, 0}, {0.5f, 0}, {0, 120}, {840, 150});
    dialog.btnDecline = &W::AddButton(decline, W::Palette::Raised(), "consent_decline");
    engine::Handle<ConsentDialog> h(dialog);
    dialog.btnAccept->onClick.AddListener([h] { if (h) h->Answer(ConsentAnswer::Accepted); });
    dialog.btnDecline->onClick.AddListener([h] { if (h) h->Answer(ConsentAnswer::Declined); });
    e.EndBatch();
    return dialog;
}

void ConsentDialog::Answer(ConsentAnswer answer) {
    if (answered_) return;
    answered_ = true;
    ConsentStore::Store(GetSceneObject().GetEngine().Prefs(), answer);
    if (onAnswer) onAnswer(answer);
    engine::Destroy(GetSceneObject());
}

}  // namespace propbox
