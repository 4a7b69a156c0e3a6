#include "services/NotificationConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"

namespace propbox {

const NotiData* NotificationConfig::Find(NotiType type) const {
    for (const NotiData& d : dataList)
        if (d.notiType == type) return &d;
    return nullptr;
}

NotificationConfig NotificationConfig::Load(const std::string& path) {
    NotificationConfig config;
    auto j = AssetFiles::ReadJson(path);
    if (!j) return config;
    const nlohmann::json* list = j->is_object() && j->contains("dataList") ? &(*j)["dataList"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Error("Notification config {0}: \"dataList\" must be a list; no reminder is authored", path);
        return config;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        try {
            NotiData d;
            auto text = [&](const char* k) { return e.value(k, std::string()); };
            d.channelID = text("channelID");
            d.channelName = text("channelName");
            d.channelDes = text("channelDes");
            d.canShowBadge = e.value("canShowBadge", false);
            d.canBypassDnd = e.value("canBypassDnd", false);
            d.enableLights = e.value("enableLights", false);
            d.enableVibration = e.value("enableVibration", false);
            d.virationPattern = e.value("virationPattern", std::vector<int64_t>{});
            d.explicitID = e.value("explicitID", 0);
            d.title = text("title");
            d.content = text("content");
            d.group = text("group");
            d.smallIconName = text("smallIconName");
            d.largeIconName = text("largeIconName");
            const nlohmann::json& type = e.at("notiType");
            std::optional<NotiType> t;
            if (type.is_string()) t = NotiTypeFromName(type.get<std::string>());
            else if (type.is_number_integer() && type.get<int>() >= 0 && type.get<int>() <= 11) t = NotiType(type.get<int>());
            if (!t) throw std::runtime_error("\"notiType\" is not a reminder kind");
            d.notiType = *t;
            config.dataList.push_back(std::move(d));
        } catch (const std::exception& ex) {
            engine::Log::Error("Notification config {0}: entry {1} is skipped: {2}", path, i, ex.what());
        }
    }
    return config;
}

}  // namespace propbox
