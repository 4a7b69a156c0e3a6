/*
 * Drives tweens, sequences and delayed calls on live engine objects and checks what they have done
 * at chosen moments. A test starts them through Tweens, lets RunSeconds or RunFrames pass the
 * time, then reads the target's value or a counter that callbacks raise. Callbacks capture the
 * test's locals by reference, so those locals must outlive the frames that are run. The later
 * tests tie callbacks to an owner's life: they are dropped when the owner goes, unless the call
 * was detached.
 */
#include <string>
#include <vector>

#include "engine/world/WorldTweens.h"
#include "tests/support/OwnerGoes.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class Tweening : public testing_support::TestWorld {
protected:
    // Each call makes a new object, and the reference is to a part of it, so it must not be used
    // after that object is destroyed. The tests count on a new object standing at 0.
    Transform& T(const char* name = "t") { return E().CreateObject(name).GetTransform(); }
};
}  // namespace

TEST_F(Tweening, ShortcutsReachTheirEndValuesAndCompleteOnce) {
    Transform& t = T();
    RectTransform& rt = *E().CreateUIObject("ui").GetRectTransform();
    auto& group = E().CreateObject("g").AddComponent<CanvasGroup>();
    auto& image = E().CreateObject("i").AddComponent<Image>();
    auto& cam = E().CreateObject("c").AddComponent<Camera>();
    int completions = 0;
    // All seven tweens share one counter, so the totals below show both how many have finished and
    // that none finished twice.
    auto count = [&] { ++completions; };
    Tweens::Move(t, {1, 2, 3}, 0.5f).OnComplete(count);
    Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(count);
    Tweens::LocalRotate(t, {0, 0, 90}, 0.5f).SetEase(Ease::InOutSine).OnComplete(count);
    Tweens::AnchorPos(rt, {10, -20}, 0.25f).SetEase(Ease::OutBounce).OnComplete(count);
    Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::InElastic).OnComplete(count);
    Tweens::FillAmount(image, 0.25f, 0.5f).OnComplete(count);
    Tweens::OrthoSize(cam, 8.0f, 0.5f).SetEase(Ease::Linear).OnComplete(count);
    // Only the anchor tween lasts 0.25 s, so exactly one has completed here and the six of 0.5 s
    // are still under way.
    RunSeconds(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(t.Position().x, 0.0f);
    EXPECT_LT(t.Position().x, 1.0f);
    RunSeconds(0.3f);
    EXPECT_EQ(completions, 7);
    EXPECT_EQ(t.Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
    // The angle is allowed a small error. The other end values must be met exactly, even where an
    // ease comes out a hair off 1.
    EXPECT_NEAR(t.LocalEulerAngles().z, 90.0f, 1e-3);
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{10, -20}));
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(image.fillAmount, 0.25f);
    EXPECT_EQ(cam.orthographicSize, 8.0f);
    // Another half second would show a completion firing again or a finished tween still being
    // held.
    RunSeconds(0.5f);
    EXPECT_EQ(completions, 7);
    EXPECT_EQ(E().Tweens().CountActive(), 0);
}

TEST_F(Tweening, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop walks the enum by number, so an ease added after InOutBounce is not covered until
    // this bound is moved.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Evaluate(Ease(e), 0.0f), 0.0f) << e;
        EXPECT_NEAR(Evaluate(Ease(e), 1.0f), 1.0f, 1e-6) << e;
    }
    // OutQuad at the half is 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "back eases overshoot";
}

TEST_F(Tweening, LoopsRestartOrYoyoAndCountEveryCycle) {
    Transform& a = T("a");
    Transform& b = T("b");
    int doneA = 0;
    Tweens::MoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart).OnComplete([&] { ++doneA; });
    Tweens::MoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunSeconds(0.75f);   // half-way through the second cycle
    // At this moment the two agree: the restarted one has come from 0 up to 0.5, the yoyo from 1
    // down to 0.5. Only the next step tells them apart, at about 0.7 and 0.3.
    EXPECT_NEAR(a.Position().x, 0.5f, 1e-3);
    EXPECT_NEAR(b.Position().x, 0.5f, 1e-3);
    RunSeconds(0.1f);
    EXPECT_GT(a.Position().x, 0.5f) << "restart runs forwards again";
    EXPECT_LT(b.Position().x, 0.5f) << "yoyo comes back";
    RunSeconds(0.2f);
    EXPECT_EQ(a.Position().x, 1.0f);
    // Two yoyo cycles end where the first began, so the final value is the start and not the
    // target.
    EXPECT_EQ(b.Position().x, 0.0f);
    // Completion belongs to the whole run of loops, not to each cycle.
    EXPECT_EQ(doneA, 1);

    Transform& c = T("c");
    // A loop count of -1 has no end. The 5 s below are fifty cycles of 0.1 s, and killing the
    // handle is what stops it.
    TweenHandle endless = Tweens::MoveY(c, 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
    RunSeconds(5.0f);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(Tweening, SequencesOrderAppendJoinInsertIntervalsAndCallbacks) {
    Transform& t = T();
    std::vector<std::string> events;
    auto seq = Tweens::NewSequence(t);
    // The move takes 0 to 0.2 s and the joined scale starts with it, ending at 0.1. The interval
    // runs to 0.5, where the callback fires, and the second move takes 0.5 to 0.7. The inserted
    // callback sits at 0.05 and does not lengthen anything, so the duration is 0.2 + 0.3 + 0.2 =
    // 0.7.
    seq.Append(Tweens::MoveX(t, 1.0f, 0.2f).OnComplete([&] { events.push_back("moved"); }))
        .Join(Tweens::ScaleX(t, 3.0f, 0.1f).OnComplete([&] { events.push_back("scaled"); }))
        .AppendInterval(0.3f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Tweens::MoveY(t, 2.0f, 0.2f))
        .InsertCallback(0.05f, [&] { events.push_back("early"); })
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.7f);
    // 0.4 s falls inside the interval: the first move is over and the second has not begun.
    RunSeconds(0.4f);
    EXPECT_EQ(t.Position().x, 1.0f);
    EXPECT_EQ(t.Position().y, 0.0f);
    RunSeconds(0.4f);
    EXPECT_EQ(t.Position().y, 2.0f);
    EXPECT_EQ(t.LocalScale().x, 3.0f);
    // Events follow their time on the sequence, not the order of the chained calls: "early" was
    // added late and still comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"early", "scaled", "moved", "callback", "done"}));
}

TEST_F(Tweening, KillByTargetIdOrHandleWithAndWithoutCompleting) {
    Transform& a = T("a");
    Transform& b = T("b");
    int completed = 0;
    Tweens::MoveX(a, 5.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::MoveY(a, 5.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::MoveX(b, 5.0f, 1.0f).SetId("bee").OnComplete([&] { ++completed; });
    RunSeconds(0.1f);
    // Kill by target ends both tweens of a and returns their number. Their completions are not
    // called, so the count below stays at the one from b.
    EXPECT_EQ(Tweens::Kill(a), 2);
    float ax = a.Position().x;
    // The second argument asks for completion: the value jumps to its end and OnComplete runs.
    EXPECT_EQ(Tweens::KillById("bee", true), 1);
    EXPECT_EQ(b.Position().x, 5.0f) << "completing puts it at its end";
    EXPECT_EQ(completed, 1);
    RunSeconds(0.2f);
    EXPECT_EQ(a.Position().x, ax) << "killed tweens stop where they were";
    EXPECT_FALSE(Tweens::IsTweening(a));
}

TEST_F(Tweening, PauseAndPlayHoldTheTweenInPlace) {
    Transform& t = T();
    TweenHandle h = Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25f);
    h.Pause();
    float x = t.Position().x;
    // The pause lasts twice the whole tween. If paused time counted, x would already be 1 here.
    RunSeconds(1.0f);
    EXPECT_EQ(t.Position().x, x);
    h.Play();
    RunSeconds(0.25f);
    EXPECT_EQ(t.Position().x, 1.0f);
}

TEST_F(Tweening, DelayedCallsAndUnscaledTweensRunWhileTheGameIsPaused) {
    Transform& t = T();
    Time::SetTimeScale(0);
    int called = 0, scaledCalled = 0;
    // Without the last argument a delayed call runs on real time, and passing false ties it to
    // game time, which stands still here. A tween is the other way round and needs SetUnscaled to
    // run.
    Tweens::DelayedCall(t, 0.5f, [&] { ++called; });
    Tweens::DelayedCall(t, 0.5f, [&] { ++scaledCalled; }, false);
    Tweens::MoveX(t, 1.0f, 0.5f).SetUnscaled();
    RunSeconds(0.45f);
    EXPECT_EQ(called, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(t.Position().x, 1.0f);
    EXPECT_EQ(scaledCalled, 0) << "a scaled delayed call waits for game time";
}

TEST_F(Tweening, DelaysPostponeTheStartValueToo) {
    Transform& t = T();
    Tweens::MoveX(t, 1.0f, 0.2f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunSeconds(0.3f);
    t.SetPosition({-1, 0, 0});   // moved by something else during the delay
    RunSeconds(0.3f);
    // The delay ends at 0.5 s, and at 0.6 s half of the 0.2 s has passed: -1 + 0.5 * 2 = 0. A
    // start read at creation would give 0.5, outside the tolerance.
    EXPECT_NEAR(t.Position().x, 0.0f, 0.1f) << "half way from -1, read when the delay ended";
    RunSeconds(0.2f);
    EXPECT_EQ(t.Position().x, 1.0f);
}

TEST_F(Tweening, ATweenWhoseTargetIsDestroyedEndsSilently) {
    Transform& t = T();
    int completed = 0;
    TweenHandle h = Tweens::Move(t, {1, 1, 1}, 1.0f).OnComplete([&] { ++completed; });
    auto seq = Tweens::NewSequence(t);
    seq.Append(Tweens::Scale(t, 2.0f, 1.0f));
    RunSeconds(0.1f);
    E().Destroy(t.GetSceneObject());
    // Twice the length of both tweens, so each would have finished by now had its target lived.
    RunSeconds(2.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(seq.IsActive()) << "the sequence ran to its end without touching the dead target";
}

TEST_F(Tweening, PunchScaleReturnsExactlyToItsStart) {
    Transform& t = T();
    t.SetLocalScale({1, 1, 1});
    bool moved = false;
    // The flag records that the scale left 1 on the way. Without it, a punch that did nothing
    // would pass the last check.
    Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.15f, 2, 1).OnUpdate([&] { moved |= t.LocalScale().x != 1.0f; });
    RunSeconds(0.3f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(Tweening, AnyValueThroughGetterAndSetter) {
    float v = 2;
    Color c{0, 0, 0, 1};
    // Relative means the end is added to the value at the start, 2 + 10 = 12. The colour below is
    // absolute.
    Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 0.1f).SetRelative();
    Tweens::To<Color>([&] { return c; }, [&](const Color& x) { c = x; }, Color{1, 1, 1, 0}, 0.1f);
    RunSeconds(0.2f);
    EXPECT_EQ(v, 12.0f);
    EXPECT_EQ(c, (Color{1, 1, 1, 0}));
}

TEST_F(Tweening, DelayedCallsAndSequenceCallbacksAreDroppedWhenTheirOwnerGoesFirst) {
    using testing_support::OwnerEnd;
    for (OwnerEnd how : testing_support::kOwnerEnds) {
        SCOPED_TRACE(testing_support::OwnerEndName(how));
        // A new world for each way of ending keeps the active count free of tweens from the pass
        // before.
        Reboot();
        auto& owner = testing_support::MakeOwner(E());
        int calls = 0;
        Tweens::DelayedCall(owner, 0.5f, [&] { ++calls; });
        Tweens::DelayedCall(owner, 0.5f, [&] { ++calls; }, false);
        // Both the callback inside the sequence and its completion would raise the count, so
        // either one outliving the owner is seen.
        Tweens::NewSequence(owner).AppendInterval(0.5f).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
        RunSeconds(0.2f);
        testing_support::EndOwner(E(), owner, how);
        RunSeconds(1.0f);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(E().Tweens().CountActive(), 0) << "the owner's tweens ended with it";
    }
}

TEST_F(Tweening, ADetachedCallRunsWhoeverAskedForIt) {
    auto& owner = testing_support::MakeOwner(E());
    int calls = 0;
    // No owner is passed, so replacing the scene below has nothing to drop and the call still
    // comes.
    Tweens::DetachedCall(0.1f, [&] { ++calls; });
    testing_support::EndOwner(E(), owner, testing_support::OwnerEnd::SceneReplaced);
    RunSeconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweening, ATweenThatCallsBackWithoutAnOwnerStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build logs the wiring fault and goes on";
#else
    float value = 0;
    // The statement runs in a child process, so this test's own engine goes on after the abort.
    // The text is matched against what the child prints to stderr.
    EXPECT_DEATH({
        Tweens::To(&value, 1.0f, 0.1f).OnComplete([&] { value = 2; });
        RunFrames(2);
    }, "a tween with callbacks has no target");
#endif
}
