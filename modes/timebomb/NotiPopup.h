// NotiPopup.h — an empty popup of the time bomb scene, kept for its page list.
#pragma once

#include "core/TypeName.h"
#include "ui/ScreenBase.h"

namespace propbox {

class NotiPopup : public PopupBase {
    PROPBOX_TYPE_NAME(NotiPopup)
};

}  // namespace propbox
