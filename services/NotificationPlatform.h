// NotificationPlatform.h — the device's local notifications: channels, scheduling, cancelling,
// and whether this launch was opened from a notification.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace propbox {

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    int id = 0;                 // given by Schedule
    std::string title;
    std::string body;
    std::string bodyKey;        // locale key of the body, shown in the language of the moment
    std::string group;
    std::string smallIcon, largeIcon;
    std::optional<int> badgeNumber;
    std::time_t fireTime = 0;
};

class NotificationPlatform {
public:
    virtual ~NotificationPlatform() = default;
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual int Schedule(const LocalNotification& n) = 0;   // returns the new id
    virtual void CancelAll() = 0;
    virtual void Cancel(int id) = 0;
    virtual bool OpenedFromNotification() const = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;
    // Called about once a second while the app runs; a desktop shows what has come due.
    virtual void Tick(std::time_t) {}
    // True when the stored schedule was lost (damaged and set aside) at start: the month's
    // reminders must be scheduled again.
    virtual bool ScheduleLost() const { return false; }
};

}  // namespace propbox
