// The foundation's light and sprite-sheet scripts as the player sees them: a flickering lamp makes
// the floor under it pulse, and a sprite sheet shows its cells in reading order.
#include <memory>
#include <set>

#include "foundation/LightFlicker.h"
#include "foundation/TileAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "support/ScreenTest.h"
#include "support/TestRoom.h"

namespace {

using LightsOnScreenTest = ScreenTest;

TEST_F(LightsOnScreenTest, AFlickeringLampMakesTheFloorUnderItPulse) {
    TestRoom room = TestRoom::Build(scene());
    LightFlicker* flicker = room.lamp->gameObject()->AddComponent<LightFlicker>();
    flicker->amount = 1.5f;
    Vector3 spot = room.camera->WorldToScreenPoint({TestRoom::kLampX + 0.5f, 0, TestRoom::kLampZ - 1.6f});
    float lo = 1, hi = 0;
    for (int i = 0; i < 30; ++i) {
        Step(2);
        float l = Luma(Around(spot));
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    EXPECT_GT(hi - lo, 0.03f);
    EXPECT_GE(lo, 0.12f);  // it flickers up from its own brightness, never out
}

TEST_F(LightsOnScreenTest, ASpriteSheetShowsItsCellsLeftToRightThenTopToBottom) {
    // A 2 x 2 sheet, rows from the top: red, green / blue, white.
    TextureLibrary::Register("sheet", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    GameObject* eye = Make("camera");
    eye->tag = "MainCamera";
    Camera* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();

    GameObject* go = Make("sheet");
    go->SetActive(false);
    go->transform().localPosition = {0, 0, 2};
    go->transform().localScale = {4, 4, 1};
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = PrimitiveShape::Quad;
    auto m = std::make_shared<Material>("sheet");
    m->shader = "Unlit/Texture";
    m->mainTexture = "sheet";
    r->SetMaterial(m);
    auto* sheet = go->AddComponent<TileAnimation>();
    sheet->xFrames = sheet->yFrames = 2;
    sheet->speed = 0;
    sheet->billboard = false;
    go->SetActive(true);

    const Color expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int cell = 0; cell < 4; ++cell) {
        sheet->randomStart = cell;
        Step();
        Color c = screen().PixelAt(160, 90);
        EXPECT_NEAR(c.r, expected[cell].r, 0.01f) << cell;
        EXPECT_NEAR(c.g, expected[cell].g, 0.01f) << cell;
        EXPECT_NEAR(c.b, expected[cell].b, 0.01f) << cell;
    }
}

}  // namespace
