// Particles and light beams on the screen: flames glowing over a dark room, particles taking their place
// among the see-through surfaces, and a beam of light in its colour and angle.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/VolumetricLightBeam.h"
#include "support/ScreenTest.h"
#include "support/TestFlames.h"
#include "support/TestRoom.h"

namespace {

std::shared_ptr<Material> ParticleMaterial(const char* shader) {
    auto m = std::make_shared<Material>(shader);
    m->shader = shader;
    return m;
}

class EffectRenderTest : public ScreenTest {};

TEST_F(EffectRenderTest, FlamesGlowBrightAndWarmOverADarkRoomAndLetWhatIsBehindShowThrough) {
    TestRoom room = TestRoom::Build(scene());
    room.lamp->gameObject()->SetActive(false);
    // Between the eye and the moonlit window, so that the window is seen through the flames.
    const Vector3 pane{-2.87f, 1.4f, 4.1f};
    const Vector3 eye = room.camera->transform().position();
    const Vector3 through = eye + (pane - eye) * 0.55f;
    GameObject* fire = Make("fire");
    fire->transform().localPosition = through - Vector3{0, 0.35f, 0};
    ParticleSystem* flames = MakeTestFlames(fire);
    const Vector3 flameOnScreen = room.camera->WorldToScreenPoint(through);
    const Vector3 paneOnScreen = room.camera->WorldToScreenPoint(pane);

    fire->SetActive(false);
    Step();
    const Color paneAlone = Around(paneOnScreen, 1);
    const Color spotAlone = Around(flameOnScreen, 1);
    fire->SetActive(true);
    flames->Play();
    Advance(1.0f);
    ASSERT_GT(flames->particleCount(), 30);
    std::string error;
    const std::string shot = ::testing::TempDir() + "flames_over_a_dark_room.png";
    ASSERT_TRUE(screen().SaveScreenshot(shot, error)) << error;
    std::printf("screenshot: %s\n", shot.c_str());

    // The room is dark away from the fire.
    EXPECT_LT(Luma(Around(room.camera->WorldToScreenPoint({2.0f, 0, 6.0f}), 2)), 0.08f);
    // The flames: bright and warm, red over green over blue.
    Color brightest(0, 0, 0, 1);
    const int cx = static_cast<int>(flameOnScreen.x), cy = screen().keptHeight() - 1 - static_cast<int>(flameOnScreen.y);
    for (int y = cy - 25; y <= cy + 25; ++y)
        for (int x = cx - 25; x <= cx + 25; ++x)
            if (Luma(screen().PixelAt(x, y)) > Luma(brightest)) brightest = screen().PixelAt(x, y);
    EXPECT_GT(Luma(brightest), 0.6f);
    EXPECT_GT(brightest.r, brightest.g);
    EXPECT_GT(brightest.g, brightest.b);
    EXPECT_GT(brightest.r, 2.0f * brightest.b + 0.1f);
    const Color spot = Around(flameOnScreen, 1);
    EXPECT_GT(Luma(spot), Luma(spotAlone) + 0.2f);
    // See-through: the flames add to the window's cold glow, they do not cover it.
    const Color paneBehind = Around(paneOnScreen, 1);
    EXPECT_GE(paneBehind.b, paneAlone.b - 1.5f / 255);
    EXPECT_GT(paneBehind.r, paneAlone.r);
}

// A small screen, the camera at the origin looking along +z at a blue pane of glass 3 m away.
class EffectSortTest : public ScreenTest {
protected:
    EffectSortTest() : ScreenTest(64, 48) {}
    void SetUp() override {
        ScreenTest::SetUp();
        RenderSettings::ambientLight = Color::black();
        GameObject* go = Make("camera");
        camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        GameObject* glass = Make("glass");
        glass->transform().localPosition = {0, 0, 3};
        glass->transform().localScale = {9, 9, 1};
        auto* r = glass->AddComponent<MeshRenderer>();
        r->shape = PrimitiveShape::Quad;
        auto m = std::make_shared<Material>("glass");
        m->shader = "Unlit/Transparent";
        m->color = {0, 0, 1, 0.6f};
        r->SetMaterial(m);
    }
    Color Centre() { return screen().PixelAt(32, 24); }
    Camera* camera = nullptr;
};

TEST_F(EffectSortTest, ParticlesAreDrawnAmongTheSeeThroughSurfacesFarToNear) {
    struct Case {
        const char* what;
        const char* shader;
        float distance;
        Color expected;
    };
    const Case cases[] = {
        {"blended, in front of the glass, covers it", "Particles/Alpha Blended", 2, {1, 0, 0}},
        {"blended, behind the glass, is seen through it", "Particles/Alpha Blended", 4, {0.4f, 0, 0.6f}},
        {"adding light in front of the glass keeps its colour", "Particles/Additive", 2, {1, 0, 0.6f}},
        {"adding light behind the glass is dimmed by it", "Particles/Additive", 4, {0.4f, 0, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Make("spot");
        go->SetActive(false);
        go->transform().localPosition = {0, 0, c.distance};
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSpeed = 0;
        ps->main.startSize = 3;
        ps->main.startColor = {1, 0, 0, 1};
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0.0f, 1}};
        ps->shape.enabled = false;
        ps->renderer.material = ParticleMaterial(c.shader);
        go->SetActive(true);
        Step();
        ASSERT_EQ(ps->particleCount(), 1);
        const Color got = Centre();
        EXPECT_NEAR(got.r, c.expected.r, 0.03f);
        EXPECT_NEAR(got.g, c.expected.g, 0.03f);
        EXPECT_NEAR(got.b, c.expected.b, 0.03f);
        GameObject::Destroy(go);
        Step();
    }
}

TEST_F(EffectSortTest, ALightBeamGlowsInItsColourWithinItsAngleAndFadesAlongItsLength) {
    // Across the view at 2 m, from left to right, in front of the glass.
    GameObject* go = Make("beam");
    go->transform().localPosition = {-2.5f, 0, 2};
    go->transform().SetEulerAngles({0, 90, 0});
    auto* beam = go->AddComponent<VolumetricLightBeam>();
    beam->color = {1, 0.8f, 0.4f, 1};
    beam->spotAngle = 10;
    beam->startRadius = 0.05f;
    beam->length = 5;
    Step();
    const Color glass = screen().PixelAt(32, 3);  // well above the narrow beam
    const Color inside = Centre();
    EXPECT_GT(inside.r, glass.r + 0.15f);
    EXPECT_GT(inside.r - glass.r, inside.b - glass.b);  // it adds warm light
    // Nearer the source it is brighter than farther along.
    EXPECT_GT(screen().PixelAt(8, 24).r, screen().PixelAt(56, 24).r);

    // Opened wide, it reaches the top of the view; a red beam glows red.
    beam->spotAngle = 50;
    beam->color = {1, 0, 0, 1};
    Step();
    EXPECT_GT(screen().PixelAt(40, 8).r, glass.r + 0.05f);
    EXPECT_NEAR(Centre().g, 0.0f, 0.02f);
    // Switched off, the glass alone.
    go->SetActive(false);
    Step();
    EXPECT_NEAR(Centre().r, glass.r, 0.02f);
}

}  // namespace
