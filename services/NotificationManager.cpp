/*
 * Fills the rest of the current month with local reminders and remembers in the preferences which
 * month was done. Awake notes today's date, then Start registers the channels and compares that
 * date with the stored month. When a schedule is due, a routine cancels the old reminders and
 * sends each remaining day's slots to the platform. Update separately passes the current time to
 * the platform about once a second.
 */
#include "services/NotificationManager.h"

#include <chrono>

#include "services/KeepFirstCopy.h"
#include "ui/LocalizedText.h"

namespace propbox {

namespace {
bool IsWeekend(int wday) { return wday == 0 || wday == 6; }

// Lets mktime normalise an out-of-range date. For February 2024 the fields say day 0 of March,
// which becomes 29 February; for December tm_mon is 12, which rolls into January and back to 31
// December. Noon keeps a daylight-saving shift from changing the day.
int DaysInMonth(int year, int month) {   // month 1–12
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;   // the next month …
    t.tm_mday = 0;      // … day 0: the last day of this one
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t.tm_mday;
}
}  // namespace

void NotificationManager::Awake() {
    if (!KeepFirstCopy(*this, instance)) return;
    std::tm now = Now();
    currentDay = now.tm_mday;
    currentMonth = now.tm_mon + 1;
    currentYear = now.tm_year + 1900;
}

void NotificationManager::OnDestroy() {
    // Only the registered copy clears the handle, so destroying a duplicate leaves the one in use
    // registered.
    if (instance.Get() == this) instance.Reset();
}

std::tm NotificationManager::Now() const {
    if (clock) return clock();
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void NotificationManager::Start() {
    // A duplicate stops here, otherwise the month could be scheduled twice.
    if (instance.Get() != this) return;
    if (!manager) {
        engine::Log::Error("NotificationManager has no notification platform; no reminder is scheduled");
        return;
    }
    if (!isInited) RegisterChannels();
    I_OnInit();
}

void NotificationManager::Update() {
    if (!manager) return;
    // Unscaled time keeps the ticks coming while the game clock is slowed or stopped. The counter
    // restarts at 1 whatever the overshoot, so a long frame causes one tick, not several.
    untilTick_ -= engine::Time::UnscaledDeltaTime();
    if (untilTick_ > 0) return;
    untilTick_ = 1;
    // The moment as a plain count of seconds: the local calendar (mktime, localtime) is only
    // needed for a test's clock, and would cost the frame its time-zone look-ups.
    std::time_t now = std::time(nullptr);
    if (clock) {
        std::tm local = clock();
        now = std::mktime(&local);
    }
    manager->Tick(now);
}

void NotificationManager::RegisterChannels() {
    std::vector<NotificationChannel> channels;
    for (const NotiData& d : data.dataList) channels.push_back({d.channelID, d.channelName, d.channelDes});
    manager->Initialize(channels);
    isInited = true;
}

void NotificationManager::ScheduleNotification() {
    if (!manager) return;
    if (!isInited) RegisterChannels();
    StartRoutine(NotificationSchedule());
}

void NotificationManager::CancelPendingNotificationItem(int id) {
    if (manager) manager->Cancel(id);
}

void NotificationManager::I_OnInit() {
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    int month = prefs.GetInt("monthNoti", 0);
    int year = prefs.GetInt("YeahNoti", 0);
    // Due when nothing is stored yet or the stored month has passed. With 12/2024 stored and
    // 1/2025 now, the smaller year decides, although month 12 is greater than 1. A stored month in
    // the future, after the clock was set back, is not due.
    bool due = (month == 0 && year == 0) || year < currentYear || (year == currentYear && month < currentMonth);
    // A schedule lost to a damaged file is made again, not left empty until next month.
    if (due || manager->ScheduleLost()) ScheduleNotification();
    if (manager->OpenedFromNotification()) manager->CancelAllDisplayed();
}

engine::Routine NotificationManager::NotificationSchedule() {
    // The old reminders go first, so that running this again in the same month leaves no
    // duplicates.
    manager->CancelAll();
    monthNoti = currentMonth;
    yearNoti = currentYear;
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    prefs.SetInt("monthNoti", monthNoti);
    prefs.SetInt("YeahNoti", yearNoti);
    prefs.Save();

    const int h = Now().tm_hour;
    const int last = DaysInMonth(currentYear, currentMonth);
    for (int d = currentDay; d <= last; ++d) {
        dateValue = d;
        std::tm day = Now();
        day.tm_mday = d;
        day.tm_hour = 12;
        day.tm_isdst = -1;
        // mktime also recomputes tm_wday for the changed date; without it every day would be
        // judged by today's weekday.
        std::mktime(&day);
        bool today = d == currentDay;
        if (!IsWeekend(day.tm_wday)) {
            // The bounds are whole hours just below the targets 12 and 21, so change them
            // together. At 11:59 h is 11 and the noon reminder is still sent; at 12:05 h is 12 and
            // it is left out.
            if (!today || h <= 11) SendNotification(NotiType::DAILY_12_AM, FireTime(target12am, d));
            if (!today || h <= 20) SendNotification(NotiType::DAILY_9_PM, FireTime(target9pm, d));
        } else {
            const NotiDataConfig slots[] = {{11, NotiType::WEEKEND_11AM}, {15, NotiType::WEEKEND_15PM},
                                            {19, NotiType::WEEKEND_19PM}, {22, NotiType::WEEKEND_22PM}};
            for (const NotiDataConfig& s : slots)
                if (!today || h < s.time) SendNotification(s.type, FireTime(s.time, d));
        }
    }
    // The only suspension point: the whole month is scheduled without a pause, and this co_await
    // is what makes the function a coroutine.
    co_await engine::NextFrame();
}

std::time_t NotificationManager::FireTime(int hour, int day) const {
    std::tm t = Now();
    t.tm_mday += day - currentDay;
    t.tm_hour = hour;
    t.tm_min = 0;
    t.tm_sec = 0;
    // With -1 mktime works out whether daylight saving applies on that date, so noon stays noon
    // after the clocks change.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// A kind without an authored entry is passed over silently. An exception costs only this one
// reminder, and the loop over the month goes on.
void NotificationManager::SendNotification(NotiType type, std::time_t fireTime) {
    const NotiData* entry = data.Find(type);
    if (!entry) return;
    try {
        LocalNotification n;
        n.title = kProductName;
        n.body = LocalizedText::Get(entry->content);
        n.bodyKey = entry->content;
        n.group = entry->channelID.empty() ? channelId : entry->channelID;
        n.fireTime = fireTime;
        n.smallIcon = entry->smallIconName;
        n.largeIcon = entry->largeIconName;
        manager->Schedule(n);
    } catch (const std::exception& e) {
        engine::Log::Error("Reminder {0} is dropped: {1}", NotiTypeName(type), e.what());
    }
}

}  // namespace propbox
