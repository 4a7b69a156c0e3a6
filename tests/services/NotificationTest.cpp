/*
 * Checks which reminders a launch schedules and how the desktop platform stores and shows them.
 * The first tests give the manager a recording platform and a fixed clock, then compare the fire
 * times and the stored month and year. The later ones use the desktop platform with its JSON file
 * in the data folder, including damaged files that must be moved aside. A schedule reported as
 * lost is what makes the manager fill the month again.
 */
#include <filesystem>

#include "services/DesktopNotifications.h"
#include "data/AssetFiles.h"
#include "services/NotificationManager.h"
#include "tests/services/ServicesWorld.h"

using namespace propbox;

namespace {
// Stands in for the system's notifications and keeps what the manager hands over. The opened and
// lost flags are set before launch and answer the manager's questions; the counters tell how often
// it cancelled.
class RecordingPlatform : public NotificationPlatform {
public:
    void Initialize(const std::vector<NotificationChannel>& c) override { channels = c; }
    // The id is the length of the list after adding, so the first reminder gets 1.
    int Schedule(const LocalNotification& n) override {
        scheduled.push_back(n);
        return int(scheduled.size());
    }
    // Emptying the list as well as counting means that scheduled holds just what was added after
    // the last cancel.
    void CancelAll() override { ++cancelAll; scheduled.clear(); }
    void Cancel(int) override {}
    bool OpenedFromNotification() const override { return opened; }
    void CancelAllDisplayed() override { ++cancelDisplayed; }
    std::vector<LocalNotification> Pending() const override { return scheduled; }
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    int cancelAll = 0, cancelDisplayed = 0;
    bool opened = false, lost = false;
    bool ScheduleLost() const override { return lost; }
};

// Takes ordinary calendar numbers and converts them to what std::tm expects: 2026 becomes 126 and
// December becomes 11.
std::tm LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    // Called for its effect on t: it fills in the weekday, which the plain fields leave at 0, a
    // Sunday. The reminder hours differ between weekdays and weekends, so the clock must carry the
    // right day.
    std::mktime(&t);
    return t;
}

// "day hour" of every scheduled reminder, in order.
std::vector<std::string> Slots(const RecordingPlatform& p) {
    std::vector<std::string> out;
    for (const LocalNotification& n : p.scheduled) {
        std::tm t{};
        // Converted back in the same local zone that LocalTime uses, so the expected hours hold in
        // whatever zone the test runs. Minutes and seconds must be 0, as reminders fall on full
        // hours.
        localtime_r(&n.fireTime, &t);
        EXPECT_EQ(t.tm_min, 0);
        EXPECT_EQ(t.tm_sec, 0);
        out.push_back(std::to_string(t.tm_mday) + " " + std::to_string(t.tm_hour));
    }
    return out;
}

class Reminders : public services_test::ServicesWorld {
protected:
    // Returns the platform that the manager owns, so the reference is valid only while that
    // manager keeps it. Tests that reboot have to take a new one from the next Launch.
    RecordingPlatform& Launch(std::tm now, bool opened = false, bool lost = false) {
        E().BeginBatch();
        auto& m = E().CreateObject("NotificationManager").AddComponent<NotificationManager>();
        m.data = NotificationConfig::Load(AssetFiles::Path("config/notifications.json"));
        auto platform = std::make_unique<RecordingPlatform>();
        platform->opened = opened;
        platform->lost = lost;
        // Taken before the move below, since the pointer is empty afterwards.
        RecordingPlatform& p = *platform;
        m.manager = std::move(platform);
        // A fixed time makes the result independent of the day on which the test runs.
        m.clock = [now] { return now; };
        E().EndBatch();
        RunFrames(2);
        return p;
    }
};
}  // namespace

TEST_F(Reminders, AFirstLaunchOnASaturdayAfternoonFillsTheRestOfTheMonth) {
    // 19 December 2026 is a Saturday; the month ends on Thursday the 31st.
    RecordingPlatform& p = Launch(LocalTime(2026, 12, 19, 16, 30));
    // Weekends have slots at 11, 15, 19 and 22, weekdays at 12 and 21. At 16:30 on Saturday the
    // 19th the first two slots are past, so 19 and 22 remain; Sunday has all four. The loops below
    // add 10, 8 and 8 more, 32 in all.
    std::vector<std::string> expected = {"19 19", "19 22", "20 11", "20 15", "20 19", "20 22"};
    for (int d = 21; d <= 25; ++d) for (int h : {12, 21}) expected.push_back(std::to_string(d) + " " + std::to_string(h));
    for (int d = 26; d <= 27; ++d) for (int h : {11, 15, 19, 22}) expected.push_back(std::to_string(d) + " " + std::to_string(h));
    for (int d = 28; d <= 31; ++d) for (int h : {12, 21}) expected.push_back(std::to_string(d) + " " + std::to_string(h));
    EXPECT_EQ(Slots(p), expected);
    EXPECT_EQ(p.cancelAll, 1) << "a schedule first cancels the previous one";
    // The month is stored counting from 1, unlike tm_mon, so December is 12.
    EXPECT_EQ(E().Prefs().GetInt("monthNoti"), 12);
    EXPECT_EQ(E().Prefs().GetInt("YeahNoti"), 2026);
    ASSERT_FALSE(p.scheduled.empty());
    const LocalNotification& first = p.scheduled.front();
    EXPECT_EQ(first.title, "Propbox");
    EXPECT_EQ(first.bodyKey, "noti_weekend_evening");
    EXPECT_EQ(first.body, "Your time bomb is waiting for a countdown.");
    EXPECT_EQ(first.group, "default_channel");
    EXPECT_FALSE(first.badgeNumber.has_value());
    EXPECT_EQ(p.channels.size(), 6u) << "one channel per authored entry";
}

TEST_F(Reminders, TheMonthlyCheckSchedulesOnlyAtTheFirstLaunchOfAMonth) {
    struct Case { const char* name; int storedMonth, storedYear; std::tm now; size_t reminders; bool scheduled; };
    // The counts follow from the slots left. From Wednesday 23 December at 9:00 there are 3
    // weekdays with 2, a weekend with 8 and 4 weekdays with 2: 6 + 8 + 8 = 22. On 30 January 2027
    // a whole weekend remains, 8. At noon on the 31st the 12 o'clock slot no longer counts, which
    // leaves 1.
    const Case cases[] = {
        {"second launch in the same month", 12, 2026, LocalTime(2026, 12, 23, 9, 0), 0, false},
        {"second launch, the stored schedule lost", 12, 2026, LocalTime(2026, 12, 23, 9, 0), 22, true},
        {"January after December (Saturday 30th, 9:00)", 12, 2026, LocalTime(2027, 1, 30, 9, 0), 8, true},
        {"last day of a month, a weekday, 22:00", 0, 0, LocalTime(2026, 12, 31, 22, 0), 0, true},
        {"last day of a month, a weekday, noon", 11, 2026, LocalTime(2026, 12, 31, 12, 0), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        // Written after the reboot and before Launch, because the manager compares them with the
        // clock as it starts.
        E().Prefs().SetInt("monthNoti", c.storedMonth);
        E().Prefs().SetInt("YeahNoti", c.storedYear);
        // The lost flag is read from the case's name, so renaming a case to include or drop the
        // word "lost" changes what it tests.
        RecordingPlatform& p = Launch(c.now, false, std::string(c.name).find("lost") != std::string::npos);
        EXPECT_EQ(p.scheduled.size(), c.reminders);
        // A month with no slot left still counts as scheduled: the old reminders are cancelled and
        // the month is stored, although nothing was added.
        EXPECT_EQ(p.cancelAll, c.scheduled ? 1 : 0);
        EXPECT_EQ(E().Prefs().GetInt("monthNoti"), c.scheduled ? c.now.tm_mon + 1 : c.storedMonth);
        EXPECT_EQ(E().Prefs().GetInt("YeahNoti"), c.scheduled ? c.now.tm_year + 1900 : c.storedYear);
    }
}

TEST_F(Reminders, ALaunchFromANotificationClearsTheDisplayedOnes) {
    RecordingPlatform& p = Launch(LocalTime(2026, 12, 23, 9, 0), true);
    EXPECT_EQ(p.cancelDisplayed, 1);
}

TEST_F(Reminders, TheDesktopKeepsItsScheduleOnDiskAndShowsWhatComesDueWhileRunning) {
    std::vector<std::string> shown;
    std::time_t now = std::time(nullptr);
    {
        // The block ends this object's life before another one opens the same folder, so the
        // second can know the schedule only from disk.
        DesktopNotifications desk(DataDir(), false);
        desk.show = [&](const std::string& title, const std::string& body) { shown.push_back(title + ": " + body); };
        // Three ages around the current time: 10 seconds late is shown, 2 hours late is dropped,
        // and 1 hour ahead stays pending. The body "old text" must not appear, since the text is
        // looked up by its key when shown.
        LocalNotification due{0, "Propbox", "old text", "noti_daily_noon", "", "", "", std::nullopt, now - 10};
        LocalNotification stale = due;
        stale.fireTime = now - 2 * 3600;
        LocalNotification later = due;
        later.fireTime = now + 3600;
        desk.Schedule(due);
        desk.Schedule(stale);
        desk.Schedule(later);
        engine::Localization::Select(2);   // the text is shown in the language of the moment
        desk.Tick(now);
        engine::Localization::Select(0);
        EXPECT_EQ(desk.Pending().size(), 1u);
    }
    ASSERT_EQ(shown.size(), 1u) << "a reminder missed while the app was closed is dropped";
    EXPECT_EQ(shown[0], "Propbox: " + engine::Localization::Locales()[2].strings.at("noti_daily_noon"));
    DesktopNotifications reopened(DataDir(), false);
    ASSERT_EQ(reopened.Pending().size(), 1u);
    EXPECT_EQ(reopened.Pending()[0].fireTime, now + 3600);

    EXPECT_FALSE(reopened.ScheduleLost());
}

// However the stored schedule is damaged, it is set aside and reported lost, so the month's
// reminders are scheduled again instead of never until next month.
TEST_F(Reminders, AScheduleDamagedInAnyWayIsKeptAsideAndMadeAgain) {
    const std::string path = DataDir() + "/notifications.json";
    struct Row { const char* text; const char* fault; };
    // Each fault is the start of the logged reason, opening bracket included. The rows cover a bad
    // entry, a wrong type, a missing list, a wrong top level, and text that fails to parse at the
    // start or breaks off.
    const Row rows[] = {
        {R"({"pending": [{"id": "x"}]})", "(key \"pending[0].id\""},
        {R"({"pending": 5})", "(key \"pending\": expected a list"},
        {R"({"other": []})", "(key \"pending\": expected a list, got nothing"},
        {R"([1, 2])", "(expected an object, got a list"},
        {"not JSON at all", "([json.exception.parse_error.101] parse error"},
        {R"({"pending": [)", "([json.exception.parse_error.101] parse error"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Removes the copy left by the previous row, so the existence check below speaks for this
        // row alone.
        std::filesystem::remove(path + ".corrupt");
        WriteFile("notifications.json", r.text);
        Reboot();
        E().Prefs().SetInt("monthNoti", 3);   // this month's reminders were made at an earlier start
        E().Prefs().SetInt("YeahNoti", 2026);
        engine::LogCapture logs;
        E().BeginBatch();
        auto& m = E().CreateObject("NotificationManager").AddComponent<NotificationManager>();
        m.data = NotificationConfig::Load(AssetFiles::Path("config/notifications.json"));
        m.manager = std::make_unique<DesktopNotifications>(DataDir(), false);
        // Same month and year as the stored pair, so the monthly check by itself would schedule
        // nothing. Reminders can be pending afterwards only because the platform reported its
        // schedule lost.
        m.clock = [] { return LocalTime(2026, 3, 10, 9, 0); };
        E().EndBatch();
        RunFrames(2);
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        EXPECT_TRUE(logs.Contains("Damaged file " + path + " " + r.fault)) << r.fault;
        EXPECT_FALSE(m.manager->Pending().empty()) << "the month's reminders are made again";
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(DesktopNotifications(DataDir(), false).ScheduleLost()) << "no file is no loss";
}

TEST_F(Reminders, AHostileIdOrTimeStampSetsTheScheduleAsideAndIdsNeverOverflow) {
    const std::string path = DataDir() + "/notifications.json";
    struct Row { const char* entry; const char* fault; };
    // The rows take values at and beyond the limits: the lowest and highest 64-bit times, a number
    // too large for an integer, an id above the 32-bit range, the id 0, a missing id and a
    // fractional badge number. One bad entry is enough to set the whole file aside.
    const Row rows[] = {
        {R"({"id": 1, "fireTime": -9223372036854775808})", "key \"pending[0].fireTime\": expected a time"},
        {R"({"id": 1, "fireTime": 1e300})", "key \"pending[0].fireTime\": expected a whole number"},
        {R"({"id": 1, "fireTime": 9223372036854775807})", "key \"pending[0].fireTime\": expected a time"},
        {R"({"id": 99999999999, "fireTime": 100})", "key \"pending[0].id\": expected a whole number"},
        {R"({"id": 0, "fireTime": 100})", "key \"pending[0].id\": expected a whole number from 1"},
        {R"({"fireTime": 100})", "key \"pending[0].id\": expected a value, got nothing"},
        {R"({"id": 1, "fireTime": 100, "badgeNumber": 2.5})", "key \"pending[0].badgeNumber\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        std::filesystem::remove(path + ".corrupt");
        WriteFile("notifications.json", std::string(R"({"pending": [)") + r.entry + "]}");
        engine::LogCapture logs;
        {
            DesktopNotifications desk(DataDir(), false);
            EXPECT_TRUE(desk.Pending().empty());
            desk.Tick(std::time(nullptr));
        }
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt")) << "kept aside, not saved over";
        EXPECT_TRUE(logs.Contains(std::string("Damaged file ") + path + " (" + r.fault)) << r.fault;
    }

    // The largest id is stored: the next one starts again at the lowest free id.
    const std::time_t later = std::time(nullptr) + 3600;
    // 2147483647 is the largest 32-bit int, so adding one to it would overflow. With 1 taken as
    // well, the next two ids must be 2 and 3. Both entries lie an hour ahead so that they are
    // still pending.
    WriteFile("notifications.json", R"({"pending": [{"id": 2147483647, "fireTime": )" + std::to_string(later) +
                                        R"(}, {"id": 1, "fireTime": )" + std::to_string(later) + "}]}");
    DesktopNotifications desk(DataDir(), false);
    ASSERT_EQ(desk.Pending().size(), 2u);
    EXPECT_EQ(desk.Schedule(LocalNotification{}), 2);
    EXPECT_EQ(desk.Schedule(LocalNotification{}), 3);
}
