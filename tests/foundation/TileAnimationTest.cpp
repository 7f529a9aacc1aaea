// Sprite sheets: cells play left to right, top to bottom, from a random start cell, and a billboard
// faces the way the camera faces.
#include "foundation/TileAnimation.h"

#include <memory>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

class TileAnimationTest : public TestWorld {
protected:
    // A sheet object with its renderer and settings in place before the component wakes, as the level
    // loader builds it.
    TileAnimation* MakeSheet(std::shared_ptr<Material> mat, int x, int y, float speed, bool billboard = false) {
        GameObject* go = Make("sheet");
        go->SetActive(false);
        go->AddComponent<MeshRenderer>()->SetMaterial(std::move(mat));
        auto* t = go->AddComponent<TileAnimation>();
        t->xFrames = x;
        t->yFrames = y;
        t->speed = speed;
        t->billboard = billboard;
        go->SetActive(true);
        return t;
    }
    static std::shared_ptr<Material> Mat(const TileAnimation* t) {
        return t->gameObject()->GetComponent<Renderer>()->material();
    }
};

TEST_F(TileAnimationTest, CellsPlayLeftToRightThenTopToBottom) {
    TileAnimation* t = MakeSheet(std::make_shared<Material>("fire"), 4, 2, 1.0f);
    EXPECT_EQ(Mat(t)->mainTextureScale, Vector2(0.25f, 0.5f));
    t->randomStart = 0;

    struct Case {
        int frame;
        Vector2 offset;
    };
    // One cell per second; the frame shown at time s is floor(s).
    const Case cases[] = {
        {0, {0.0f, 0.5f}}, {1, {0.25f, 0.5f}}, {3, {0.75f, 0.5f}}, {4, {0.0f, 0.0f}},
        {7, {0.75f, 0.0f}}, {8, {0.0f, 0.5f}},  {9, {0.25f, 0.5f}},
    };
    int second = 0;
    Step(1, 0.5f);  // time 0.5: still the first cell
    for (const Case& c : cases) {
        while (second < c.frame) {
            Step(2, 0.5f);
            ++second;
        }
        EXPECT_EQ(t->frame, c.frame % 8) << "at " << second << " s";
        EXPECT_EQ(Mat(t)->mainTextureOffset, c.offset) << "at " << second << " s";
    }
}

TEST_F(TileAnimationTest, TheRandomStartShiftsTheSequence) {
    TileAnimation* t = MakeSheet(std::make_shared<Material>("fire"), 4, 4, 2.0f);
    t->randomStart = 14;
    Step(1, 0.25f);  // time 0.25 x 2 cells per second: still step 0
    EXPECT_EQ(t->frame, 14);
    EXPECT_EQ(Mat(t)->mainTextureOffset, Vector2(0.5f, 0.0f));
    Step(2, 0.5f);  // time 1.25: step 2, wrapped past the last cell
    EXPECT_EQ(t->frame, 0);
    EXPECT_EQ(Mat(t)->mainTextureOffset, Vector2(0.0f, 0.75f));
}

TEST_F(TileAnimationTest, TwoSheetsWithTheSameSettingsStartOnDifferentCells) {
    Random::InitState(2024);
    auto shared = std::make_shared<Material>("torch");
    TileAnimation* a = MakeSheet(shared, 4, 4, 10.0f);
    TileAnimation* b = MakeSheet(shared, 4, 4, 10.0f);
    Step();
    EXPECT_NE(a->randomStart, b->randomStart);
    EXPECT_NE(a->frame, b->frame);
    // Each shows its own cell, although the scene gave both the same material.
    EXPECT_NE(Mat(a)->mainTextureOffset, Mat(b)->mainTextureOffset);
    EXPECT_EQ(shared->mainTextureOffset, Vector2::zero());
}

TEST_F(TileAnimationTest, StartCellsCoverTheSheet) {
    std::set<int> starts;
    for (int i = 0; i < 200; ++i) {
        int s = MakeSheet(std::make_shared<Material>("m"), 4, 2, 1.0f)->randomStart;
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 8);
        starts.insert(s);
    }
    EXPECT_EQ(starts.size(), 8u);
}

TEST_F(TileAnimationTest, ABillboardFacesTheWayTheMainCameraFaces) {
    GameObject* camObject = Make("camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>();
    camObject->transform().SetPosition({3, 2, -5});
    camObject->transform().SetRotation(Quaternion::Euler(20, 135, 10));

    TileAnimation* t = MakeSheet(std::make_shared<Material>("smoke"), 2, 2, 1.0f, true);
    t->transform().SetPosition({-4, 1, 7});
    Step();
    EXPECT_EQ(t->transform().forward(), camObject->transform().forward());
    EXPECT_EQ(t->transform().up(), camObject->transform().up());
}

TEST_F(TileAnimationTest, ASheetWithoutARendererStillCounts) {
    GameObject* go = Make("sheet");
    auto* t = go->AddComponent<TileAnimation>();
    t->billboard = false;
    Step(3);
    EXPECT_TRUE(Logged("[TileAnimation] sheet: no renderer"));
    EXPECT_GE(t->frame, 0);
}

}  // namespace
