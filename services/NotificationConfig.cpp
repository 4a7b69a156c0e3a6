/*
 * Turns the JSON catalogue of reminders into a list that is searched by kind. Load builds one
 * record per entry of "dataList", giving absent optional fields an empty, false or zero default,
 * and appends it only after its kind has been recognised.
 */
#include "services/NotificationConfig.h"

#include <limits>

#include "data/CatalogueReader.h"

namespace propbox {

// Searches in file order. The result points into dataList, so it must not be kept across a change
// to that list.
const NotiData* NotificationConfig::Find(NotiType type) const {
    for (const NotiData& d : dataList)
        if (d.notiType == type) return &d;
    return nullptr;
}

NotificationConfig NotificationConfig::Load(const std::string& path) {
    NotificationConfig config;
    CatalogueReader file = CatalogueReader::Open(path);
    file.Root().Each("dataList", "notiType", [&](CatalogueEntry& e) {
        NotiData d;
        d.channelID = e.Text("channelID", std::string());
        d.channelName = e.Text("channelName", std::string());
        d.channelDes = e.Text("channelDes", std::string());
        d.canShowBadge = e.Flag("canShowBadge", false);
        d.canBypassDnd = e.Flag("canBypassDnd", false);
        d.enableLights = e.Flag("enableLights", false);
        d.enableVibration = e.Flag("enableVibration", false);
        d.virationPattern = e.Numbers<int64_t>("virationPattern", 0, 60000, {});
        d.explicitID = e.Number<int32_t>("explicitID", 0, std::numeric_limits<int32_t>::max(), 0);
        d.title = e.Text("title", std::string());
        d.content = e.Text("content", std::string());
        d.group = e.Text("group", std::string());
        d.smallIconName = e.Text("smallIconName", std::string());
        d.largeIconName = e.Text("largeIconName", std::string());
        // A kind by name ("DAILY_12_AM") or by number (0 to 11).
        const nlohmann::json* type = e.Value("notiType");
        // Stays empty when the key is missing, the name is unknown or the number is out of range,
        // such as 12.
        std::optional<NotiType> t;
        if (type && type->is_string()) t = NotiTypeFromName(type->get<std::string>());
        else if (type)
            if (auto n = engine::CheckedNumber<int32_t>(*type); n && *n >= 0 && *n <= 11) t = NotiType(*n);
        // Fail has to leave the callback, because the next line reads *t without another check.
        // Leaving here also keeps the half-filled entry out of the list.
        if (!t) e.Fail("notiType", "a reminder kind such as \"DAILY_12_AM\" or its number");
        d.notiType = *t;
        config.dataList.push_back(std::move(d));
    });
    file.Finish();
    return config;
}

}  // namespace propbox
