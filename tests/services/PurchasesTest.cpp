/*
 * Follows a remove-ads purchase from the request to the stored right, with a store that answers
 * after a set delay and one that answers at once. The Purchases component owns its store, passes
 * the result to the caller and records the right when the purchase succeeded or the store later
 * lists it as owned. A reboot shows what was really kept.
 */
#include "services/LocalPurchaseStore.h"
#include "services/NoAds.h"
#include "services/Purchases.h"
#include "services/ServiceSettings.h"
#include "tests/services/ServicesWorld.h"

using namespace propbox;

namespace {
class Store : public services_test::ServicesWorld {
protected:
    // The store is built with a reference to the component that then owns it, and is set before
    // the batch ends. One frame lets the component start.
    Purchases& Launch(PurchaseSettings settings) {
        E().BeginBatch();
        Purchases& p = E().CreateObject("Purchases").AddComponent<Purchases>();
        p.store = std::make_unique<LocalPurchaseStore>(p, settings);
        E().EndBatch();
        RunFrames(1);
        return p;
    }
};
}  // namespace

TEST_F(Store, EachOutcomeOfTheStandInEndsThePurchaseOnceAndOnlyABoughtOneIsKept) {
    struct Case { PurchaseOutcome outcome; bool kept; };
    for (const Case& c : {Case{PurchaseOutcome::Purchased, true}, Case{PurchaseOutcome::Failed, false},
                          Case{PurchaseOutcome::Cancelled, false}, Case{PurchaseOutcome::Pending, false}}) {
        Reboot();
        E().Prefs().DeleteKey(NoAds::kPref);   // each case starts as a fresh install
        E().Prefs().Save();
        PurchaseSettings s;
        s.outcome = c.outcome;
        s.seconds = 0.5;
        s.priceText = "€2.49";
        Purchases& p = Launch(s);
        EXPECT_EQ(p.RemoveAdsPrice(), "€2.49");
        std::vector<PurchaseResult> results;
        p.BuyRemoveAds({p, [&](const PurchaseResult& r) { results.push_back(r); }});
        EXPECT_TRUE(p.Busy());
        std::vector<PurchaseResult> second;
        // Sent while the first is still running. Its failure arrives inside the call, and the
        // first purchase goes on undisturbed.
        p.BuyRemoveAds({p, [&](const PurchaseResult& r) { second.push_back(r); }});
        ASSERT_EQ(second.size(), 1u) << "one purchase at a time: the second fails at once";
        EXPECT_EQ(second[0].outcome, PurchaseOutcome::Failed);
        // The store answers after 0.5 s, so 0.4 s is too early and the further 0.2 s takes it past
        // the answer.
        RunSeconds(0.4f);
        EXPECT_TRUE(results.empty()) << "the store has not answered yet";
        RunSeconds(0.2f);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].outcome, c.outcome);
        // Only a failure carries a message; the other three outcomes must leave it empty.
        EXPECT_EQ(results[0].message.empty(), c.outcome != PurchaseOutcome::Failed);
        EXPECT_FALSE(p.Busy());
        EXPECT_EQ(NoAds::Bought(E()), c.kept);
        // Another second makes sure that the result is not delivered twice.
        RunSeconds(1);
        EXPECT_EQ(results.size(), 1u);

        Reboot();   // what a restart finds
        EXPECT_EQ(NoAds::Bought(E()), c.kept);
    }
}

namespace {
// A phone's store whose payment clears while the app is in the background.
class ClearingStore : public PurchaseStore {
public:
    std::vector<std::string> owned;
    std::string PriceText(const std::string&) const override { return "1,99 €"; }
    // Answers before returning, so the test can read the outcome straight after BuyRemoveAds
    // without running frames.
    void Purchase(const std::string&, std::function<void(const PurchaseResult&)> done) override {
        done({PurchaseOutcome::Pending, ""});
    }
    void QueryOwned(std::function<void(const std::vector<std::string>&)> done) override { done(owned); }
};
}  // namespace

TEST_F(Store, APendingPaymentGrantsNoAdsWhenTheStoreListsItAsOwned) {
    E().BeginBatch();
    Purchases& p = E().CreateObject("Purchases").AddComponent<Purchases>();
    auto store = std::make_unique<ClearingStore>();
    // Kept so the test can change the owned list after the component has taken over the store.
    ClearingStore& s = *store;
    p.store = std::move(store);
    E().EndBatch();
    RunFrames(1);
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    p.BuyRemoveAds({p, [&](const PurchaseResult& r) { outcome = r.outcome; }});
    EXPECT_EQ(outcome, PurchaseOutcome::Pending);
    EXPECT_FALSE(NoAds::Bought(E()));
    E().SetPaused(true);
    s.owned = {"remove_ads"};   // paid meanwhile
    // Coming back from the pause makes the component query the owned items. This store answers in
    // the same call, so the right is there without a frame in between.
    E().SetPaused(false);
    EXPECT_TRUE(NoAds::Bought(E())) << "asked again on coming back";
}

TEST_F(Store, APurchaseEndingAfterItsFrontIsGoneChangesNothing) {
    PurchaseSettings s;
    s.seconds = 0.5;
    Purchases& p = Launch(s);
    int calls = 0;
    p.BuyRemoveAds({p, [&](const PurchaseResult&) { ++calls; }});
    // Destroyed while the 0.5 s purchase is running. The callback is bound to p, so it must not
    // run any more, and p itself must not be used after this.
    E().Destroy(p.GetSceneObject());
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(NoAds::Bought(E()));
}

TEST_F(Store, TheSettingsFileNamesABadOutcomeAndKeepsTheDefault) {
    engine::LogCapture logs;
    ServiceSettings s;
    // The unknown outcome is refused alone: the price and the delay from the same object are still
    // taken over. The second Apply works on the same settings and shows that a known outcome
    // replaces the default.
    ServiceSettings::Apply(nlohmann::json::parse(R"({"purchases": {"outcome": "maybe", "priceText": "$0.99", "seconds": 2}})"),
                           "services.json", s);
    EXPECT_EQ(s.purchases.outcome, PurchaseOutcome::Purchased);
    EXPECT_EQ(s.purchases.priceText, "$0.99");
    EXPECT_EQ(s.purchases.seconds, 2.0);
    EXPECT_TRUE(logs.Contains("outcome")) << "the bad key is named";
    ServiceSettings::Apply(nlohmann::json::parse(R"({"purchases": {"outcome": "cancelled"}})"), "services.json", s);
    EXPECT_EQ(s.purchases.outcome, PurchaseOutcome::Cancelled);
}
