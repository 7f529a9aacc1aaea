// Parent and child transforms: world values through the parent chain, both ways, and re-parenting.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using TransformTest = TestWorld;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    if (Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

::testing::AssertionResult Same(const Quaternion& a, const Quaternion& b) {
    // Compares the angle between the rotations, because one rotation can be written as several
    // Euler triples. The triples are worked out only for the failure text.
    if (Quaternion::Angle(a, b) < 0.01f) return ::testing::AssertionSuccess();
    Vector3 ea = a.eulerAngles(), eb = b.eulerAngles();
    return ::testing::AssertionFailure() << "euler (" << ea.x << ", " << ea.y << ", " << ea.z << ") is not (" << eb.x
                                         << ", " << eb.y << ", " << eb.z << ")";
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    // The default lets a case leave the scale out; a zero scale would collapse the children onto
    // the parent.
    Vector3 scale = Vector3::one();
};

TEST_F(TransformTest, AChildsWorldValuesComeThroughItsParentAndGoBack) {
    // Angles are in degrees, and a positive turn about Y takes +Z to +X. In the second case the
    // parent's 90 carries the child's (0, 0, 1) to (1, 0, 0), and the turns add up to 90 + 45 =
    // 135. The fifth case fixes the order scale, rotate, move: 1 is scaled to 2, turned by 180 to
    // -2, then moved by 5 to 3. Rotating or scaling after the move would give another result.
    const struct {
        Pose parent;
        Vector3 childLocal;
        Vector3 childLocalEuler;
        Vector3 world;
        Vector3 worldEuler;
    } cases[] = {
        {{{1, 2, 3}, {0, 0, 0}}, {1, 0, 0}, {0, 0, 0}, {2, 2, 3}, {0, 0, 0}},
        {{{0, 0, 0}, {0, 90, 0}}, {0, 0, 1}, {0, 45, 0}, {1, 0, 0}, {0, 135, 0}},
        {{{0, 0, 0}, {90, 0, 0}}, {0, 0, 1}, {0, 0, 0}, {0, -1, 0}, {90, 0, 0}},
        {{{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}},
        {{{5, 0, 0}, {0, 180, 0}, {2, 1, 1}}, {1, 0, 0}, {0, 0, 0}, {3, 0, 0}, {0, 180, 0}},
        {{{0, 1, 0}, {0, 0, 90}}, {1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 90}},
    };
    for (auto& c : cases) {
        GameObject* parent = Make("parent");
        GameObject* child = Make("child");
        parent->transform().localPosition = c.parent.position;
        parent->transform().SetLocalEulerAngles(c.parent.euler);
        parent->transform().localScale = c.parent.scale;
        // With false the local values stay as they are. With true the child's local scale would be
        // changed to make up for the parent's.
        child->transform().SetParent(&parent->transform(), false);
        child->transform().localPosition = c.childLocal;
        child->transform().SetLocalEulerAngles(c.childLocalEuler);
        Transform& t = child->transform();
        EXPECT_TRUE(Near(t.position(), c.world));
        EXPECT_TRUE(Same(t.rotation(), Quaternion::Euler(c.worldEuler)));
        // A transform's own origin, taken to world space, is its position, so both ways of asking
        // must agree.
        EXPECT_TRUE(Near(t.TransformPoint(Vector3::zero()), c.world));
        // The inverse has to undo the scale as well: in the fourth case (2, 2, 2) goes back to (1,
        // 1, 1).
        EXPECT_TRUE(Near(parent->transform().InverseTransformPoint(c.world), c.childLocal));

        // Writing the world values back gives the same local values.
        t.localPosition = Vector3::zero();
        t.localRotation = Quaternion::identity();
        // Both local values were cleared just above, so the checks below pass only if the setters
        // turn world values into the parent's space.
        t.SetPosition(c.world);
        t.SetRotation(Quaternion::Euler(c.worldEuler));
        EXPECT_TRUE(Near(t.localPosition, c.childLocal));
        EXPECT_TRUE(Same(t.localRotation, Quaternion::Euler(c.childLocalEuler)));
        EXPECT_TRUE(Near(t.position(), c.world));
    }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    const Pose parentPose{{10, 0, 0}, {0, 90, 0}, {2, 2, 2}};
    const Vector3 childWorld{1, 2, 3};
    const Vector3 childEuler{0, 30, 0};
    // Both modes start from the same poses with a new pair of objects, so nothing carries over
    // from the first pass.
    for (bool worldPositionStays : {true, false}) {
        GameObject* parent = Make("parent");
        parent->transform().localPosition = parentPose.position;
        parent->transform().SetLocalEulerAngles(parentPose.euler);
        parent->transform().localScale = parentPose.scale;
        GameObject* child = Make("child");
        Transform& t = child->transform();
        // The child has no parent yet, so these world values are its local ones too. The false
        // branch below relies on that.
        t.SetPosition(childWorld);
        t.SetEulerAngles(childEuler);

        t.SetParent(&parent->transform(), worldPositionStays);
        EXPECT_EQ(t.parent(), &parent->transform());
        if (worldPositionStays) {
            EXPECT_TRUE(Near(t.position(), childWorld));
            EXPECT_TRUE(Same(t.rotation(), Quaternion::Euler(childEuler)));
            // Under a parent scaled by 2 the local scale has to become 0.5 for the world scale to
            // stay 1.
            EXPECT_TRUE(Near(t.lossyScale(), Vector3::one()));
        } else {
            EXPECT_TRUE(Near(t.localPosition, childWorld));
            // The kept local (1, 2, 3) now reads through the parent: scaled to (2, 4, 6), turned
            // by 90 about Y to (6, 4, -2), then moved by 10 to (16, 4, -2). The child's own turn
            // of 30 becomes 90 + 30 = 120.
            EXPECT_TRUE(Near(t.position(), parent->transform().TransformPoint(childWorld)));
            EXPECT_TRUE(Same(t.rotation(), Quaternion::Euler(0, 120, 0)));
        }

        Vector3 before = t.position();
        // The second argument is left out, and its default keeps the world position, whichever
        // mode attached the child.
        t.SetParent(nullptr);
        EXPECT_EQ(t.parent(), nullptr);
        EXPECT_TRUE(Near(t.position(), before)) << "unparented with the world position kept";
        // Both ends of the link must change: the child forgets its parent, and the parent drops
        // the child from its list.
        EXPECT_EQ(parent->transform().childCount(), 0);
    }
}

TEST_F(TransformTest, AGrandchildAddsEveryLevel) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    // The links are made first, so the positions and angles set below count in each parent's
    // space.
    b->transform().SetParent(&a->transform(), false);
    c->transform().SetParent(&b->transform(), false);
    a->transform().localPosition = {0, 0, 10};
    a->transform().SetLocalEulerAngles({0, 90, 0});
    b->transform().localPosition = {0, 0, 2};  // a's forward is world +X
    b->transform().SetLocalEulerAngles({0, 90, 0});
    c->transform().localPosition = {0, 0, 1};  // b's forward is world -Z
    // Step by step: a stands at (0, 0, 10), b is 2 further along +X at (2, 0, 10), and c is 1
    // further along -Z at (2, 0, 9).
    EXPECT_TRUE(Near(c->transform().position(), {2, 0, 9}));
    EXPECT_TRUE(Near(c->transform().forward(), {0, 0, -1}));
    // Setting a world position has to go back through both ancestors, not just the direct parent.
    c->transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(c->transform().position(), {0, 0, 0}));
    EXPECT_EQ(c->transform().root(), &a->transform());
    // The test climbs the whole parent chain, so a grandchild counts; it does not hold the other
    // way round.
    EXPECT_TRUE(c->transform().IsChildOf(&a->transform()));
    EXPECT_FALSE(a->transform().IsChildOf(&c->transform()));
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    b->transform().SetParent(&a->transform());
    // With a under b as well, a walk up the parents would never reach a root. This call and the
    // self-parenting one below change nothing and leave the earlier link in place.
    a->transform().SetParent(&b->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames) {
    GameObject* root = Make("root");
    GameObject* panel = Make("Panel");
    GameObject* button = Make("Button");
    panel->transform().SetParent(&root->transform());
    button->transform().SetParent(&panel->transform());
    EXPECT_EQ(root->transform().Find("Panel"), &panel->transform());
    EXPECT_EQ(root->transform().Find("Panel/Button"), &button->transform());
    // Each part of the path is looked up among direct children only, so the bare name of a
    // grandchild finds nothing.
    EXPECT_EQ(root->transform().Find("Button"), nullptr);
    // A path that breaks off gives null, not the last part that did match.
    EXPECT_EQ(root->transform().Find("Panel/Nothing"), nullptr);
}

TEST_F(TransformTest, TranslateAndRotateInTheirSpace) {
    GameObject* go = Make("a");
    Transform& t = go->transform();
    t.SetEulerAngles({0, 90, 0});
    // Without a space argument the move is along the object's own axes: turned by 90 about Y, its
    // forward is world +X.
    t.Translate({0, 0, 1});
    EXPECT_TRUE(Near(t.position(), {1, 0, 0}));
    t.Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(t.position(), {1, 0, 1}));
    // The turn adds to the 90 already there, and 180 in all points forward along -Z.
    t.Rotate({0, 90, 0});
    EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
    // The target is straight above (1, 0, 1), so the view direction is parallel to world up. A
    // cross product of the two is zero there, and the rotation must still come out valid.
    t.LookAt({1, 5, 1});
    EXPECT_TRUE(Near(t.forward(), {0, 1, 0}));
}

}  // namespace
