// LocalizedText.h — keeps the text label on its object in the selected language: the string of
// `key` from the locale tables (English, then the key itself, when missing), with "{0}"… filled
// from `args`, refreshed whenever the language changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace propbox {

class LocalizedText : public engine::Component {
public:
    std::string key;
    std::vector<std::string> args;

    void SetKey(const std::string& k, std::vector<std::string> arguments = {});
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

    // The string of `key` in the selected language, placeholders filled.
    static std::string Get(const std::string& key, const std::vector<std::string>& arguments = {});
    // Makes `label` follow `key` (filled from `arguments`): the label's object gets a
    // LocalizedText when it has none, and the text is set at once.
    static LocalizedText& Bind(engine::Text& label, const std::string& key, std::vector<std::string> arguments = {});

private:
    int listener_ = 0;
    bool listening_ = false;
};

}  // namespace propbox
