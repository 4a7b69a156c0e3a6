/*
 * Builds the consent window in code and turns the first button press into a stored answer. Show
 * creates the canvas, shade, panel, texts and two buttons, keeps the window across scene loads and
 * returns the dialog. Both buttons lead to Answer, which saves the choice, informs the listener
 * and removes the window.
 */
#include "services/ConsentDialog.h"

#include "engine/ui/Canvas.h"
#include "ui/UiKit.h"

namespace propbox {


ConsentDialog& ConsentDialog::Show(engine::Engine& e) {
    e.BeginBatch();
    engine::SceneObject& root = e.CreateUIObject("ConsentDialog");
    root.AddComponent<engine::Canvas>().sortingOrder = 200;
    e.KeepAcrossLoads(root);
    auto& dialog = root.AddComponent<ConsentDialog>();
    engine::SceneObject& shade = UiKit::Stretched(root.GetTransform(), "Shade");
    UiKit::Panel(shade, engine::Color{0, 0, 0, 0.72f}, 0);
    engine::SceneObject& panel = UiKit::Centered(shade.GetTransform(), "Panel", {0, 0}, {936, 980});
    UiKit::Panel(panel, Palette::Panel());
    engine::SceneObject& title = UiKit::Element(panel.GetTransform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -110}, {840, 110});
    UiKit::Caption(title, "consent_title", 72, true, Palette::Text());
    engine::SceneObject& body = UiKit::Element(panel.GetTransform(), "Body", {0.5f, 1}, {0.5f, 1}, {0, -420}, {840, 440});
    UiKit::Caption(body, "consent_body", 40, false, Palette::SecondaryText(), engine::TextAlign::UpperLeft);
    engine::SceneObject& accept = UiKit::Element(panel.GetTransform(), "btnAccept", {0.5f, 0}, {0.5f, 0}, {0, 300}, {840, 150});
    dialog.btnAccept = &UiKit::AddButton(accept, Palette::Cyan(), "consent_accept", 48, Palette::Background());
    // Offsets of 300 and 120 with a height of 150 leave 30 units between the two buttons.
    engine::SceneObject& decline = UiKit::Element(panel.GetTransform(), "btnDecline", {0.5f, 0}, {0.5f, 0}, {0, 120}, {840, 150});
    dialog.btnDecline = &UiKit::AddButton(decline, Palette::Raised(), "consent_decline");
    // The listeners hold a handle, so a click that arrives after the dialog is destroyed does
    // nothing.
    engine::Handle<ConsentDialog> h(dialog);
    dialog.btnAccept->onClick.AddListener([h] { if (h) h->Answer(ConsentAnswer::Accepted); });
    dialog.btnDecline->onClick.AddListener([h] { if (h) h->Answer(ConsentAnswer::Declined); });
    e.EndBatch();
    return dialog;
}

void ConsentDialog::Answer(ConsentAnswer answer) {
    // Later presses are ignored, so one dialog stores and reports a single answer.
    if (answered_) return;
    answered_ = true;
    // Stored before onAnswer runs, so a listener that re-reads the consent store sees the new
    // choice. Destruction comes last because the steps before it still use this object.
    ConsentStore::Store(GetSceneObject().GetEngine().Prefs(), answer);
    if (onAnswer) onAnswer(answer);
    engine::Destroy(GetSceneObject());
}

}  // namespace propbox
