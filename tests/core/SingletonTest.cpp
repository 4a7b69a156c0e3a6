/*
 * Shows when a MonoSingleton fills its slot and how often it calls Initiate. A component claims
 * the slot and is initiated when it wakes; Instance, finding the slot empty, searches the scene or
 * creates a temporary object, and initiates what it gets once more. Counter records the calls, so
 * the tests can tell the two paths apart.
 */
#include "core/MonoSingleton.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

namespace {
class Counter : public MonoSingleton<Counter> {
    PROPBOX_TYPE_NAME(Counter)
public:
    int initiated = 0;
    void Initiate() override { ++initiated; }
};
class Singletons : public testing_support::TestWorld {};
}  // namespace

TEST_F(Singletons, AManagerReachedBeforeItsCreationHookIsInitiatedTwice) {
    E().BeginBatch();   // as in a scene load: created, not yet woken
    Counter& c = E().CreateObject("Counter").AddComponent<Counter>();
    // Waking happens here, which gives the first Initiate.
    E().EndBatch();
    EXPECT_EQ(c.initiated, 1);
    Counter::Instance();
    EXPECT_EQ(c.initiated, 1) << "a filled slot is returned as it is";

    E().Quit();   // the quit hook empties the slot
    EXPECT_FALSE(Counter::HasInstance());
    // Quitting emptied the slot but left the component alive, so the search finds the same one and
    // initiates it a second time.
    EXPECT_EQ(Counter::Instance(), &c) << "found again in the scene";
    EXPECT_EQ(c.initiated, 2);
}

TEST_F(Singletons, ATemporaryManagerIsCreatedWithAWarningAndInitiatedTwice) {
    engine::LogCapture logs;
    Counter* c = Counter::Instance();
    ASSERT_NE(c, nullptr);
    // Once when the new component wakes, and once more by Instance.
    EXPECT_EQ(c->initiated, 2);
    EXPECT_EQ(c->GetSceneObject().Name(), "Temp Instance of Counter");
    EXPECT_EQ(logs.Count("No instance of Counter, a temporary one is created."), 1);
}

TEST_F(Singletons, ALaterComponentReplacesTheFirstSilently) {
    Counter& a = E().CreateObject("A").AddComponent<Counter>();
    engine::LogCapture logs;
    Counter& b = E().CreateObject("B").AddComponent<Counter>();
    // The latest to wake takes the slot; the first is neither initiated again nor reported.
    EXPECT_EQ(Counter::Instance(), &b);
    EXPECT_EQ(a.initiated, 1);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(Singletons, ADestroyedManagerLeavesAnEmptySlot) {
    Counter& a = E().CreateObject("A").AddComponent<Counter>();
    E().Destroy(a.GetSceneObject());
    RunFrames(1);
    EXPECT_FALSE(Counter::HasInstance());
}
