/*
 * Checks the arithmetic of RectTransform: how anchors, pivot, anchored position and size delta
 * give the local rectangle and position, and how those combine with scale, rotation and parents
 * into world values. Most tests hang children under one 400x300 parent centred on the world
 * origin, so its edges lie at x = ±200 and y = ±150 and the expected numbers can be worked out by
 * hand. Others cover reparenting, sibling order, refused non-finite input, and world values that
 * must stay current after changes higher up.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

class RectTransformTest : public UITest {
protected:
    // A 400x300 parent at the world origin, pivot at its centre.
    RectTransform* Parent() {
        RectTransform* p = Rect("Parent", nullptr, {400.f, 300.f});
        // With no parent rectangle to anchor to, the anchored position alone places it, so
        // children's world values equal their values in the parent's space.
        p->SetAnchoredPosition({0.f, 0.f});
        return p;
    }
};

// One row of input values with the results they must give. The rectangle is measured from the
// element's own pivot, the local position from the parent's pivot.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Engine::Rect rect;  // expected local rect
    Vector3 localPosition;
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsAndPivot) {
    // The local position is the anchor point plus the anchored position; with split anchors, the
    // pivot picks the point between them. In the bottom-left case, (-200, -150) + (5, 6) = (-195,
    // -144). For the top stretch with pivot x 0.25, x is -200 + 0.25 * 400 = -100 and y is 150 - 5
    // = 145. Size is the anchor span plus the size delta: the right half gives 200 - 10 = 190.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10.f, 20.f}, {100.f, 50.f}, {-50.f, -25.f, 100.f, 50.f}, {10.f, 20.f, 0.f}},
        {"bottom-left corner, pivot at its corner", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {5.f, 6.f}, {40.f, 30.f}, {0.f, 0.f, 40.f, 30.f}, {-195.f, -144.f, 0.f}},
        {"top-right anchor, pivot top-right", {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-10.f, -10.f}, {40.f, 30.f}, {-40.f, -30.f, 40.f, 30.f}, {190.f, 140.f, 0.f}},
        {"full stretch with insets", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-20.f, -40.f}, {-190.f, -130.f, 380.f, 260.f}, {0.f, 0.f, 0.f}},
        {"horizontal stretch along the top, pivot (0.25, 1)", {0.f, 1.f}, {1.f, 1.f}, {0.25f, 1.f}, {0.f, -5.f}, {0.f, 60.f}, {-100.f, -60.f, 400.f, 60.f}, {-100.f, 145.f, 0.f}},
        {"stretch of the right half, pivot (0, 0)", {0.5f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {10.f, 0.f}, {-10.f, 0.f}, {0.f, 0.f, 190.f, 300.f}, {10.f, -150.f, 0.f}},
    };
    RectTransform* parent = Parent();
    for (const auto& c : cases) {
        // Adds the case's name to any failure in this pass, since the cases share the same
        // assertions.
        SCOPED_TRACE(c.name);
        RectTransform* rt = Rect(c.name, parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchored);
        rt->SetSizeDelta(c.sizeDelta);
        Engine::Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
        ExpectNear(rt->localPosition(), c.localPosition);
        // Setting the local position back gives the same anchored position.
        rt->SetLocalPosition(c.localPosition + Vector3{1.f, 2.f, 3.f});
        // The anchors stay put, so a shift of the local position by (1, 2) shows up unchanged in
        // the anchored position, and z is carried over as it is.
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x + 1.f, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y + 2.f, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition3D().z, 3.f, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* rt = Rect("Child", Parent());
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt->SetPivot({0.25f, 0.75f});
    rt->SetOffsetMin({10.f, 20.f});
    rt->SetOffsetMax({-30.f, -40.f});
    EXPECT_NEAR(rt->offsetMin().x, 10.f, 1e-4f);
    EXPECT_NEAR(rt->offsetMin().y, 20.f, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().x, -30.f, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, -40.f, 1e-4f);
    // Stretched over the parent, the size is what the insets leave: 400 - 10 - 30 = 360 and 300 -
    // 20 - 40 = 240.
    EXPECT_NEAR(rt->rect().width, 360.f, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 240.f, 1e-3f);
    auto corners = rt->GetWorldCorners();
    // The corners depend on the offsets but not on the off-centre pivot: -200 + 10 = -190 and -150
    // + 20 = -130, then 200 - 30 = 170 and 150 - 40 = 110.
    ExpectNear(corners[0], {-190.f, -130.f, 0.f});
    ExpectNear(corners[2], {170.f, 110.f, 0.f});

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.f);
    EXPECT_NEAR(rt->rect().width, 100.f, 1e-3f);
    // The anchors still span the parent's 400, so a width of 100 needs a size delta of 100 - 400 =
    // -300.
    EXPECT_NEAR(rt->sizeDelta().x, -300.f, 1e-3f);
}

TEST_F(RectTransformTest, RotatedMirroredAndScaledPointsRoundTrip) {
    RectTransform* parent = Parent();
    // The parent is scaled before the child is placed, so the child's offset of 10 counts as 20 in
    // the world.
    parent->SetLocalScale({2.f, 2.f, 1.f});
    RectTransform* rt = Rect("Child", parent, {50.f, 20.f});
    rt->SetAnchoredPosition({10.f, 0.f});
    rt->SetLocalEulerAngles({0.f, 0.f, 90.f});
    rt->SetLocalScale({-1.f, 1.f, 1.f});
    // Local (+x) is mirrored, then turned a quarter to the left, then doubled, then moved.
    ExpectNear(rt->TransformPoint({5.f, 0.f, 0.f}), {20.f, -10.f, 0.f});
    // The mirror leaves y alone: (0, 5) turns to (-5, 0), moves by 10 to (5, 0) and doubles to
    // (10, 0). For the point above, (5, 0) becomes (-5, 0), then (0, -5), (10, -5) and (20, -10).
    ExpectNear(rt->TransformPoint({0.f, 5.f, 0.f}), {10.f, 0.f, 0.f});
    ExpectNear(rt->InverseTransformPoint(rt->TransformPoint({3.f, -7.f, 1.f})), {3.f, -7.f, 1.f});
    // The parent's 2 times the child's -1: the sign of the mirror survives in the world scale.
    EXPECT_NEAR(rt->lossyScale().x, -2.f, 1e-5f);
    EXPECT_NEAR(rt->localEulerAngles().z, 90.f, 1e-3f);
    auto m = rt->localToWorldMatrix() * rt->worldToLocalMatrix();
    EXPECT_TRUE(m.isIdentity() || std::fabs(m(0, 0) - 1.f) < 1e-4f);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrLocalValues) {
    RectTransform* a = Parent();
    RectTransform* b = Rect("Other", nullptr, {200.f, 200.f});
    b->SetAnchoredPosition({100.f, 50.f});
    // The new parent is moved, scaled and turned, so keeping the world values forces every local
    // one to change: a world scale of 1 under 0.5 needs a local scale of 2.
    b->SetLocalScale({0.5f, 0.5f, 1.f});
    b->SetLocalEulerAngles({0.f, 0.f, 30.f});

    RectTransform* kept = Rect("Kept", a, {10.f, 10.f});
    kept->SetAnchoredPosition({20.f, 30.f});
    Vector3 world = kept->position();
    kept->SetParent(b, true);
    ExpectNear(kept->position(), world);
    EXPECT_NEAR(kept->lossyScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(kept->eulerAngles().z, 0.f, 1e-2f);

    RectTransform* local = Rect("Local", a, {10.f, 10.f});
    local->SetAnchoredPosition({20.f, 30.f});
    // Without keeping the world place, the local values are carried over untouched and the element
    // jumps along with its new parent.
    local->SetParent(b, false);
    EXPECT_NEAR(local->anchoredPosition().x, 20.f, 1e-4f);
    EXPECT_NEAR(local->anchoredPosition().y, 30.f, 1e-4f);
    EXPECT_NEAR(local->localScale().x, 1.f, 1e-6f);
}

// World values are remembered between queries; every change up the chain, a parent's rectangle
// included, must show in the next one exactly as if nothing had been remembered.
TEST_F(RectTransformTest, RememberedWorldValuesFollowEveryChangeUpTheChain) {
    RectTransform* root = Parent();
    RectTransform* middle = Rect("Middle", root, {200.f, 100.f});
    // The middle stretches with the root, so resizing the root changes the middle's rectangle and
    // through it the leaf's anchor point. That path involves no change to the root's own position,
    // rotation or scale.
    middle->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform* leaf = Rect("Leaf", middle, {10.f, 10.f});
    leaf->SetAnchors({1.f, 1.f}, {1.f, 1.f});  // at the parent's top-right corner
    leaf->SetAnchoredPosition({5.f, 7.f});
    RectTransform* other = Rect("Other", nullptr, {50.f, 50.f});
    other->SetAnchoredPosition({-300.f, 40.f});

    // The product of the local matrices up the chain, made afresh.
    const auto fresh = [](const Transform* t) {
        Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        // Walking upwards, each parent's matrix goes on the left, so a point passes through the
        // leaf's matrix first and the root's last.
        for (const Transform* p = t->parent(); p; p = p->parent())
            m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
        return m;
    };
    // Off the origin on both axes, so that a stale rotation or scale shows and not just a stale
    // position.
    const Vector3 probe{3.f, -2.f, 0.f};
    const auto check = [&](const char* change) {
        SCOPED_TRACE(change);
        // Worked out after the change, from local values only, so it does not rely on the
        // remembered world matrices being tested.
        const Matrix4x4 want = fresh(leaf);
        EXPECT_TRUE(leaf->localToWorldMatrix() == want);
        ExpectNear(leaf->TransformPoint(probe), want.MultiplyPoint3x4(probe));
        ExpectNear(leaf->InverseTransformPoint(want.MultiplyPoint3x4(probe)), probe);
    };
    // The steps add up and are run in this order: the leaf must be under the other parent before
    // that parent moves, and the last step brings it back from there.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the root moves", [&] { root->SetAnchoredPosition({30.f, -20.f}); }},
        {"the root turns", [&] { root->SetLocalEulerAngles({0.f, 0.f, 25.f}); }},
        {"the root scales", [&] { root->SetLocalScale({2.f, 0.5f, 1.f}); }},
        {"the root's rectangle grows, so the stretched middle and the leaf's corner move",
         [&] { root->SetSizeDelta({600.f, 500.f}); }},
        {"the middle's pivot", [&] { middle->SetPivot({0.f, 1.f}); }},
        {"the leaf's own anchors", [&] { leaf->SetAnchors({0.f, 0.f}, {0.f, 0.f}); }},
        {"the leaf is given a new parent, keeping its local values", [&] { leaf->SetParent(other, false); }},
        {"the new parent moves", [&] { other->SetPosition({12.f, 34.f, 0.f}); }},
        {"back under the middle, keeping its world place", [&] { leaf->SetParent(middle, true); }},
    };
    for (const auto& [name, apply] : changes) {
        leaf->position();  // remember the values before the change
        apply();
        check(name);
    }
}

TEST_F(RectTransformTest, SiblingOrder) {
    RectTransform* p = Parent();
    RectTransform* a = Rect("A", p);
    RectTransform* b = Rect("B", p);
    RectTransform* c = Rect("C", p);
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // The order goes from A, B, C to C, A, B, and with A sent to the end to C, B, A.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), b);
    EXPECT_EQ(p->GetChild(2), a);
    b->SetSiblingIndex(99);
    // An index past the end is cut to the last place, 2 of three children, rather than refused.
    EXPECT_EQ(b->GetSiblingIndex(), 2);
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefused) {
    RectTransform* rt = Rect("Child", Parent());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component refuses the whole value: the finite 1 in y is not stored either, so the
    // position stays (0, 0).
    rt->SetAnchoredPosition({nan, 1.f});
    rt->SetSizeDelta({std::numeric_limits<float>::infinity(), 1.f});
    rt->SetLocalScale({nan, 1.f, 1.f});
    rt->SetLocalRotation({nan, 0.f, 0.f, 1.f});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0.f, 0.f}));
    // The size that Rect gives by default, still there because the infinite width was turned away.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{100.f, 100.f}));
    EXPECT_EQ(rt->localScale(), Vector3::one);
    EXPECT_TRUE(std::isfinite(rt->position().x));
}

}  // namespace
}  // namespace Engine::Testing
