// DesktopNotifications.h — local notifications on a desktop: the schedule is kept in
// notifications.json in the data folder, and while the app runs a reminder that comes due is
// shown as a desktop notification (libnotify, loaded at run time, when present) or a toast.
// A damaged schedule (a time stamp or id out of range included) is set aside as .corrupt.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Files.h"
#include "services/NotificationPlatform.h"

namespace propbox {

class DesktopNotifications : public NotificationPlatform {
public:
    // With `readOnly` (a data folder that cannot be written) the schedule lives in memory.
    DesktopNotifications(std::string dataFolder, bool openedFromNotification, bool readOnly = false);
    ~DesktopNotifications() override;

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    int Schedule(const LocalNotification& n) override;
    void CancelAll() override;
    void Cancel(int id) override;
    bool OpenedFromNotification() const override { return opened_; }
    void CancelAllDisplayed() override;
    std::vector<LocalNotification> Pending() const override { return pending_; }
    void Tick(std::time_t now) override;
    bool ScheduleLost() const override { return lost_; }

    // How a due reminder reaches the user; the default is libnotify, else a toast.
    std::function<void(const std::string& title, const std::string& body)> show;
    // Reminders that came due more than this long ago (the app was closed) are dropped unseen.
    static constexpr std::time_t kStaleSeconds = 3600;

    const std::string& Path() const { return path_; }

private:
    void Save();
    void Load();
    bool dirty_ = false;   // the schedule file is behind; written at the next tick or at the end
    bool lost_ = false;    // the stored schedule was damaged and set aside
    bool readOnly_ = false;
    std::string path_;
    bool opened_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    int nextId_ = 1;
    engine::SaveRetry retry_{"the reminder schedule"};
};

}  // namespace propbox
