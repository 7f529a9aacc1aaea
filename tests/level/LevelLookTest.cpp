// The school's rooms dressed in their surfaces, their fittings drawn from the level file and the night they
// are played in.
#include "level/LevelLook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LightFlicker.h"
#include "level/GameComponents.h"
#include "level/LevelAtmosphere.h"
#include "level/LevelLayers.h"
#include "level/LevelShape.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureLibrary.h"
#include "support/LevelFixture.h"
#include "support/TestWorld.h"

namespace {

using testlevels::Joined;

// Builds small levels from JSON text, or the test level from its file, and reads the outcome back
// from materials, render settings and lights. Both ways use the school's conventions and component
// registry. Load insists on a build without errors, so an error about a block's surface can come
// only from LevelLook::Apply, which the tests call themselves. Fog and ambient light are global
// settings, read after Apply and a step of the world.
class LevelLookTest : public TestWorld {
protected:
    // A level of the given blocks (after a plain floor) and scene data, built as the game builds it.
    LevelRoot* Load(const std::string& blocks, const std::string& scene = "") {
        // The pieces are joined as plain text: blocks must bring its own leading comma, because it
        // follows the ground's entry, while scene must not, because its comma is added here. With
        // scene empty nothing follows the array, so the JSON stays valid.
        const std::string text = R"({"name": "look", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]})" +
                                 blocks + "]" + (scene.empty() ? "" : ", " + scene) + "}";
        std::vector<std::string> errors;
        // The parameter scene hides the fixture's method of that name, hence this->scene().
        LevelRoot* root =
            testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), this->scene(), errors);
        EXPECT_TRUE(errors.empty()) << Joined(errors);
        return root;
    }
    // Gives null both for a missing object and for one without a renderer, so a test asserts on
    // the result before reading from it.
    static std::shared_ptr<Material> MaterialOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        auto* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
        return r ? r->material() : nullptr;
    }
};

}  // namespace

TEST_F(LevelLookTest, EverySurfaceIsAGeneratedPictureInTheAssets) {
    for (const char* name : {"planks", "tiles", "plaster", "ceiling", "brick", "stone", "grass", "wood", "window"}) {
        std::shared_ptr<Material> m = LevelLook::SurfaceMaterial(name);
        ASSERT_NE(m, nullptr) << name;
        auto picture = TextureLibrary::Find(m->mainTexture);
        ASSERT_NE(picture, nullptr) << name << ": " << m->mainTexture;
        EXPECT_TRUE(picture->width == 64 || picture->width == 128) << name;
        EXPECT_EQ(picture->width, picture->height) << name;
    }
    // Names must match exactly, so the capital in "Planks" is enough to miss. The answer is null,
    // not a substitute: falling back to the layer's own surface is left to Apply.
    for (const char* name : {"", "marble", "Planks", "../plaster"}) EXPECT_EQ(LevelLook::SurfaceMaterial(name), nullptr) << name;
}

TEST_F(LevelLookTest, BlocksAreDressedInTheirOwnSurfaceOrTheirLayers) {
    LevelRoot* root = Load(R"(,
        {"kind": "floor", "name": "hall", "position": [0, 0, 12], "size": [10, 0.2, 10], "surface": "tiles"},
        {"kind": "floor", "name": "odd", "position": [0, 0, -12], "size": [10, 0.2, 10], "surface": "marble"},
        {"kind": "wall", "name": "w", "position": [0, 0, 5], "size": [10, 3, 0.2]},
        {"kind": "wall", "name": "b", "position": [0, 0, -5], "size": [10, 3, 0.2], "surface": "brick"},
        {"kind": "ceiling", "name": "c", "position": [0, 3, 0], "size": [10, 0.2, 10]},
        {"kind": "box", "name": "crate", "position": [2, 0, 2], "size": [1, 1, 1]})");
    // The level builds even with the surface "marble" in it; the bad name is reported when the
    // look is applied, once, and the rest of the level is still dressed.
    ASSERT_NE(root, nullptr);
    std::vector<std::string> errors = LevelLook::Apply(*root);
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find("unknown surface \"marble\""), std::string::npos) << errors[0];
    EXPECT_TRUE(Logged("marble"));

    // Static objects are named after their layer, with the block's surface in brackets when it has
    // one, so floors of different surfaces are separate objects. The marble floor keeps that name
    // although it is drawn with the planks of a plain floor; the box lies on Default and gets
    // wood.
    struct Case {
        const char* object;
        const char* texture;
    } cases[] = {
        {"Static Floor", "floor_planks"},        {"Static Floor (tiles)", "floor_tiles"},
        {"Static Floor (marble)", "floor_planks"}, {"Static Wall", "plaster"},
        {"Static Wall (brick)", "brick"},        {"Static Ceiling", "plaster"},
        {"Static Default", "wood"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Material> m = MaterialOf(c.object);
        ASSERT_NE(m, nullptr) << c.object;
        EXPECT_EQ(m->mainTexture, c.texture) << c.object;
    }
    // The ceiling is the walls' plaster in shadow; every static object has a material of its own.
    EXPECT_LT(MaterialOf("Static Ceiling")->color.r, MaterialOf("Static Wall")->color.r);
    // Both floors show floor_planks, so the pointers are compared and not the pictures:
    // recolouring one floor must not change the other.
    EXPECT_NE(MaterialOf("Static Floor"), MaterialOf("Static Floor (marble)"));
}

TEST_F(LevelLookTest, ALevelWithoutAtmosphereGetsTheSchoolsNight) {
    LevelRoot* root = Load("");
    ASSERT_NE(root, nullptr);
    GameObject* eye = Make("eye");
    // The camera is there before Apply and the step, so that whichever of them sets the background
    // finds it.
    Camera* camera = eye->AddComponent<Camera>();
    LevelLook::Apply(*root);
    Step();
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 4.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 18.0f);
    // Dark, a little blue: readable shapes, never bright.
    const Color& a = RenderSettings::ambientLight;
    // The sum runs over three channels, so the limits 0.1 and 0.4 mean an average channel between
    // about 0.03 and 0.13.
    EXPECT_GT(a.b, a.r);
    EXPECT_LT(a.r + a.g + a.b, 0.4f);
    EXPECT_GT(a.r + a.g + a.b, 0.1f);
    // The sky behind a camera is the fog's darkness.
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, RenderSettings::fogColor);
}

TEST_F(LevelLookTest, ALevelsOwnAtmosphereIsKept) {
    LevelRoot* root = Load("", R"("objects": [{"name": "night", "components": [{"class": "LevelAtmosphere",
        "fields": {"fogStart": 8, "fogEnd": 30, "fogColor": [0.02, 0.02, 0.03]}}]}])");
    ASSERT_NE(root, nullptr);
    LevelLook::Apply(*root);
    Step();
    // A second atmosphere would compete for the same global fog settings. The level's 8 and 30
    // differ from the default 4 and 18, so a default that won would show below.
    EXPECT_EQ(GameObject::FindObjectsOfType<LevelAtmosphere>().size(), 1u);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 8.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 30.0f);
    EXPECT_EQ(RenderSettings::fogColor, Color(0.02f, 0.02f, 0.03f));
}

TEST_F(LevelLookTest, FittingsAreDrawnInTheirSurfaceOrColourAndBulbsGlow) {
    LevelRoot* root = Load("", R"("objects": [
        {"name": "lamp", "position": [0, 2.5, 0],
         "components": [{"class": "Light", "fields": {"type": "Point", "color": [1, 0.67, 0.36]}}],
         "children": [{"name": "bulb", "scale": [0.1, 0.1, 0.1], "components": [{"class": "LevelShape",
            "fields": {"shape": "Sphere", "color": [1, 0.9, 0.7], "emission": [1, 0.78, 0.5]}}]}]},
        {"name": "pane", "components": [{"class": "LevelShape", "fields": {"surface": "window",
            "color": [0.5, 0.5, 0.5]}}]},
        {"name": "slab", "components": [{"class": "LevelShape", "fields": {"surface": "granite",
            "color": [0.3, 0.3, 0.3]}}]}])");
    // Apply is not called in this test: the fittings must have their renderers and materials from
    // the build alone.
    ASSERT_NE(root, nullptr);

    auto* bulb = GameObject::Find("bulb")->GetComponent<MeshRenderer>();
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->shape, PrimitiveShape::Sphere);
    EXPECT_EQ(bulb->material()->GetColor("_EmissionColor"), Color(1, 0.78f, 0.5f));

    // A surface's picture tinted by the colour; the window shines by itself.
    std::shared_ptr<Material> pane = MaterialOf("pane");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->mainTexture, "window_moonlit");
    // The level's 0.5 grey has to darken the window's own colour; if the tint were ignored the two
    // reds would be equal and this strict comparison would fail.
    EXPECT_LT(pane->color.r, LevelLook::SurfaceMaterial("window")->color.r);
    // With 0 as its start, rfind can match only at the beginning, so this asks whether the
    // shader's name starts with "Unlit". An unlit pane ignores the lamps, which is why it needs no
    // emission colour.
    EXPECT_EQ(pane->shader.rfind("Unlit", 0), 0u);
    EXPECT_FALSE(pane->HasProperty("_EmissionColor"));

    // An unknown surface is said and drawn in the plain colour.
    std::shared_ptr<Material> slab = MaterialOf("slab");
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab->mainTexture, "");
    EXPECT_EQ(slab->color, Color(0.3f, 0.3f, 0.3f));
    EXPECT_TRUE(Logged("granite"));
}

// The test level brings its own lamps and moonlight: warm hanging lamps, one that flickers, cold light
// through each window, each bulb on its light's object so that putting the light out puts out the bulb.
TEST_F(LevelLookTest, TheTestLevelLightsItselfWithWarmLampsAndMoonlight) {
    // Load and LevelLook::Apply are both left out, so the lights counted below come from the level
    // file itself.
    LevelBuilder::Result built = LevelBuilder::BuildFile(LevelFile::PathOf("player_test"), LevelLayers::Conventions(),
                                                         GameComponents::Registry(), scene());
    ASSERT_TRUE(built.ok()) << Joined(built.errors);
    int lamps = 0, moonlights = 0;
    for (Light* l : GameObject::FindObjectsOfType<Light>()) {
        if (l->type == LightType::Point) {
            ++lamps;
            EXPECT_GT(l->color.r, 1.5f * l->color.b) << l->gameObject()->name;  // incandescent
            EXPECT_NE(l->gameObject()->GetComponentInChildren<LevelShape>(), nullptr) << "a lamp without a bulb";
        } else if (l->type == LightType::Spot) {
            ++moonlights;
            EXPECT_GT(l->color.b, l->color.r);
        } else {
            ADD_FAILURE() << "a directional light lights every room alike: " << l->gameObject()->name;
        }
    }
    // Lamps and moonlights have only a lower limit, so the level may gain more; the flickering
    // lamp must stay the only one.
    EXPECT_GE(lamps, 3);
    EXPECT_GE(moonlights, 1);
    EXPECT_EQ(GameObject::FindObjectsOfType<LightFlicker>().size(), 1u);
}
