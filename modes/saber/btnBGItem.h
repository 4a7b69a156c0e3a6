// btnBGItem.h — one button of the backdrop picker: the backdrop's preview, an ad button over it
// while it is locked, and two marks on the one chosen. Pressing one tells every button which
// was pressed (the SaberBGSelect event), so exactly one carries the marks.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "modes/saber/SaberBGAsset.h"

namespace propbox {

class PopUpBGSaber;

class btnBGItem : public engine::Component {
    PROPBOX_TYPE_NAME(btnBGItem)
public:
    engine::Handle<engine::Button> btnOnClick, btnAds;
    engine::Sprite defaultBorder, selectBorder;
    engine::Handle<engine::Image> imgBG, imgBorder;
    engine::Handle<engine::SceneObject> activeObj, greenTickObj;
    engine::Handle<PopUpBGSaber> popupBGSaber;
    int bgId = 0;
    SaberBG saberBG;

    void Start() override;       // wires the buttons, listens to SaberBGSelect
    void OnDestroy() override;   // stops listening
    void Init(const SaberBG& bg, bool isUnlock, int currenBGID);
    void OnClicked(btnBGItem* pressed);

private:
    void OnSelect(std::any arg);
    void ShowMarks(bool on);
    bool listening_ = false;
};

}  // namespace propbox
