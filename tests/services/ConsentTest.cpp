/*
 * Checks how a consent answer governs the analytics file and the gate for ad requests. The fixture
 * starts the analytics and consent components in one batch, asks the question as the app would,
 * and the tests then tap the dialog and read back the preferences and the written event lines. A
 * reboot followed by a new launch shows what a stored answer changes.
 */
#include "services/AnalyticsManager.h"
#include "services/ConsentGate.h"
#include "services/ConsentStore.h"
#include "services/GDPRManager.h"
#include "services/LocalConsent.h"
#include "tests/services/ServicesWorld.h"

using namespace propbox;

namespace {
class Consent : public services_test::ServicesWorld {
protected:
    // The same flag goes to the analytics component and to the local provider, so both agree on
    // whether an answer is needed. Both are configured inside the batch, before the first frames
    // run.
    void Launch(bool required = true) {
        E().BeginBatch();
        Events();
        E().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>().consentRequired = required;
        E().CreateObject("GDPRManager").AddComponent<GDPRManager>().provider = std::make_unique<LocalConsent>(E(), required);
        E().EndBatch();
        RunFrames(4);
        // The app asks once its loading screen is done.
        GDPRManager::instance->AskThen({*GDPRManager::instance, [this] { ++answered; }});
        RunFrames(2);
    }
    int answered = 0;
    // Flushing first matters: an event that may be written reaches the file before it is read, so
    // an empty result means the event was held back or dropped, not merely buffered. Names come
    // back in file order.
    std::vector<std::string> Logged() {
        AnalyticsManager::Instance()->Flush();
        std::vector<std::string> names;
        for (auto& l : ReadJsonLines("analytics.jsonl")) names.push_back(l["name"]);
        return names;
    }
};
}  // namespace

TEST_F(Consent, TheDialogAsksOnceAndADeclineKeepsAnalyticsOff) {
    Launch();
    ASSERT_TRUE(Visible("ConsentDialog/btnDecline"));
    AnalyticsManager::Instance()->LogPlayModeEvent("minesweeper");
    EXPECT_TRUE(Logged().empty()) << "events wait for the answer";
    ASSERT_TRUE(Tap("ConsentDialog/btnDecline"));
    RunFrames(4);
    EXPECT_FALSE(Visible("ConsentDialog"));
    EXPECT_EQ(ConsentStore::Stored(E().Prefs()), ConsentAnswer::Declined);
    AnalyticsManager::Instance()->LogSelectEvent("minesweeper_selected", "mode", "Beginner");
    EXPECT_TRUE(Logged().empty()) << "nothing before or after a decline is written";

    Reboot();
    Launch();
    EXPECT_FALSE(Visible("ConsentDialog")) << "an answered question is not asked again";
    AnalyticsManager::Instance()->LogPlayModeEvent("minesweeper");
    EXPECT_TRUE(Logged().empty());
}

TEST_F(Consent, TheQuestionWaitsUntilAskedAndNoAdRequestGoesOutBeforeItsAnswer) {
    // Built by hand because Launch asks the question itself, and this test has to look at the
    // dialog and the gate before anyone has asked.
    E().BeginBatch();
    Events();
    E().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    E().CreateObject("GDPRManager").AddComponent<GDPRManager>().provider = std::make_unique<LocalConsent>(E(), true);
    E().EndBatch();
    RunFrames(4);
    EXPECT_FALSE(Visible("ConsentDialog")) << "not while the loading screen runs";
    EXPECT_FALSE(ConsentGate::Open(E()));
    int answered = 0;
    GDPRManager::instance->AskThen({*GDPRManager::instance, [&] { ++answered; }});
    RunFrames(2);
    ASSERT_TRUE(Visible("ConsentDialog/btnDecline"));
    EXPECT_FALSE(ConsentGate::Open(E()));
    ASSERT_TRUE(Tap("ConsentDialog/btnDecline"));
    RunFrames(4);
    EXPECT_TRUE(ConsentGate::Open(E())) << "the answer opens the gate, a decline too";
    EXPECT_EQ(answered, 1);

    Reboot();
    Launch();
    EXPECT_TRUE(ConsentGate::Open(E())) << "answered on an earlier launch";
    EXPECT_EQ(answered, 1) << "nothing to ask: the app goes on at once";
}

TEST_F(Consent, AnAcceptWritesWhatWaitedAndEverythingAfter) {
    Launch();
    AnalyticsManager::Instance()->LogPlayModeEvent("minesweeper");
    ASSERT_TRUE(Tap("ConsentDialog/btnAccept"));
    RunFrames(4);
    AnalyticsManager::Instance()->LogSelectEvent("minesweeper_selected", "mode", "Beginner");
    // The event logged while the dialog was open comes first, then the one logged after the
    // accept, so waiting events keep their order.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"play_mode", "minesweeper_selected"}));
    auto lines = ReadJsonLines("analytics.jsonl");
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"mode", "minesweeper"}}));
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"mode", "Beginner"}}));
}

TEST_F(Consent, WhenTheSettingsAskForNoConsentThereIsNoDialogAndAnalyticsRun) {
    Launch(false);
    EXPECT_FALSE(Visible("ConsentDialog"));
    AnalyticsManager::Instance()->LogPlayModeEvent("minesweeper");
    EXPECT_EQ(Logged(), std::vector<std::string>{"play_mode"});
}
