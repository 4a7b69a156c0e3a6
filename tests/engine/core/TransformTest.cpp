/*
 * Checks the placement arithmetic of transforms, quaternions and UI rectangles against values
 * worked out by hand. Each test builds a small hierarchy in the active scene, sets local or world
 * values and reads back what should follow from them, within a small tolerance where rotations
 * bring in rounding.
 */
#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class Transforms : public testing_support::TestWorld {};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(Transforms, WorldPlacementComposesDownTheHierarchy) {
    Transform& p = E().CreateObject("p").GetTransform();
    Transform& c = E().CreateObject("c", &p).GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({1, 0, 0});
    // Scale first, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
    // shifts by the parent's (10, 0, 0).
    ExpectNear(c.Position(), {10, 2, 0});
    ExpectNear(c.Right(), {0, 1, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    ExpectNear(c.InverseTransformPoint(c.Position()), {0, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
    Transform& p = E().CreateObject("p").GetTransform();
    p.SetPosition({5, 5, 0});
    p.SetLocalEulerAngles({0, 0, 45});
    Transform& a = E().CreateObject("a").GetTransform();
    Transform& b = E().CreateObject("b").GetTransform();
    a.SetPosition({1, 2, 0});
    b.SetPosition({1, 2, 0});
    // Keeping the world placement makes the child's local values absorb the parent's 45 degrees,
    // while false leaves the local values alone and lets the world placement move.
    a.SetParent(&p, true);
    b.SetParent(&p, false);
    ExpectNear(a.Position(), {1, 2, 0});
    ExpectNear(a.Rotation().EulerAngles(), {0, 0, 0});
    ExpectNear(b.LocalPosition(), {1, 2, 0});
    EXPECT_EQ(p.ChildCount(), 2);
    EXPECT_EQ(p.Find("b"), &b);
}

TEST_F(Transforms, EulerAnglesRoundTripThroughQuaternions) {
    for (Vector3 e : {Vector3{0, 0, 30}, Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{300, 0, 350}}) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Quaternion q1 = Quaternion::Euler(e), q2 = Quaternion::Euler(back);
        // Several angle triples can name one rotation, so the rotations are compared, not the
        // numbers.
        EXPECT_LT(Quaternion::Angle(q1, q2), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    SceneObject& off = E().CreateObject("off");
    off.SetActive(false);
    SceneObject& o = E().CreateObject("o");
    o.GetTransform().SetParent(&off.GetTransform());
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_TRUE(std::find(E().ActiveScene()->Roots().begin(), E().ActiveScene()->Roots().end(), &o) ==
                E().ActiveScene()->Roots().end());
}

TEST_F(Transforms, RectTransformsLayOutInsideTheirParent) {
    RectTransform& root = *E().CreateUIObject("Canvas").GetRectTransform();
    root.SetRootSize({1080, 1920});
    root.SetPivot({0, 0});
    RectTransform& full = *E().CreateUIObject("full", &root).GetRectTransform();
    full.Stretch();
    EXPECT_EQ(full.GetRect(), (Rect{-540, -960, 1080, 1920}));
    // Measured from the parent's pivot in its lower-left corner to this one's pivot in the middle:
    // half of 1080 and half of 1920.
    ExpectNear(full.LocalPosition(), {540, 960, 0});

    RectTransform& corner = *E().CreateUIObject("corner", &full).GetRectTransform();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({200, 100});
    corner.SetAnchoredPosition({-48, -48});
    // Right edge 1080 - 48 = 1032, so x starts at 832; top edge 1920 - 48 = 1872, so y starts at
    // 1772.
    EXPECT_EQ(corner.WorldRect(), (Rect{1080 - 48 - 200, 1920 - 48 - 100, 200, 100}));

    RectTransform& bar = *E().CreateUIObject("bar", &full).GetRectTransform();
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetOffsetMin({48, 24});
    bar.SetOffsetMax({-48, 124});
    // Spans from 0 + 48 to 1080 - 48 = 1032, which is 984 wide, and from 24 up to 124.
    EXPECT_EQ(bar.WorldRect(), (Rect{48, 24, 1080 - 96, 100}));
    EXPECT_EQ(bar.OffsetMin(), (Vector2{48, 24}));
    EXPECT_EQ(bar.OffsetMax(), (Vector2{-48, 124}));
}
