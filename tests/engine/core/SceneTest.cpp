/*
 * Checks scene loading against a running engine: which objects a load destroys, which it spares,
 * and on what frame it happens. The fixture registers two scenes whose builders count their runs
 * and fill the scene with known objects. Each test loads one, asks for a change and steps frames
 * by hand to see when the change lands. The builders capture the fixture, so its counters must
 * live as long as a load can run.
 */
#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Marker : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { if (destroyed) ++*destroyed; }
};

class Scenes : public testing_support::TestWorld {
protected:
    Scenes() {
        E().RegisterScene("First", 0, [this](Scene& s) {
            builtFirst++;
            EXPECT_EQ(s.Name(), "First");
            // Of the two roots made here just this one carries the counter, so a load that
            // destroys both leaves destroyed at 1.
            E().CreateObject("a").AddComponent<Marker>().destroyed = &destroyed;
            E().CreateObject("b");
        });
        E().RegisterScene("Second", 1, [this](Scene&) {
            builtSecond++;
            E().CreateObject("c");
        });
    }
    int builtFirst = 0, builtSecond = 0, destroyed = 0;
};
}  // namespace

TEST_F(Scenes, LoadingReplacesEverythingButKeptObjectsAtTheEndOfTheFrame) {
    E().LoadSceneNow("First");
    SceneObject& kept = E().CreateObject("kept");
    SceneObject& keptChild = E().CreateObject("keptChild", &kept.GetTransform());
    E().KeepAcrossLoads(keptChild);   // keeps its whole root
    Handle<SceneObject> hk(kept);
    // The kept pair has already left the active scene, before any load: a and b remain.
    EXPECT_EQ(E().ActiveScene()->Roots().size(), 2u);

    E().LoadScene(1);
    EXPECT_EQ(builtSecond, 0) << "the load waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(builtSecond, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(E().ActiveScene()->Name(), "Second");
    EXPECT_EQ(E().ActiveScene()->BuildIndex(), 1);
    ASSERT_EQ(E().ActiveScene()->Roots().size(), 1u);
    EXPECT_EQ(E().ActiveScene()->Roots()[0]->Name(), "c");
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->GetScene(), &E().KeptScene());
}

TEST_F(Scenes, UnknownScenesAreReportedAndNothingChanges) {
    E().LoadSceneNow("First");
    LogCapture logs;
    E().LoadScene("Nope");
    E().LoadScene(7);
    // A null operation tells the caller at once; the two calls above report through the log.
    EXPECT_EQ(E().LoadSceneAsync("Nope"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(logs.Contains("'Nope'"));
    EXPECT_TRUE(logs.Contains("build index 7"));
    EXPECT_EQ(E().ActiveScene()->Name(), "First");
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowedThenActivatesOnALaterFrame) {
    E().LoadSceneNow("First");
    auto op = E().LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    // Starts below any progress, so the first comparison passes.
    float last = -1;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(builtSecond, 0);

    op->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_EQ(builtSecond, 0) << "activation comes on a later frame than the permission";
    RunFrames(1);
    EXPECT_EQ(builtSecond, 1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(E().ActiveScene()->Name(), "Second");
}

TEST_F(Scenes, ObjectsCreatedWithoutAParentJoinTheActiveScene) {
    E().LoadSceneNow("Second");
    SceneObject& o = E().CreateObject("late");
    EXPECT_EQ(o.GetScene(), E().ActiveScene());
    SceneObject& child = E().CreateObject("child", &o.GetTransform());
    child.GetTransform().SetParent(nullptr);
    EXPECT_EQ(child.GetScene(), E().ActiveScene());
    // These are c from the builder, late, and child once it lost its parent.
    EXPECT_EQ(E().ActiveScene()->Roots().size(), 3u);
}
