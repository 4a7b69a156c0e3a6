/*
 * Checks how the event dispatcher registers, posts and drops handlers, and what happens when a
 * handler changes the lists, throws or loses its owner. The listeners write their names into one
 * list held by the fixture, and each test posts events and compares that list with the calls it
 * expects in order. Taking the list also empties it, so every check sees only the calls since the
 * one before. The bus is looked up afresh at each use, because a scene load destroys it and the
 * next lookup makes a new one.
 */
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "tests/support/OwnerGoes.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

namespace {
// Appends its name to the list that calls points to. The pointer is null until Make sets it, and
// the handlers do not test it, so listeners that are to be called should come from Make.
struct Listener : engine::Component {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnEvent(std::any) { calls->push_back(name); }
    void Other(std::any) { calls->push_back(name + "-other"); }
};

class EventBus : public testing_support::TestWorld {
protected:
    Listener& Make(const char* n) {
        auto& l = E().CreateObject(n).AddComponent<Listener>();
        l.calls = &calls;
        l.name = n;
        return l;
    }
    EventDispatcher& Bus() { return *EventDispatcher::Instance(); }
    std::vector<std::string> Take() { auto c = calls; calls.clear(); return c; }
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(EventBus, HandlersRunInRegistrationOrderAndRemovalEmptiesTheKey) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Bus().RegisterListener(EventID::OnWinLevel, {&a, &Listener::OnEvent});
    Bus().RegisterListener(EventID::OnWinLevel, {&b, &Listener::OnEvent});
    Bus().PostEvent(EventID::OnWinLevel);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B"}));

    engine::LogCapture logs;
    // A handler built anew from the same owner and method is enough to remove the registered one;
    // the caller need not keep the original.
    Bus().RemoveListener(EventID::OnWinLevel, {&a, &Listener::OnEvent});
    Bus().PostEvent(EventID::OnWinLevel);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B"}));
    Bus().RemoveListener(EventID::OnWinLevel, {&b, &Listener::OnEvent});
    EXPECT_TRUE(Bus().HasKey(EventID::OnWinLevel)) << "the key stays with an empty list";
    Bus().PostEvent(EventID::OnWinLevel);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Bus().HasKey(EventID::OnWinLevel)) << "posting to an empty list removes the key";
    // One line for each of the two removals. The posts add none, not even the one that drops the
    // key.
    EXPECT_EQ(logs.Count("delete event listener OnWinLevel"), 2);
}

TEST_F(EventBus, IdentityIsOwnerPlusFunction) {
    Listener& a = Make("A");
    Bus().RegisterListener(EventID::OnFlagged, {&a, &Listener::OnEvent});
    // The same handler a second time is kept as a second entry. The removal below takes out just
    // one of the two, which leaves "A" once beside "A-other".
    Bus().RegisterListener(EventID::OnFlagged, {&a, &Listener::OnEvent});
    Bus().RegisterListener(EventID::OnFlagged, {&a, &Listener::Other});
    Bus().RemoveListener(EventID::OnFlagged, {&a, &Listener::OnEvent});
    Bus().PostEvent(EventID::OnFlagged);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A-other"}));

    engine::LogCapture logs;
    Listener& stranger = Make("S");
    Bus().RemoveListener(EventID::OnFlagged, {&stranger, &Listener::OnEvent});
    EXPECT_EQ(logs.Count("delete event listener OnFlagged"), 1) << "logged even when nothing is removed";
    EXPECT_EQ(Bus().ListenerCount(EventID::OnFlagged), 2u);
}

TEST_F(EventBus, APostRunsOnTheListAsItWasWhenItBegan) {
    Listener& a = Make("A");
    Listener& late = Make("Late");
    // A handler made from a lambda is told apart by its owner and the name given here. That is why
    // the removal inside can pass nullptr for the function and still find it.
    Bus().RegisterListener(EventID::Tutorial, EventHandler(&a, "adds", [&](std::any arg) {
        calls.push_back("A" + std::to_string(std::any_cast<int>(arg)));
        Bus().RegisterListener(EventID::Tutorial, {&late, &Listener::OnEvent});
        Bus().RemoveListener(EventID::Tutorial, EventHandler(&a, "adds", nullptr));
    }));
    // The first post reaches only A, though Late joined while it ran. By the second post A has
    // removed itself, so only Late is called.
    Bus().PostEvent(EventID::Tutorial, 3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A3"}));
    Bus().PostEvent(EventID::Tutorial, 4);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Late"}));
}

TEST_F(EventBus, NestedPostsEachKeepTheirOwnList) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    // Posting Tutorial from a ShowHint handler, whose handler then registers enough ShowHint
    // handlers to move that list: the outer post still runs on its own list.
    Bus().RegisterListener(EventID::ShowHint, EventHandler(&a, "outer", [&](std::any) {
        calls.push_back("outer");
        Bus().PostEvent(EventID::Tutorial);
        calls.push_back("outer again");
    }));
    // The inner post runs to its end inside the outer handler, hence the order outer, inner, outer
    // again. The 64 new handlers are not part of the outer post, and with the outer one they make
    // the 65 counted below.
    Bus().RegisterListener(EventID::Tutorial, EventHandler(&b, "inner", [&](std::any) {
        calls.push_back("inner");
        for (int i = 0; i < 64; ++i)
            Bus().RegisterListener(EventID::ShowHint, EventHandler(&b, "n" + std::to_string(i), [](std::any) {}));
    }));
    Bus().PostEvent(EventID::ShowHint);
    EXPECT_EQ(Take(), (std::vector<std::string>{"outer", "inner", "outer again"}));
    EXPECT_EQ(Bus().ListenerCount(EventID::ShowHint), 65u);
}

TEST_F(EventBus, AFailingHandlerStopsThePostAndReachesThePoster) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    // The post sends an int, so the cast to a pointer throws. The bus lets the exception through
    // to the caller, and B, registered after the failing handler, is not reached.
    Bus().RegisterListener(EventID::ChangeLanguge, EventHandler(&a, "bad", [](std::any arg) {
        (void)std::any_cast<engine::Component*>(arg);   // wrong argument type
    }));
    Bus().RegisterListener(EventID::ChangeLanguge, {&b, &Listener::OnEvent});
    EXPECT_THROW(Bus().PostEvent(EventID::ChangeLanguge, 5), std::bad_any_cast);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventBus, ASecondBusDestroysItselfAndASceneLoadDropsEveryRegistration) {
    E().RegisterScene("Next", 2, [](engine::Scene&) {});
    Listener& a = Make("A");
    EventDispatcher& bus = Bus();
    EXPECT_EQ(bus.GetSceneObject().Name(), "Singleton - EventDispatcher");
    bus.RegisterListener(EventID::OnGameLoad, {&a, &Listener::OnEvent});
    auto& second = E().CreateObject("Extra").AddComponent<EventDispatcher>();
    // Taken while the object still lives. Once the extra bus is gone the handle tests false, where
    // a plain reference would dangle.
    engine::Handle<engine::SceneObject> extra(second.GetSceneObject());
    RunFrames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(EventDispatcher::Instance(), &bus);
    EXPECT_EQ(bus.ListenerCount(EventID::OnGameLoad), 1u);

    // The load takes the listener and the old bus with it, so the references a and bus must not be
    // used past the next frame.
    E().LoadScene("Next");
    RunFrames(1);
    EXPECT_FALSE(EventDispatcher::HasInstance());
    // Asking for the instance makes a fresh bus, which knows nothing of the earlier registration.
    EventDispatcher::Instance()->PostEvent(EventID::OnGameLoad);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventBus, AHandlerWhoseOwnerWentWithoutRemovingItIsNeverCalledAndIsDropped) {
    using testing_support::OwnerEnd;
    for (OwnerEnd how : testing_support::kOwnerEnds) {
        SCOPED_TRACE(testing_support::OwnerEndName(how));
        // Every way of losing the owner starts from a fresh world, so nothing registered in one
        // round can count in the next.
        Reboot();
        // The bus and the staying listener are kept across loads so that they outlast the owner
        // even if it ends by a scene load. The one that goes is left out on purpose.
        E().KeepAcrossLoads(Bus().GetSceneObject());
        Listener& stays = Make("Stays");
        E().KeepAcrossLoads(stays.GetSceneObject());
        Listener& goes = Make("Goes");
        Bus().RegisterListener(EventID::OnWinLevel, {&goes, &Listener::OnEvent});
        // The departing owner registers once by method and once by name. This lambda does not
        // touch its owner, so a wrong call would show up as "named" in the list.
        Bus().RegisterListener(EventID::OnWinLevel, EventHandler(&goes, "named", [&](std::any) { calls.push_back("named"); }));
        Bus().RegisterListener(EventID::OnWinLevel, {&stays, &Listener::OnEvent});
        testing_support::EndOwner(E(), goes, how);
        Bus().PostEvent(EventID::OnWinLevel);
        EXPECT_EQ(Take(), (std::vector<std::string>{"Stays"}));
        // The post has also dropped both entries of the lost owner: of three handlers one is left.
        EXPECT_EQ(Bus().ListenerCount(EventID::OnWinLevel), 1u);
    }
}
