// NotificationManager.h — schedules the local reminders for the rest of the current month at
// the first launch of each month: 12:00 and 21:00 on weekdays, 11:00, 15:00, 19:00 and 22:00
// on weekends (today only the slots still ahead). Texts come from NotificationConfig.
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "services/NotificationConfig.h"
#include "services/NotificationPlatform.h"

namespace propbox {

class NotificationManager : public engine::Component {
    PROPBOX_TYPE_NAME(NotificationManager)
public:
    static inline engine::Handle<NotificationManager> instance;
    static constexpr const char* kProductName = "Propbox";

    NotificationConfig data;                          // authored
    std::unique_ptr<NotificationPlatform> manager;    // authored
    std::function<std::tm()> clock;                   // local time now; authored for tests
    bool isInited = false;
    std::string channelId = "default_channel";
    int32_t monthNoti = 0, yearNoti = 0;
    int32_t target12am = 12, target9pm = 21;
    int32_t currentDay = 0, currentMonth = 0, currentYear = 0;
    int32_t dateValue = 0;

    void ScheduleNotification();
    void CancelPendingNotificationItem(int id);

    void Awake() override;
    void Start() override;
    void Update() override;
    // Reminders are looked at once a second.
    double NextFrameNeeded() const override { return manager ? std::max(0.0f, untilTick_) : kNoFrameNeeded; }
    void OnDestroy() override;

private:
    std::tm Now() const;
    void RegisterChannels();
    void I_OnInit();
    engine::Routine NotificationSchedule();
    std::time_t FireTime(int hour, int day) const;
    void SendNotification(NotiType type, std::time_t fireTime);
    float untilTick_ = 0;
};

}  // namespace propbox
