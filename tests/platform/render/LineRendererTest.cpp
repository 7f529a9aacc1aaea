// The line renderer keeps the points of the mask's aiming arc.
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using LineRendererTest = TestWorld;

TEST_F(LineRendererTest, PointsBySizeAndIndex) {
    auto* line = Make("arc")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(1, {1, 2, 3});
    // Index 7 is past the three points, so this write is dropped without growing the list, and
    // reading it back gives zero.
    line->SetPosition(7, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_EQ(line->GetPosition(7), Vector3::zero());
    // Shrinking keeps the front of the list: index 0, never set, is still zero.
    line->SetPositionCount(1);
    EXPECT_EQ(line->positions, (std::vector<Vector3>{Vector3::zero()}));
    line->SetEnabled(false);
    EXPECT_FALSE(line->enabled());
}

}  // namespace
