// Drawing with OpenGL into a real window: under Xvfb (CI starts one when there is no display) an X
// window on Mesa's software renderer; without any display, SDL's offscreen driver. The night test room
// shows lit; its lamp switched off leaves the floor under it dark; materials, fog, cameras, lines and
// trails come out as their settings say.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelDescription.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/TrailRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TestRoom.h"
#include "support/TestWorld.h"

namespace {

class RoomRenderTest : public ScreenTest {};

TEST_F(RoomRenderTest, TheRoomShowsLitByItsWarmLampInTheFog) {
    // With a display (Xvfb in CI) this is a real X window.
    const char* display = std::getenv("DISPLAY");
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), display && *display ? "x11" : "offscreen");
    TestRoom room = TestRoom::Build(scene());
    Step();
    ASSERT_EQ(screen().keptWidth(), 320);
    // Not blank: many colours, and neither black nor a flat fill.
    std::set<int> colours;
    float darkest = 1, brightest = 0;
    for (int y = 0; y < 180; y += 3)
        for (int x = 0; x < 320; x += 3) {
            Color c = screen().PixelAt(x, y);
            colours.insert(static_cast<int>(c.r * 31) << 10 | static_cast<int>(c.g * 31) << 5 | static_cast<int>(c.b * 31));
            darkest = std::min(darkest, Luma(c));
            brightest = std::max(brightest, Luma(c));
        }
    EXPECT_GT(colours.size(), 60u);
    EXPECT_GT(brightest - darkest, 0.3f);

    // The floor under the lamp is lit warm: brighter than the floor by the far corner, red above blue.
    Color underLamp = Around(room.camera->WorldToScreenPoint({TestRoom::kLampX + 0.5f, 0, TestRoom::kLampZ - 1.6f}));
    Color farCorner = Around(room.camera->WorldToScreenPoint({2.8f, 0, 7.8f}));
    EXPECT_GT(Luma(underLamp), 0.12f);
    EXPECT_GT(Luma(underLamp), 1.5f * Luma(farCorner));
    EXPECT_GT(underLamp.r, 1.3f * underLamp.b);
    // The window pane glows cold.
    Color pane = Around(room.camera->WorldToScreenPoint({-2.87f, 1.4f, 4.1f}), 1);
    EXPECT_GT(pane.b, pane.r);
}

TEST_F(RoomRenderTest, SwitchingTheLampOffDarkensTheFloorItLit) {
    TestRoom room = TestRoom::Build(scene());
    Vector3 spot = room.camera->WorldToScreenPoint({TestRoom::kLampX + 0.5f, 0, TestRoom::kLampZ - 1.6f});
    Vector3 pane = room.camera->WorldToScreenPoint({-2.87f, 1.4f, 4.1f});
    Step();
    Color lit = Around(spot), paneLit = Around(pane, 1);

    room.lamp->gameObject()->SetActive(false);
    Step();
    Color dark = Around(spot), paneDark = Around(pane, 1);
    EXPECT_LT(Luma(dark), 0.4f * Luma(lit));
    // The moonlit window does not depend on the lamp.
    EXPECT_NEAR(Luma(paneDark), Luma(paneLit), 0.02f);

    room.lamp->gameObject()->SetActive(true);
    room.lamp->intensity = 0;  // a flicker down to nothing is dark too
    Step();
    EXPECT_NEAR(Luma(Around(spot)), Luma(dark), 0.01f);
}

// The lamp's light on the merged floor is worked out once; carried to the room's other end, the light goes
// with it and leaves none behind where it hung.
TEST_F(RoomRenderTest, AMovedLampTakesItsLightWithIt) {
    TestRoom room = TestRoom::Build(scene());
    RenderSettings::ambientLight = Color::black();
    const Vector3 under = room.camera->WorldToScreenPoint({TestRoom::kLampX + 0.5f, 0, TestRoom::kLampZ - 1.6f});
    const Vector3 near = room.camera->WorldToScreenPoint({TestRoom::kLampX + 0.3f, 1.6f, 7.95f});  // the far wall
    Step();
    const float litBefore = Luma(Around(under)), nearBefore = Luma(Around(near));
    room.lamp->transform().localPosition = {TestRoom::kLampX, 2.45f, 7.4f};  // over the far end
    Step();
    EXPECT_LT(Luma(Around(under)), 0.5f * litBefore) << "light left behind";
    EXPECT_GT(Luma(Around(near)), nearBefore + 0.05f) << "the lamp does not light where it went";
}

TEST_F(RoomRenderTest, EveryLampAlongACorridorLightsTheFloorUnderIt) {
    // One merged floor 40 m long under ten lamps: more than one object's share of lights.
    LevelDescription level;
    level.name = "corridor";
    level.AddFloor({0, 0, 20}, {3, 0.2f, 40});
    ASSERT_NE(LevelBuilder::Build(level, testlevels::Conventions(), scene()).root, nullptr);
    RenderSettings::ambientLight = Color::black();
    std::vector<Vector3> underLamps;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = Make("lamp");
        go->transform().localPosition = {0, 2.5f, 2.0f + 4.0f * static_cast<float>(i)};
        Light* l = go->AddComponent<Light>();
        l->range = 5.0f;
        l->intensity = 2;
        underLamps.push_back({0, 0, go->transform().localPosition.z});
    }
    GameObject* eye = Make("camera");
    eye->transform().localPosition = {0, 30, 20};
    eye->transform().SetEulerAngles({90, 0, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 90;
    camera->farClipPlane = 100;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    Step();
    for (const Vector3& p : underLamps) EXPECT_GT(Luma(Around(camera->WorldToScreenPoint(p), 0)), 0.1f) << p.z;
}

TEST_F(RoomRenderTest, AScreenshotIsThePngOfTheLastFrame) {
    TestRoom::Build(scene());
    std::string error;
    // A folder of its own: another run of the tests on the machine writes its own shot at the same time.
    const TempFolder temp;
    const std::string& folder = temp.path();
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(screen().SaveScreenshot(folder + "/none.png", error));  // nothing drawn yet
    EXPECT_EQ(error, "no frame was drawn");
    Step();
    ASSERT_TRUE(screen().SaveScreenshot(folder + "/room.png", error)) << error;
    EXPECT_FALSE(screen().SaveScreenshot(folder + "/missing/room.png", error));

    // Read back as a texture, it holds the frame's pixels from the top row down.
    TextureLibrary::SetFolder(folder);
    auto picture = TextureLibrary::Find("room");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width, 320);
    ASSERT_EQ(picture->height, 180);
    for (auto [x, y] : {std::pair{10, 5}, {160, 90}, {300, 170}}) {
        Color c = screen().PixelAt(x, y);
        const uint8_t* p = &picture->rgba[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4];
        EXPECT_NEAR(p[0], c.r * 255, 0.5f);
        EXPECT_NEAR(p[1], c.g * 255, 0.5f);
        EXPECT_NEAR(p[2], c.b * 255, 0.5f);
        EXPECT_EQ(p[3], 255);
    }
}

// One surface filling a small screen, seen through a camera at the origin looking along +z.
class SurfaceTest : public ScreenTest {
protected:
    SurfaceTest() : ScreenTest(64, 48) {}
    Camera* MakeCamera(Color background = Color::black()) {
        GameObject* go = Make("camera");
        go->tag = "MainCamera";
        Camera* c = go->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
    // A quad facing the camera, big enough to fill the view at that distance.
    MeshRenderer* MakeWall(float distance, std::shared_ptr<Material> m, int layer = 0) {
        GameObject* go = Make("wall");
        go->layer = layer;
        go->transform().localPosition = {0, 0, distance};
        go->transform().localScale = {distance * 3, distance * 3, 1};
        auto* r = go->AddComponent<MeshRenderer>();
        r->shape = PrimitiveShape::Quad;
        r->SetMaterial(std::move(m));
        return r;
    }
    Color Centre() { return screen().PixelAt(32, 24); }
    static void ExpectColour(const Color& got, const Color& want, float tol = 2.5f / 255.0f) {
        EXPECT_NEAR(got.r, want.r, tol);
        EXPECT_NEAR(got.g, want.g, tol);
        EXPECT_NEAR(got.b, want.b, tol);
    }
};

TEST_F(SurfaceTest, MaterialsColourTintTextureEmissionLightAlphaAndFog) {
    TextureLibrary::Register("green", 1, 1, {0, 255, 0, 255});
    struct Case {
        const char* what;
        const char* shader;
        Color colour;
        Color tint;  // alpha 0: none
        Color emission;
        const char* texture;
        float lightIntensity;  // a white directional light straight at the wall; 0: none
        float distance;
        bool fog;
        Color expected;
    };
    const Color none(0, 0, 0, 0), blue(0, 0, 1, 1);
    const Case cases[] = {
        {"unlit colour", "Unlit/Color", {0.2f, 0.4f, 0.6f, 1}, none, none, "", 0, 2, false, {0.2f, 0.4f, 0.6f}},
        {"tint multiplies", "Unlit/Color", {1, 1, 1, 1}, {0.5f, 0.25f, 1, 1}, none, "", 0, 2, false, {0.5f, 0.25f, 1}},
        {"texture times colour", "Unlit/Texture", {0.5f, 0.5f, 0.5f, 1}, none, none, "green", 0, 2, false, {0, 0.5f, 0}},
        {"emission in the dark", "Standard", {1, 1, 1, 1}, none, {0.3f, 0.1f, 0}, "", 0, 2, false, {0.3f, 0.1f, 0}},
        {"lit by a light", "Standard", {1, 1, 1, 1}, none, none, "", 0.5f, 2, false, {0.5f, 0.5f, 0.5f}},
        {"unlit in the dark", "Standard", {1, 1, 1, 1}, none, none, "", 0, 2, false, {0, 0, 0}},
        {"half transparent", "Unlit/Transparent", {1, 0, 0, 0.5f}, none, none, "", 0, 2, false, {0.5f, 0, 0.5f}},
        {"faded by its tint", "Particles/Additive", {1, 0, 0, 1}, {1, 1, 1, 0.25f}, none, "", 0, 2, false, {0.25f, 0, 0.75f}},
        {"near, before the fog", "Unlit/Color", {1, 1, 1, 1}, none, none, "", 0, 3, true, {1, 1, 1}},
        {"half way into the fog", "Unlit/Color", {1, 1, 1, 1}, none, none, "", 0, 11, true, {0.55f, 0.6f, 0.65f}},
        {"lost in the fog", "Unlit/Color", {1, 1, 1, 1}, none, none, "", 0, 30, true, {0.1f, 0.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderSettings::ResetToDefaults();
        RenderSettings::ambientLight = Color::black();
        RenderSettings::fog = c.fog;
        RenderSettings::fogColor = {0.1f, 0.2f, 0.3f, 1};
        RenderSettings::fogStartDistance = 4;
        RenderSettings::fogEndDistance = 18;
        Camera* camera = MakeCamera(blue);
        camera->farClipPlane = 100;
        auto m = std::make_shared<Material>(c.what);
        m->shader = c.shader;
        m->color = c.colour;
        m->mainTexture = c.texture;
        if (c.tint.a > 0) m->SetColor("_TintColor", c.tint);
        if (c.emission.r + c.emission.g + c.emission.b > 0) m->SetColor("_EmissionColor", c.emission);
        MeshRenderer* wall = MakeWall(c.distance, m);
        GameObject* light = nullptr;
        if (c.lightIntensity > 0) {
            light = Make("light");
            // Shining along +z, onto the wall's face.
            Light* l = light->AddComponent<Light>();
            l->type = LightType::Directional;
            l->intensity = c.lightIntensity;
        }
        Step();
        ExpectColour(Centre(), c.expected);
        GameObject::Destroy(wall->gameObject());
        GameObject::Destroy(camera->gameObject());
        if (light) GameObject::Destroy(light);
        Step();
    }
}

TEST_F(SurfaceTest, PointAndSpotLightsShineWithinTheirRangeAndCone) {
    struct Case {
        const char* what;
        LightType type;
        Vector3 at;
        Vector3 aim;  // Euler angles; spots shine along their +z
        float range;
        bool lit;
    };
    const Case cases[] = {
        {"a point light in front of the wall", LightType::Point, {0, 0, 0}, {0, 0, 0}, 10, true},
        {"a point light out of reach", LightType::Point, {0, 0, -9}, {0, 0, 0}, 10, false},
        {"a point light behind the wall", LightType::Point, {0, 0, 4}, {0, 0, 0}, 10, false},
        {"a spot aimed at the wall", LightType::Spot, {0, 0, 0}, {0, 0, 0}, 10, true},
        {"a spot aimed away", LightType::Spot, {0, 0, 0}, {0, 180, 0}, 10, false},
        {"a spot aimed beside the point", LightType::Spot, {0, 0, 0}, {0, 40, 0}, 10, false},
    };
    RenderSettings::ambientLight = Color::black();
    MakeCamera();
    auto m = std::make_shared<Material>("white");
    MakeWall(2, m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Make("light");
        go->transform().localPosition = c.at;
        go->transform().SetEulerAngles(c.aim);
        Light* l = go->AddComponent<Light>();
        l->type = c.type;
        l->range = c.range;
        l->spotAngle = 30;
        Step();
        if (c.lit) EXPECT_GT(Luma(Centre()), 0.3f);
        else EXPECT_LT(Luma(Centre()), 0.01f);
        GameObject::Destroy(go);
    }
}

TEST_F(SurfaceTest, CamerasDrawFromLowToHighDepthIntoTheirRectangles) {
    Camera* back = MakeCamera(Color(1, 0, 0));
    back->depth = 1;
    Camera* front = MakeCamera(Color(0, 0, 1));
    front->depth = 0;
    Step();
    // The red camera draws last over the whole screen.
    ExpectColour(screen().PixelAt(5, 24), Color(1, 0, 0));
    ExpectColour(screen().PixelAt(60, 24), Color(1, 0, 0));

    front->depth = 2;
    front->rect = {0.5f, 0, 0.5f, 1};
    Step();
    ExpectColour(screen().PixelAt(5, 24), Color(1, 0, 0));
    ExpectColour(screen().PixelAt(60, 24), Color(0, 0, 1));

    // A camera clearing only depth draws over what is there; a camera seeing no layer of the wall
    // leaves it out.
    front->rect = {0, 0, 1, 1};
    front->clearFlags = CameraClearFlags::Depth;
    auto m = std::make_shared<Material>("green");
    m->shader = "Unlit/Color";
    m->color = Color(0, 1, 0);
    MeshRenderer* wall = MakeWall(2, m, 5);
    wall->transform().localScale = {1, 1, 1};
    back->cullingMask = ~(1 << 5);
    Step();
    ExpectColour(Centre(), Color(0, 1, 0));
    ExpectColour(screen().PixelAt(2, 2), Color(1, 0, 0));
    front->cullingMask = ~(1 << 5);
    Step();
    ExpectColour(Centre(), Color(1, 0, 0));
}

// Wholly beyond the end of linear fog, an object is the fog's colour; it is left undrawn when the camera
// clears to that colour, and drawn when it clears to another (or the fog ends farther off).
TEST_F(SurfaceTest, ObjectsWhollyInsideTheFogAreLeftOutWhenTheyWouldLookTheSame) {
    const Color fog(0.1f, 0.12f, 0.15f);
    Camera* camera = MakeCamera(fog);
    camera->farClipPlane = 100;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = fog;
    RenderSettings::fogStartDistance = 4;
    RenderSettings::fogEndDistance = 18;
    auto m = std::make_shared<Material>("white");
    MeshRenderer* wall = MakeWall(30, m);
    wall->transform().localScale = Vector3::one();
    Step();
    EXPECT_EQ(screen().drawnObjects(), 0);
    ExpectColour(Centre(), fog);
    struct Case {
        float distance, fogEnd;
        Color background;
        int drawn;
    } cases[] = {
        {30, 18, fog, 0}, {17, 18, fog, 1}, {18.2f, 18, fog, 1},  // its near side still inside the clear part
        {30, 40, fog, 1}, {30, 18, Color::black(), 1},
    };
    for (const Case& c : cases) {
        wall->transform().localPosition = {0, 0, c.distance};
        RenderSettings::fogEndDistance = c.fogEnd;
        camera->backgroundColor = c.background;
        Step();
        EXPECT_EQ(screen().drawnObjects(), c.drawn) << c.distance << " " << c.fogEnd;
    }
}

// A surface whose texture has clear texels hides nothing through them, whether it is drawn before or after
// what lies behind it: the wall behind shows through the clear half, the opaque half covers it.
TEST_F(SurfaceTest, ClearTexelsOfAnOpaqueSurfaceShowWhatIsBehindThem) {
    MakeCamera();
    // Left half clear, right half blue (texture columns 0 and 1; the quad's u runs left to right on screen).
    TextureLibrary::Register("half", 2, 1, {0, 0, 255, 0, 0, 0, 255, 255});
    auto red = std::make_shared<Material>("red");
    red->shader = "Unlit/Color";
    red->color = Color(1, 0, 0);
    auto half = std::make_shared<Material>("half");
    half->shader = "Unlit/Texture";
    half->mainTexture = "half";
    MakeWall(6, red);
    MakeWall(2, half);
    Step();
    ExpectColour(screen().PixelAt(8, 24), Color(1, 0, 0));
    ExpectColour(screen().PixelAt(56, 24), Color(0, 0, 1));
}

// A picture the library lets go (a text label's, as the label goes) takes its texture along at the next frame;
// the others stay.
TEST_F(SurfaceTest, APictureLetGoTakesItsTextureAlong) {
    MakeCamera();
    for (const char* name : {"kept", "let go"}) {
        TextureLibrary::Register(name, 1, 1, {0, 0, 255, 255});
        auto m = std::make_shared<Material>(name);
        m->shader = "Unlit/Texture";
        m->mainTexture = name;
        MakeWall(std::string(name) == "kept" ? 6.0f : 2.0f, m);
    }
    Step();
    const int held = screen().texturesHeld();
    TextureLibrary::Remove("let go");
    Step();
    EXPECT_EQ(screen().texturesHeld(), held - 1);
    EXPECT_TRUE(TextureLibrary::Holds("kept"));
}

TEST_F(SurfaceTest, ObjectsOutsideTheViewAreNotDrawn) {
    MakeCamera();
    auto m = std::make_shared<Material>("white");
    MeshRenderer* wall = MakeWall(5, m);
    wall->transform().localScale = Vector3::one();
    Step();
    EXPECT_EQ(screen().drawnObjects(), 1);
    for (Vector3 away : {Vector3{0, 0, -5}, Vector3{40, 0, 5}, Vector3{0, 0, 2000}}) {
        wall->transform().localPosition = away;
        Step();
        EXPECT_EQ(screen().drawnObjects(), 0) << away.x << " " << away.z;
    }
    wall->transform().localPosition = {0, 0, 5};
    wall->SetEnabled(false);
    Step();
    EXPECT_EQ(screen().drawnObjects(), 0);
}

TEST_F(SurfaceTest, LinesAndTrailsAreDrawnAcrossTheView) {
    MakeCamera();
    GameObject* go = Make("arc");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-5, 0, 4}, {5, 0, 4}});
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = Color(1, 0, 0);
    Step();
    ExpectColour(Centre(), Color(1, 0, 0));
    ExpectColour(screen().PixelAt(32, 2), Color(0, 0, 0));
    line->SetEnabled(false);

    // A trail appears once its object has moved, and fades out after its time.
    GameObject* mover = Make("mover");
    mover->transform().localPosition = {-3, 0, 4};
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = Color(0, 1, 0);
    Step();
    ExpectColour(Centre(), Color(0, 0, 0));
    for (int i = 1; i <= 6; ++i) {
        mover->transform().localPosition = {-3.0f + i, 0, 4};
        Step();
    }
    ExpectColour(Centre(), Color(0, 1, 0));
    Advance(1.5f);
    EXPECT_LE(trail->points().size(), 1u);
    ExpectColour(Centre(), Color(0, 0, 0));
}

}  // namespace
