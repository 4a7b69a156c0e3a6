#include "services/DesktopNotifications.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/devices/Devices.h"
#include "engine/devices/Localization.h"

namespace propbox {

namespace {
// libnotify through dlopen, so a build needs nothing more and a machine without it still runs.
class LibNotify {
public:
    static LibNotify& Get() {
        static LibNotify lib;
        return lib;
    }
    bool Show(const std::string& title, const std::string& body) {
        if (!ready_) return false;
        void* n = new_(title.c_str(), body.c_str(), nullptr);
        if (!n) return false;
        bool ok = show_(n, nullptr) != 0;
        if (unref_) unref_(n);
        return ok;
    }
private:
    using InitFn = int (*)(const char*);
    using NewFn = void* (*)(const char*, const char*, const char*);
    using ShowFn = int (*)(void*, void**);
    using UnrefFn = void (*)(void*);
    LibNotify() {
        handle_ = dlopen("libnotify.so.4", RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) return;
        auto init = reinterpret_cast<InitFn>(dlsym(handle_, "notify_init"));
        new_ = reinterpret_cast<NewFn>(dlsym(handle_, "notify_notification_new"));
        show_ = reinterpret_cast<ShowFn>(dlsym(handle_, "notify_notification_show"));
        unref_ = reinterpret_cast<UnrefFn>(dlsym(handle_, "g_object_unref"));
        ready_ = init && new_ && show_ && init("Propbox") != 0;
    }
    void* handle_ = nullptr;
    NewFn new_ = nullptr;
    ShowFn show_ = nullptr;
    UnrefFn unref_ = nullptr;
    bool ready_ = false;
};

nlohmann::json ToJson(const LocalNotification& n) {
    nlohmann::json j = {{"id", n.id},       {"title", n.title},         {"body", n.body},
                        {"bodyKey", n.bodyKey}, {"group", n.group},     {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}, {"fireTime", int64_t(n.fireTime)}};
    if (n.badgeNumber) j["badgeNumber"] = *n.badgeNumber;
    return j;
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::string dataFolder, bool openedFromNotification)
    : path_(dataFolder + "/notifications.json"), opened_(openedFromNotification) {
    show = [](const std::string& title, const std::string& body) {
        if (!LibNotify::Get().Show(title, body)) engine::Devices::GetToast().Show(title + ": " + body, 4.0f);
    };
    Load();
}

DesktopNotifications::~DesktopNotifications() {
    if (dirty_) Save();
}

void DesktopNotifications::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    auto j = AssetFiles::ReadJson(path_);
    if (!j) return;
    try {
        for (const nlohmann::json& e : j->at("pending")) {
            LocalNotification n;
            n.id = e.at("id").get<int>();
            n.title = e.value("title", std::string());
            n.body = e.value("body", std::string());
            n.bodyKey = e.value("bodyKey", std::string());
            n.group = e.value("group", std::string());
            n.smallIcon = e.value("smallIcon", std::string());
            n.largeIcon = e.value("largeIcon", std::string());
            if (e.contains("badgeNumber")) n.badgeNumber = e["badgeNumber"].get<int>();
            n.fireTime = std::time_t(e.at("fireTime").get<int64_t>());
            nextId_ = std::max(nextId_, n.id + 1);
            pending_.push_back(std::move(n));
        }
    } catch (const std::exception& ex) {
        engine::Log::Error("Reminder schedule {0} is not readable ({1}); it starts empty", path_, ex.what());
        pending_.clear();
    }
}

void DesktopNotifications::Save() {
    dirty_ = false;
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_) list.push_back(ToJson(n));
    engine::WriteFileAtomic(path_, nlohmann::json{{"pending", list}}.dump(1));
}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    for (const NotificationChannel& c : channels) {
        bool known = std::any_of(channels_.begin(), channels_.end(), [&](auto& k) { return k.id == c.id; });
        if (!known) channels_.push_back(c);
    }
}

int DesktopNotifications::Schedule(const LocalNotification& n) {
    LocalNotification copy = n;
    copy.id = nextId_++;
    pending_.push_back(copy);
    dirty_ = true;
    return copy.id;
}

void DesktopNotifications::CancelAll() {
    pending_.clear();
    dirty_ = true;
}

void DesktopNotifications::Cancel(int id) {
    std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; });
    dirty_ = true;
}

void DesktopNotifications::CancelAllDisplayed() {
    // Shown desktop notifications belong to the notification server; nothing is held here.
}

void DesktopNotifications::Tick(std::time_t now) {
    std::vector<LocalNotification> due;
    for (const LocalNotification& n : pending_)
        if (n.fireTime <= now) due.push_back(n);
    std::erase_if(pending_, [now](const LocalNotification& n) { return n.fireTime <= now; });
    if (!due.empty()) dirty_ = true;
    if (dirty_) Save();
    for (const LocalNotification& n : due) {
        if (now - n.fireTime > kStaleSeconds) continue;
        std::string body = n.bodyKey.empty() ? n.body : engine::Localization::Get(n.bodyKey);
        if (show) show(n.title, body);
    }
}

}  // namespace propbox
