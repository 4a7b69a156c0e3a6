/*
 * Fills a Text label from the locale tables. Bind finds or adds the component on the label's
 * object and calls SetKey, which stores key and arguments and ends in Refresh. Awake subscribes
 * Refresh to language changes until OnDestroy unsubscribes it.
 */
#include "ui/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/devices/Localization.h"
#include "engine/ui/Text.h"

namespace propbox {

std::string LocalizedText::Get(const std::string& key, const std::vector<std::string>& arguments) {
    std::string pattern = engine::Localization::Get(key);
    return arguments.empty() ? pattern : engine::detail::FormatArgs(pattern, arguments);
}

LocalizedText& LocalizedText::Bind(engine::Text& label, const std::string& key, std::vector<std::string> arguments) {
    engine::SceneObject& o = label.GetSceneObject();
    LocalizedText* l = o.GetComponent<LocalizedText>();
    if (!l) l = &o.AddComponent<LocalizedText>();
    l->SetKey(key, std::move(arguments));
    return *l;
}

void LocalizedText::SetKey(const std::string& k, std::vector<std::string> arguments) {
    key = k;
    args = std::move(arguments);
    Refresh();
}

void LocalizedText::Refresh() {
    // Without a key the label keeps its text, so an Awake that comes before SetKey does not wipe
    // it.
    if (key.empty()) return;
    auto* label = GetSceneObject().GetComponent<engine::Text>();
    if (!label) return;
    // Without arguments the text is copied straight from the table into the label's storage.
    if (args.empty()) label->text = engine::Localization::Find(key);
    else label->text = Get(key, args);
}

void LocalizedText::Awake() {
    // The flag keeps a repeated Awake from registering a second listener.
    if (!listening_) listener_ = engine::Localization::AddListener(*this, [this] { Refresh(); });
    listening_ = true;
    Refresh();
}

void LocalizedText::OnDestroy() {
    // The listener captures `this`, so it must be gone before the component is.
    if (listening_) engine::Localization::RemoveListener(listener_);
    listening_ = false;
}

}  // namespace propbox
