// toggleLang.h — one entry of the language list: pressing it announces itself on the event bus
// (every entry then sets its mark, so only the pressed one shows as selected), switches the
// language and stores the choice.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace propbox {

class toggleLang : public engine::Component {
    PROPBOX_TYPE_NAME(toggleLang)
public:
    engine::Handle<engine::Image> dot;
    engine::Color colorActive;
    engine::Handle<engine::Button> btnOnClick;
    engine::Handle<engine::Text> textLanguage;
    int32_t LanguageId = 0;   // index in the list of available locales
    engine::Sprite iconActive, iconDisabled;

    void OnSelected(std::any toggle);
    void Active();
    void Deactive();
    void OnClick();

    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace propbox
