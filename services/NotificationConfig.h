// NotificationConfig.h — the authored reminders: one entry per kind with its channel, its
// text (a locale key) and its icons, read from assets/config/notifications.json.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "data/GameAsset.h"
#include "services/NotiType.h"

namespace propbox {

struct NotiData {
    std::string channelID;
    std::string channelName;
    std::string channelDes;
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> virationPattern;
    int32_t explicitID = 0;
    std::string title;
    std::string content;        // locale key of the reminder's text
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;
};

// One weekend slot.
struct NotiDataConfig {
    int32_t time = 0;
    NotiType type = NotiType::NONE;
};

class NotificationConfig : public GameAsset {
    PROPBOX_TYPE_NAME(NotificationConfig)
public:
    std::vector<NotiData> dataList;

    const NotiData* Find(NotiType type) const;   // the first entry of that kind
    // Reads the file; a bad entry is reported with the path, its index and the key, and
    // skipped. Only "notiType" is required.
    static NotificationConfig Load(const std::string& path);
};

}  // namespace propbox
