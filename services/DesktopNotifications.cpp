/*
 * Keeps a list of reminders with their fire times, stores it as JSON and shows the ones that fall
 * due. Schedule and the two cancel calls change pending_ and set dirty_; the file is written
 * later, by Tick or the destructor. Due reminders are found when Tick is called, so nothing
 * appears while the app is closed. Load rebuilds the list at construction, either whole or not at
 * all. Showing goes through the function in `show`, which tries libnotify first and falls back to
 * a toast.
 */
#include "services/DesktopNotifications.h"

#include <algorithm>
#include <dlfcn.h>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/RecordFields.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/devices/Devices.h"
#include "engine/devices/Localization.h"

namespace propbox {

namespace {
// libnotify through dlopen, so a build needs nothing more and a machine without it still runs.
class LibNotify {
public:
    // The library is opened at the first call and stays open for the rest of the process.
    static LibNotify& Get() {
        static LibNotify lib;
        return lib;
    }
    bool Show(const std::string& title, const std::string& body) {
        if (!ready_) return false;
        void* n = new_(title.c_str(), body.c_str(), nullptr);
        if (!n) return false;
        bool ok = show_(n, nullptr) != 0;
        // The new notification comes with a reference that the caller owns; it is given back here,
        // after showing.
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
        // This symbol lives in GObject, not in libnotify itself; dlsym finds it because it also
        // searches the libraries the handle depends on.
        unref_ = reinterpret_cast<UnrefFn>(dlsym(handle_, "g_object_unref"));
        // notify_init is called last, once the symbols Show cannot do without are found. unref_ is
        // not among them, so Show tests it separately.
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
    // Left out when unset, so that reading back can tell no badge from a badge of 0.
    if (n.badgeNumber) j["badgeNumber"] = *n.badgeNumber;
    return j;
}
}  // namespace

DesktopNotifications::DesktopNotifications(std::string dataFolder, bool openedFromNotification, bool readOnly)
    : readOnly_(readOnly), path_(dataFolder + "/notifications.json"), opened_(openedFromNotification) {
    show = [](const std::string& title, const std::string& body) {
        if (!LibNotify::Get().Show(title, body)) engine::Devices::GetToast().Show(title + ": " + body, 4.0f);
    };
    Load();
}

DesktopNotifications::~DesktopNotifications() {
    // The last chance to save, so it does not ask retry_ whether another try is due.
    if (dirty_) Save();
}

namespace {
// A time stamp of the schedule file: from 1970 to the end of year 9999.
constexpr int64_t kLatestTime = 253402300799;

// Builds one reminder and throws at the first bad field, naming its place, such as
// "pending[2].fireTime". id and fireTime must be there; the other fields keep their defaults when
// absent. A throw makes Load reject the whole file.
LocalNotification ReadReminder(const nlohmann::json& e, size_t index) {
    const std::string at = "pending[" + std::to_string(index) + "].";
    // The final dot is cut off here: "pending[2]." becomes "pending[2]".
    if (!e.is_object()) throw RecordFieldError(at.substr(0, at.size() - 1), "an object", e);
    auto key = [&](const char* name) { return at + name; };
    LocalNotification n;
    auto read = [&](const char* name, auto& out) {
        auto it = e.find(name);
        if (it != e.end()) record_fields::ReadValue(*it, key(name), out);
    };
    auto required = [&](const char* name) -> const nlohmann::json& {
        auto it = e.find(name);
        if (it == e.end()) throw RecordFieldError(key(name), "a value", nlohmann::json(nlohmann::json::value_t::discarded));
        return *it;
    };
    record_fields::ReadValue(required("id"), key("id"), n.id);
    if (n.id < 1) throw RecordFieldError(key("id"), "a whole number from 1 to 2147483647", required("id"));
    int64_t fire = 0;
    record_fields::ReadValue(required("fireTime"), key("fireTime"), fire);
    // Tested as int64_t, before the conversion to time_t.
    if (fire < 0 || fire > kLatestTime) throw RecordFieldError(key("fireTime"), "a time from 0 to 253402300799", required("fireTime"));
    n.fireTime = std::time_t(fire);
    read("title", n.title);
    read("body", n.body);
    read("bodyKey", n.bodyKey);
    read("group", n.group);
    read("smallIcon", n.smallIcon);
    read("largeIcon", n.largeIcon);
    if (e.contains("badgeNumber")) {
        int badge = 0;
        read("badgeNumber", badge);
        n.badgeNumber = badge;
    }
    return n;
}
}  // namespace

void DesktopNotifications::Load() {
    // A schedule that is there but gives nothing (not JSON, unreadable) is lost as surely as
    // one of the wrong shape: either way the month's reminders are made again.
    bool unusable = false;
    auto j = engine::ReadJsonFile(path_, &unusable);
    if (!j) {
        lost_ = unusable;
        return;
    }
    try {
        record_fields::RequireObject(*j);
        const nlohmann::json* list = j->contains("pending") ? &(*j)["pending"] : nullptr;
        if (!list || !list->is_array())
            throw RecordFieldError("pending", "a list", list ? *list : nlohmann::json(nlohmann::json::value_t::discarded));
        for (size_t i = 0; i < list->size(); ++i) {
            LocalNotification n = ReadReminder((*list)[i], i);
            // Leaves nextId_ above the highest id read: 3, 7 and 5 give 8. The saturating add
            // keeps 2147483647 from overflowing; Schedule then finds that id taken and goes on
            // from 1.
            nextId_ = std::max(nextId_, engine::SaturatingAdd(n.id, 1));
            pending_.push_back(std::move(n));
        }
    } catch (const std::exception& ex) {
        // Set aside whole, so the damaged schedule is neither half read nor saved over.
        engine::MoveAside(path_, ex.what());
        // Reminders read before the bad one are thrown away too.
        pending_.clear();
        nextId_ = 1;
        lost_ = true;
    }
}

void DesktopNotifications::Save() {
    if (readOnly_) {
        // Cleared as if saved; otherwise Tick would keep coming back here for a file that may not
        // be written.
        dirty_ = false;
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_) list.push_back(ToJson(n));
    std::string problem;
    if (engine::WriteFileAtomic(path_, nlohmann::json{{"pending", list}}.dump(1), &problem)) {
        dirty_ = false;
        retry_.Succeeded();
    } else {
        // dirty_ stays set, so Tick tries again once retry_ is due.
        retry_.Failed(problem);
    }
}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    for (const NotificationChannel& c : channels) {
        // The first channel with an id stays; a later one with the same id is ignored, so repeated
        // calls add no duplicates.
        bool known = std::any_of(channels_.begin(), channels_.end(), [&](auto& k) { return k.id == c.id; });
        if (!known) channels_.push_back(c);
    }
}

// Gives the copy an id of its own, whatever n.id holds, and returns it for use with Cancel. With
// nextId_ at 5 and ids 5 and 6 pending, the reminder gets 7 and nextId_ becomes 8.
int DesktopNotifications::Schedule(const LocalNotification& n) {
    LocalNotification copy = n;
    // Ids count up from 1; past the largest int they start again, skipping pending ones.
    auto taken = [&](int id) {
        return std::any_of(pending_.begin(), pending_.end(), [id](const LocalNotification& p) { return p.id == id; });
    };
    auto next = [](int id) { return id == std::numeric_limits<int>::max() ? 1 : id + 1; };
    if (nextId_ < 1) nextId_ = 1;
    while (taken(nextId_)) nextId_ = next(nextId_);
    copy.id = nextId_;
    nextId_ = next(nextId_);
    pending_.push_back(copy);
    dirty_ = true;
    return copy.id;
}

void DesktopNotifications::CancelAll() {
    // nextId_ goes on counting rather than starting again at 1.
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
    // Due reminders are copied out first, so `show` may schedule or cancel without disturbing the
    // loop below.
    std::vector<LocalNotification> due;
    for (const LocalNotification& n : pending_)
        if (n.fireTime <= now) due.push_back(n);
    std::erase_if(pending_, [now](const LocalNotification& n) { return n.fireTime <= now; });
    if (!due.empty()) dirty_ = true;
    // Comes before the showing: once this save has succeeded, a stop in between loses a reminder
    // rather than showing it again at the next start.
    if (dirty_ && retry_.Due()) Save();
    for (const LocalNotification& n : due) {
        // A reminder overdue by more than the limit, perhaps because the app was closed, has been
        // removed from the list but is not shown.
        if (now - n.fireTime > kStaleSeconds) continue;
        // A key wins over the stored body, and its text is looked up at showing time, not at
        // scheduling.
        std::string body = n.bodyKey.empty() ? n.body : engine::Localization::Get(n.bodyKey);
        if (show) show(n.title, body);
    }
}

}  // namespace propbox
