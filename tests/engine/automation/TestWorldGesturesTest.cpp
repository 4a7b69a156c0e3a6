// TestWorldGesturesTest.cpp — the test fixture's gestures act on scene paths exactly as script
// commands do, and a path that matches nothing fails the test naming it.
#include <gtest/gtest-spi.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts what a user's gestures make the app see.
struct Watcher : Component {
    int backs = 0, pauses = 0, resumes = 0, downFrames = 0;
    float strongest = 0;
    // Samples the input once a frame. The flags add up as 0 or 1, so backs and downFrames count
    // frames, and a back key seen for two frames would show as 2.
    void Update() override {
        Input& in = GetSceneObject().GetEngine().GetInput();
        backs += in.BackKeyPressed();
        downFrames += in.PointerHeld();
        // Keeps the largest sideways reading of either sign, since a shake may swing both ways and
        // end at rest.
        strongest = std::max(strongest, std::fabs(in.Acceleration().x));
    }
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes) += 1; }
};

class Gestures : public testing_support::TestWorld {
protected:
    Gestures() {
        E().CreateObject("EventSystem").AddComponent<EventSystem>();
        SceneObject& canvas = E().CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Same name twice, so an index is needed; separate counters show which one was clicked.
        for (int i = 0; i < 2; ++i) {
            SceneObject& b = E().CreateUIObject("btnFire", &canvas.GetTransform());
            b.GetRectTransform()->SetSizeDelta({200, 200});
            b.GetRectTransform()->SetAnchoredPosition({0, i * 400.0f});
            b.AddComponent<Image>();
            b.AddComponent<Button>().onClick.AddListener([this, i] { clicks[i] += 1; });
        }
        watcher = &E().CreateObject("Watcher").AddComponent<Watcher>();
        RunFrames(1);
    }
    int clicks[2] = {0, 0};
    Watcher* watcher = nullptr;
};

TEST_F(Gestures, TapHoldAndReleaseActOnTheObjectAtThePath) {
    EXPECT_TRUE(Tap("Canvas/btnFire[1]"));
    EXPECT_EQ(clicks[1], 1);
    // Presses without letting go; the click is due only when Release lifts the pointer.
    EXPECT_TRUE(Hold("btnFire[0]"));
    RunFrames(5);
    EXPECT_EQ(clicks[0], 0) << "a held press has not clicked yet";
    Release();
    EXPECT_EQ(clicks[0], 1);
    // Five frames ran while held, and the gestures themselves must add at least one more with the
    // pointer down.
    EXPECT_GE(watcher->downFrames, 6);
    EXPECT_NE(Find("btnFire[0]"), nullptr);
    // Find needs a single match and returns null for two, whereas Visible below is content with
    // several.
    EXPECT_EQ(Find("btnFire"), nullptr) << "two matches without an index";
    EXPECT_TRUE(Visible("btnFire"));
}

TEST_F(Gestures, APathThatMatchesNothingOrSeveralFailsTheTestNamingIt) {
    // The macro passes only if the statement causes exactly one non-fatal failure containing this
    // text, so the gesture's own failure does not fail this test.
    EXPECT_NONFATAL_FAILURE(Tap("Canvas/btnReload"), "path Canvas/btnReload matches nothing");
    EXPECT_NONFATAL_FAILURE(Hold("btnFire"), "path btnFire matches 2 visible objects");
    EXPECT_EQ(clicks[0] + clicks[1], 0);
}

TEST_F(Gestures, BackShakePauseAndResumeReachTheApp) {
    Back();
    Shake();
    Pause();
    Resume();
    // Exactly 1 means the key press was seen in a single frame.
    EXPECT_EQ(watcher->backs, 1);
    EXPECT_GE(watcher->strongest, 3.0f);
    EXPECT_EQ(watcher->pauses, 1);
    EXPECT_EQ(watcher->resumes, 1);
}

}  // namespace
