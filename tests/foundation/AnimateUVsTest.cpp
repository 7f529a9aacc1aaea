// Scrolling water: the texture offset runs along the second axis and wraps keeping its sign.
#include "foundation/AnimateUVs.h"

#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using AnimateUVsTest = TestWorld;

TEST_F(AnimateUVsTest, OffsetIsTimeTimesSpeedWrappedWithItsSign) {
    std::map<float, std::shared_ptr<Material>> bySpeed;
    // Each speed gets its own component and material, so no scroller can overwrite the offset
    // another one is checked by.
    for (float y : {0.25f, -0.25f, 0.5f, -0.5f, 1.5f}) {
        auto* uv = Make("river")->AddComponent<AnimateUVs>();
        uv->y = y;
        uv->riversMat = bySpeed[y] = std::make_shared<Material>("water");
        // Starting away from zero shows that the offset is assigned, not added to, and that x is
        // forced back to 0.
        uv->riversMat->mainTextureOffset = Vector2(0.3f, 0.3f);
    }
    struct Case {
        float time, y, expected;
    };
    const Case cases[] = {
        {0.25f, 0.25f, 0.0625f}, {0.25f, -0.25f, -0.0625f},
        {1.0f, 0.25f, 0.25f},    {1.0f, -0.25f, -0.25f},   {1.0f, 1.5f, 0.5f},
        {5.0f, 0.25f, 0.25f},    {5.0f, -0.25f, -0.25f},   {5.0f, 0.5f, 0.5f}, {5.0f, -0.5f, -0.5f}, {5.0f, 1.5f, 0.5f},
        {6.0f, 0.5f, 0.0f},      {6.0f, -0.5f, 0.0f},
    };
    // The clock only moves forward, so the cases must stay sorted by time. Steps of 0.25 are exact
    // in binary, so now lands on each case time. At 5 s a speed of 1.5 gives 7.5, which wraps to
    // 0.5; -0.25 gives -1.25, which wraps to -0.25.
    float now = 0;
    for (const Case& c : cases) {
        while (now < c.time) {
            Step(1, 0.25f);
            now += 0.25f;
        }
        Vector2 offset = bySpeed[c.y]->mainTextureOffset;
        EXPECT_FLOAT_EQ(offset.x, 0.0f) << c.time << " s at " << c.y;
        EXPECT_NEAR(offset.y, c.expected, 1e-6f) << c.time << " s at " << c.y;
    }
}

TEST_F(AnimateUVsTest, WithoutAMaterialNothingHappens) {
    Make("river")->AddComponent<AnimateUVs>()->y = 1;
    Step(3);
    EXPECT_TRUE(Logged("[AnimateUVs] no material to scroll"));
}

}  // namespace
