// The school's level components placed from a level file with the game's registry.
#include "level/GameComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AutoRotate.h"
#include "foundation/BloodController.h"
#include "foundation/BloodStepsBehaviour.h"
#include "foundation/CustomAmbientAudio.h"
#include "foundation/CustomAmbientAudioZone.h"
#include "foundation/LightFlicker.h"
#include "foundation/TileAnimation.h"
#include "level/LevelLayers.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "support/LevelFixture.h"
#include "support/TestWorld.h"

namespace {

using testlevels::Joined;

class SchoolSceneData : public TestWorld {
protected:
    LevelRoot* Load(const std::string& objects, std::vector<std::string>& errors) {
        const std::string text = R"({"name": "school part", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]}], )" + objects + "}";
        return testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
    }
};

}  // namespace

TEST_F(SchoolSceneData, LevelComponentsGetTheirTuningAndReferences) {
    std::vector<std::string> errors;
    LevelRoot* root = Load(R"("objects": [
        {"name": "hall light", "components": [
            {"class": "Light", "fields": {"type": "Spot", "intensity": 0.8, "color": [1, 0.9, 0.7]}},
            {"class": "LightFlicker", "fields": {"amount": 0.05, "speed": 3, "adjustScale": true,
                                                 "scaleObject": "hall light/shade"}}],
         "children": [{"name": "shade"}]},
        {"name": "fan", "components": [{"class": "AutoRotate", "fields": {"Speed": 45, "RotateOnX": false}}]},
        {"name": "flames", "components": [{"class": "TileAnimation", "fields": {"xFrames": 8, "speed": 12,
                                                                                 "billboard": false}}]},
        {"name": "kitchen ambience", "position": [2, 0, 2], "components": [
            {"class": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
            {"class": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 3, 4]}},
            {"class": "CustomAmbientAudio", "fields": {"ambient_sound_name": "kitchen", "fadeInTime": 1.5}}],
         "children": [{"name": "pantry", "components": [
            {"class": "BoxCollider", "fields": {"isTrigger": true}},
            {"class": "CustomAmbientAudioZone", "fields": {"main": "kitchen ambience"}}]}]},
        {"name": "blood", "components": [{"class": "BloodController", "fields": {"bloodDecals": ["decal"]}}]},
        {"name": "decal", "components": [{"class": "BloodDecalsBehaviour"}]},
        {"name": "steps", "components": [{"class": "ParticleSystem"},
            {"class": "BloodStepsBehaviour", "fields": {"particles": ".", "followRotationY": "fan"}}]}])",
                           errors);
    ASSERT_NE(root, nullptr) << Joined(errors);

    auto* flicker = root->Placed("hall light")->GetComponent<LightFlicker>();
    ASSERT_NE(flicker, nullptr);
    EXPECT_EQ(flicker->amount, 0.05f);
    EXPECT_EQ(flicker->speed, 3.0f);
    EXPECT_TRUE(flicker->adjustScale);
    EXPECT_EQ(flicker->scaleObject.get(), root->Placed("hall light")->transform().Find("shade")->gameObject());
    auto* light = root->Placed("hall light")->GetComponent<Light>();
    EXPECT_EQ(light->type, LightType::Spot);
    EXPECT_EQ(light->intensity, 0.8f);

    auto* rotate = root->Placed("fan")->GetComponent<AutoRotate>();
    EXPECT_EQ(rotate->Speed, 45.0f);
    EXPECT_FALSE(rotate->RotateOnX);
    EXPECT_TRUE(rotate->RotateOnY);

    auto* tiles = root->Placed("flames")->GetComponent<TileAnimation>();
    EXPECT_EQ(tiles->xFrames, 8);
    EXPECT_EQ(tiles->yFrames, 4);
    EXPECT_EQ(tiles->speed, 12.0f);
    EXPECT_FALSE(tiles->billboard);

    GameObject* kitchen = root->Placed("kitchen ambience");
    auto* ambience = kitchen->GetComponent<CustomAmbientAudio>();
    EXPECT_EQ(ambience->ambient_sound_name, "kitchen");
    EXPECT_EQ(ambience->fadeInTime, 1.5f);
    EXPECT_EQ(ambience->fadeOutTime, 2.0f);
    EXPECT_TRUE(kitchen->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(kitchen->GetComponent<BoxCollider>()->size, Vector3(4, 3, 4));
    auto* pantry = kitchen->transform().Find("pantry")->gameObject()->GetComponent<CustomAmbientAudioZone>();
    EXPECT_EQ(pantry->main.get(), ambience);

    auto* blood = root->Placed("blood")->GetComponent<BloodController>();
    ASSERT_EQ(blood->bloodDecals.size(), 1u);
    EXPECT_EQ(blood->bloodDecals[0].get(), root->Placed("decal"));
    auto* steps = root->Placed("steps")->GetComponent<BloodStepsBehaviour>();
    EXPECT_EQ(steps->particles.get(), root->Placed("steps")->GetComponent<ParticleSystem>());
    EXPECT_EQ(steps->followRotationY.get(), root->Placed("fan"));
}

// A door's leaf carries its own navigation cut, sized by the level: it cuts while the leaf stands open and
// lets paths through while it is shut.
TEST_F(SchoolSceneData, ADoorLeafTakesItsCutsSizeFromTheLevel) {
    std::vector<std::string> errors;
    LevelRoot* root = Load(R"("objects": [
        {"name": "open leaf", "components": [
            {"class": "OpenCloseBehaviour", "fields": {"startingState": "OPENED"}},
            {"class": "NavMeshCut", "fields": {"rectangle": [1.2, 0.06], "height": 2.4}}]},
        {"name": "shut leaf", "components": [
            {"class": "OpenCloseBehaviour", "fields": {"startingState": "CLOSED"}},
            {"class": "NavMeshCut", "fields": {"rectangle": [0.9, 0.06]}}]}])",
                           errors);
    ASSERT_NE(root, nullptr) << Joined(errors);
    EXPECT_EQ(root->Placed("shut leaf")->GetComponent<NavMeshCut>()->rectangle(), Vector2(0.9f, 0.06f));
    Step();
    EXPECT_EQ(root->Placed("open leaf")->GetComponent<NavMeshCut>()->rectangle(), Vector2(1.2f, 0.06f));
    EXPECT_FLOAT_EQ(root->Placed("open leaf")->GetComponent<NavMeshCut>()->height, 2.4f);
    EXPECT_EQ(root->Placed("shut leaf")->GetComponent<NavMeshCut>()->rectangle(), Vector2(0, 0));
    EXPECT_EQ(root->Placed("shut leaf")->GetComponent<OpenCloseBehaviour>()->cutRectangle, Vector2(0.9f, 0.06f));
}
