/*
 * Drives an Animator through triggers, bools and direct Play calls, and checks both the state it
 * reports and the values its clips leave on the objects. The fixture builds one small state graph
 * on a "Bomb" object with a "Lamp" child, and runs a frame so that the first state is entered
 * before a test starts. Tests then set a parameter, let frames pass for the transition and the
 * clip, and read the transforms or the sprite colour.
 */
#include "engine/world/Animator.h"

#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class AnimatorTest : public testing_support::TestWorld {
protected:
    // A track's path is relative to the animator's object: "Lamp" is the child and "" the object
    // itself. Idle has to be added first, because the first state is the one entered at Start.
    void SetUp() override {
        SceneObject& root = E().CreateObject("Bomb");
        SceneObject& lamp = E().CreateObject("Lamp", &root.GetTransform());
        lampSprite = &lamp.AddComponent<SpriteRenderer>();
        lampTransform = &lamp.GetTransform();
        animator = &root.AddComponent<Animator>();
        animator->AddState({"Idle"});
        animator->AddState({"Blink",
                            {{"Lamp", AnimatedProperty::LocalScale, {{0, 1}, {0.1f, 1.5f}, {0.3f, 0.8f}}},
                             {"Lamp", AnimatedProperty::Alpha, {{0, 1}, {0.3f, 0.25f}}}}});
        // The name after the state is where the animator goes when the clip ends. Blink, Open and
        // Closed have none, so they stay current after their last key.
        animator->AddState({"Recoil", {{"", AnimatedProperty::LocalPositionY, {{0, 0}, {0.2f, -1}}}}}, "Idle");
        animator->AddState({"Open", {{"", AnimatedProperty::RotationZ, {{0, 0}, {0.2f, 90}}}}});
        animator->AddState({"Closed", {{"", AnimatedProperty::RotationZ, {{0, 90}, {0.2f, 0}}}}});
        animator->AddTriggerTransition("Tick", "Blink");
        animator->AddTriggerTransition("Fire", "Recoil", "Idle");
        animator->AddBoolTransition("open", true, "Open");
        // Limited to Open as its source. The bool is false until a test sets it, so without the
        // limit this transition would also match while Idle is current.
        animator->AddBoolTransition("open", false, "Closed", "Open");
        RunFrames(1);
    }
    Animator* animator = nullptr;
    SpriteRenderer* lampSprite = nullptr;
    Transform* lampTransform = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, ATriggerPlaysItsClipAndEndsOnTheLastKeys) {
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the first state is entered at Start";
    animator->SetTrigger("Tick");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Blink");
    RunSeconds(0.1f);
    // The key at 0.1 s holds 1.5. The tolerance is there because frames need not land exactly on
    // the key.
    EXPECT_NEAR(lampTransform->LocalScale().x, 1.5f, 0.05f);
    EXPECT_TRUE(animator->IsPlaying());
    RunSeconds(0.5f);
    EXPECT_FALSE(animator->IsPlaying());
    // By now about 0.6 s have passed in a 0.3 s clip. The comparison is exact, since the clip must
    // finish on its last key however far the final frame overshoots it.
    EXPECT_FLOAT_EQ(lampTransform->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(lampTransform->LocalScale().y, 0.8f);
    EXPECT_FLOAT_EQ(lampSprite->color.a, 0.25f);
    RunSeconds(0.5f);
    EXPECT_FALSE(animator->IsPlaying()) << "the trigger was consumed, not replayed";
}

TEST_F(AnimatorTest, AFinishedClipMovesOnToItsNextState) {
    animator->SetTrigger("Fire");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Recoil");
    RunSeconds(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Idle has no tracks, so nothing moves the object back and the -1 from Recoil's last key
    // remains.
    EXPECT_FLOAT_EQ(animator->GetTransform().LocalPosition().y, -1) << "the clip ended on its last key";
}

TEST_F(AnimatorTest, TransitionsFromOneStateWaitUntilThatStateIsCurrent) {
    animator->Play("Blink");
    animator->SetTrigger("Fire");
    // Longer than the 0.3 s Blink clip, so even its end doesn't let the trigger through.
    RunSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Blink") << "Fire only leads from Idle";
    animator->Play("Idle");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Recoil") << "the pending trigger fires once Idle is current";
}

TEST_F(AnimatorTest, BoolsHoldTheirStateAndSwitchBack) {
    animator->SetBool("open", true);
    RunSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Open");
    EXPECT_NEAR(animator->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    // The clip lasts 0.2 s and the bool has been true for 0.5 s. Re-entering Open while it is held
    // would keep starting the clip again.
    EXPECT_FALSE(animator->IsPlaying()) << "a held bool does not restart the state it leads to";
    animator->SetBool("open", false);
    RunSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Closed");
    EXPECT_NEAR(animator->GetTransform().LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(AnimatorTest, UnknownNamesAndMissingChildrenAreLoggedAndSkipped) {
    LogCapture logs;
    animator->SetTrigger("Nope");
    animator->Play("Nowhere");
    EXPECT_TRUE(logs.Contains("no parameter 'Nope'"));
    EXPECT_TRUE(logs.Contains("no state 'Nowhere'"));
    EXPECT_EQ(animator->CurrentState(), "Idle");

    // Added after Start, and played like the states from SetUp. Its one track names a child that
    // doesn't exist, and the run of 0.2 s outlasts the 0.1 s clip.
    animator->AddState({"Lost", {{"Missing/Child", AnimatedProperty::LocalScaleX, {{0, 2}, {0.1f, 3}}}}});
    animator->Play("Lost");
    RunSeconds(0.2f);
    EXPECT_TRUE(logs.Contains("no child 'Missing/Child'"));
    EXPECT_FALSE(animator->IsPlaying());
}
