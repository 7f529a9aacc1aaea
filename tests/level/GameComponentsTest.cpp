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
#include "level/ContainerBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/SecretDoorBehaviour.h"
#include "player/TakeableColliders.h"
#include "player/TouchableElement.h"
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

// Each test writes just the objects it is about; the floor and the level's name are shared.
class SchoolSceneData : public TestWorld {
protected:
    // `objects` is a piece of JSON, not a whole document: it must start with the "objects" key,
    // since the text before it ends in a comma and the closing brace is added after it. A refused
    // level gives null, with the reasons in `errors`.
    LevelRoot* Load(const std::string& objects, std::vector<std::string>& errors) {
        const std::string text = R"({"name": "school part", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]}], )" + objects + "}";
        return testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
    }
};

}  // namespace

// Covers three things at once: values written in the level reach the component, values left out
// keep the class's own default, and names written as text become references to the right object or
// component. No Step is taken, so the checks see what the build left.
TEST_F(SchoolSceneData, LevelComponentsGetTheirTuningAndReferences) {
    std::vector<std::string> errors;
    // References are written in several forms here: a plain object name, a path to a child ("hall
    // light/shade") and "." for the object itself. "blood" names "decal" before that object
    // appears in the list, so references must not depend on the order of placing.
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
    // Stops here on a refused level, since what follows goes through `root`; the joined errors say
    // why.
    ASSERT_NE(root, nullptr) << Joined(errors);

    auto* flicker = root->Placed("hall light")->GetComponent<LightFlicker>();
    ASSERT_NE(flicker, nullptr);
    // An exact comparison: the number read from the text has to end up as the very float that
    // 0.05f is.
    EXPECT_EQ(flicker->amount, 0.05f);
    EXPECT_EQ(flicker->speed, 3.0f);
    EXPECT_TRUE(flicker->adjustScale);
    // Compares identity, not name: the reference must be the shade under this light.
    EXPECT_EQ(flicker->scaleObject.get(), root->Placed("hall light")->transform().Find("shade")->gameObject());
    auto* light = root->Placed("hall light")->GetComponent<Light>();
    EXPECT_EQ(light->type, LightType::Spot);
    EXPECT_EQ(light->intensity, 0.8f);

    auto* rotate = root->Placed("fan")->GetComponent<AutoRotate>();
    EXPECT_EQ(rotate->Speed, 45.0f);
    EXPECT_FALSE(rotate->RotateOnX);
    // RotateOnY is not written in the level, so this checks the default. The yFrames of 4 and the
    // fadeOutTime of 2 further down are the same kind of check, and changing those defaults in the
    // classes breaks this test.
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
    // The pantry is a child, so it is reached through its parent's transform.
    auto* pantry = kitchen->transform().Find("pantry")->gameObject()->GetComponent<CustomAmbientAudioZone>();
    // The level names an object, yet the field holds that object's CustomAmbientAudio: the type of
    // the field decides what the name is turned into. The blood decals below are the other case,
    // where the object itself is kept.
    EXPECT_EQ(pantry->main.get(), ambience);

    auto* blood = root->Placed("blood")->GetComponent<BloodController>();
    ASSERT_EQ(blood->bloodDecals.size(), 1u);
    EXPECT_EQ(blood->bloodDecals[0].get(), root->Placed("decal"));
    auto* steps = root->Placed("steps")->GetComponent<BloodStepsBehaviour>();
    // "." leads to the ParticleSystem standing on the same object as the steps.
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
    // Has to be read before the first Step. At this point the shut leaf's cut still has the size
    // from the level; afterwards it is zero.
    EXPECT_EQ(root->Placed("shut leaf")->GetComponent<NavMeshCut>()->rectangle(), Vector2(0.9f, 0.06f));
    // The first frame lets each door apply its starting state to its cut.
    Step();
    EXPECT_EQ(root->Placed("open leaf")->GetComponent<NavMeshCut>()->rectangle(), Vector2(1.2f, 0.06f));
    EXPECT_FLOAT_EQ(root->Placed("open leaf")->GetComponent<NavMeshCut>()->height, 2.4f);
    // A shut leaf stops cutting by having its rectangle set to zero, while the level's 0.9 by 0.06
    // is kept in the door's cutRectangle, checked next. Without that copy the size would be lost.
    EXPECT_EQ(root->Placed("shut leaf")->GetComponent<NavMeshCut>()->rectangle(), Vector2(0, 0));
    EXPECT_EQ(root->Placed("shut leaf")->GetComponent<OpenCloseBehaviour>()->cutRectangle, Vector2(0.9f, 0.06f));
}

// Every class a level places that is a touchable element takes the touchable element's fields (its id, its
// terms, whether it starts interactable), whichever subsystem registers it.
TEST_F(SchoolSceneData, EveryTouchableClassTakesTheTouchableFields) {
    // Goes through the registry's own list of names, so a class registered later is covered
    // without a change here.
    const ComponentRegistry& registry = GameComponents::Registry();
    // One object takes a component of each registered class in turn. It is switched off before the
    // first is added.
    GameObject* bench = Make("bench");
    bench->SetActive(false);  // nothing wakes
    for (const std::string& name : registry.Names()) {
        const ComponentRegistry::Class* c = registry.Find(name);
        Component* made = c->add(*bench);
        // Sets two sources against each other: the C++ type of the component made, and what the
        // registry says of its class. A class that derives from TouchableElement but was
        // registered without that base would lack the id field in a level, and fails here by name.
        // Other classes are passed over.
        if (dynamic_cast<TouchableElement*>(made))
            EXPECT_TRUE(c->Is("TouchableElement") && c->FieldNamed("id")) << name << " lacks the touchable fields";
    }
}

// An openable's easing curves and extra colliders are scene data: the level gives them, and a curve it
// writes badly is refused naming the field.
TEST_F(SchoolSceneData, AnOpenablesCurvesAndExtraCollidersComeFromTheLevel) {
    // A curve is a list of keys, each of two numbers (time, value) or of four, where tangents
    // follow. The plain door has no curve at all, to show that leaving it out is allowed.
    std::vector<std::string> errors;
    LevelRoot* root = Load(R"("objects": [
        {"name": "frame", "components": [{"class": "BoxCollider"}]},
        {"name": "door", "components": [
            {"class": "OpenCloseBehaviour", "fields": {"openCurve": [[0, 0], [1, 1, 2, 0]], "closeCurve": [[0, 0], [0.5, 0.9], [1, 1]],
                                                       "colliders": ["frame"]}},
            {"class": "BoxCollider"}]},
        {"name": "drawer", "components": [
            {"class": "ContainerBehaviour", "fields": {"type": "DRAWER", "openCurve": [[0, 0], [1, 1]]}}]},
        {"name": "plain door", "components": [{"class": "OpenCloseBehaviour"}]},
        {"name": "toy", "components": [{"class": "TakeableColliders", "fields": {"colliders": ["frame"]}}]},
        {"name": "bunker door", "components": [{"class": "SecretDoorBehaviour", "fields": {"firstOpenCurve": [[0, 0], [1, 1]]}}]}])",
                           errors);
    ASSERT_NE(root, nullptr) << Joined(errors);
    auto* door = root->Placed("door")->GetComponent<OpenCloseBehaviour>();
    // The curves are optional values, so both are checked before they are opened.
    ASSERT_TRUE(door->openCurve && door->closeCurve);
    ASSERT_EQ(door->openCurve->length(), 2);
    // In the key [1, 1, 2, 0] the third number is the incoming tangent, hence 2.
    EXPECT_FLOAT_EQ(door->openCurve->keys()[1].inTangent, 2.0f);
    // Asked at the exact time of the middle key, the curve must give that key's value, 0.9,
    // whatever the tangents on either side.
    EXPECT_FLOAT_EQ(door->closeCurve->Evaluate(0.5f), 0.9f);
    // The door's own collider joins the list only once a frame has run; the order of this Step and
    // the count below matters.
    Step();
    // The frame, then the door's own collider, appended at initialisation.
    ASSERT_EQ(door->colliders.size(), 2u);
    // The level's collider stays first, as the door's own is added at the end.
    EXPECT_EQ(door->colliders[0].get(), root->Placed("frame")->GetComponent<Collider>());
    EXPECT_TRUE(root->Placed("drawer")->GetComponent<ContainerBehaviour>()->openCurve.has_value());
    // No curve in the level leaves the optional empty, which is different from holding a curve
    // without keys.
    EXPECT_FALSE(root->Placed("plain door")->GetComponent<OpenCloseBehaviour>()->openCurve.has_value());
    EXPECT_TRUE(root->Placed("bunker door")->GetComponent<SecretDoorBehaviour>()->firstOpenCurve.has_value());
    const auto& extra = root->Placed("toy")->GetComponent<TakeableColliders>()->colliders;
    // Still one after the Step above: the toy has just the collider the level gave it. It is the
    // same frame collider the door lists, so two objects may refer to one collider.
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].get(), root->Placed("frame")->GetComponent<Collider>());

    // In order: no keys, two keys at the same time, times running backwards, a key of one number,
    // a key of three, and something that is not a list. Together they say that times must strictly
    // rise and that a key has two or four numbers.
    for (const char* curve : {R"([])", R"([[0, 0], [0, 1]])", R"([[1, 0], [0, 1]])", R"([[0]])", R"([[0, 0, 1]])", R"(0.5)"}) {
        SCOPED_TRACE(curve);
        // A fresh list for each curve, so a message left by an earlier one cannot satisfy the
        // search below.
        std::vector<std::string> bad;
        // EXPECT rather than ASSERT, so one curve wrongly accepted does not hide the results of
        // those after it.
        EXPECT_EQ(Load(std::string(R"("objects": [{"name": "door", "components": [{"class": "OpenCloseBehaviour",
            "fields": {"openCurve": )") + curve + "}}]}]", bad),
                  nullptr);
        EXPECT_NE(Joined(bad).find("object \"door\": OpenCloseBehaviour.openCurve must be a curve"), std::string::npos)
            << Joined(bad);
    }
}

// Values a level cannot mean are refused as it is read, naming the object and the field; the edge itself
// is taken where the value may be it.
TEST_F(SchoolSceneData, ValuesOutsideTheirRangeAreRefusedNamingObjectAndField) {
    // `field` holds the start of the expected message, from the class name on, and is empty where
    // the level is accepted. The rows show two kinds of limit: masses and times must be above 0,
    // so 0 itself is refused, while a light's range and intensity may be 0 and are refused only
    // below it. The window and the container have rows of their own, so the limit is checked under
    // their class names too.
    struct Case {
        std::string component;  // class and fields
        bool ok;
        std::string field;
    } cases[] = {
        {R"({"class": "Rigidbody", "fields": {"mass": 0.01}})", true, ""},
        {R"({"class": "Rigidbody", "fields": {"mass": 0}})", false, "Rigidbody.mass must be a number above 0"},
        {R"({"class": "Rigidbody", "fields": {"mass": -1}})", false, "Rigidbody.mass must be a number above 0"},
        {R"({"class": "OpenCloseBehaviour", "fields": {"actionTime": 0.05, "closeTime": 0.05}})", true, ""},
        {R"({"class": "OpenCloseBehaviour", "fields": {"actionTime": 0}})", false, "OpenCloseBehaviour.actionTime must be a number above 0"},
        {R"({"class": "OpenCloseBehaviour", "fields": {"closeTime": 0}})", false, "OpenCloseBehaviour.closeTime must be a number above 0"},
        {R"({"class": "WindowBehaviour", "fields": {"actionTime": -0.5}})", false, "WindowBehaviour.actionTime must be a number above 0"},
        {R"({"class": "ContainerBehaviour", "fields": {"closeTime": 0}})", false, "ContainerBehaviour.closeTime must be a number above 0"},
        {R"({"class": "Light", "fields": {"range": 0, "intensity": 0}})", true, ""},
        {R"({"class": "Light", "fields": {"range": -0.1}})", false, "Light.range must be a number of 0 or more"},
        {R"({"class": "Light", "fields": {"intensity": -2}})", false, "Light.intensity must be a number of 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::vector<std::string> errors;
        LevelRoot* root = Load(R"("objects": [{"name": "thing", "components": [)" + c.component + "]}]", errors);
        // Works both ways: a good value that is refused fails, and so does a bad one that is let
        // in.
        EXPECT_EQ(root != nullptr, c.ok) << Joined(errors);
        // The message is put together as object, class and field. For a mass of 0 it must contain
        // `object "thing": Rigidbody.mass must be a number above 0`.
        if (!c.ok) EXPECT_NE(Joined(errors).find("object \"thing\": " + c.field), std::string::npos) << Joined(errors);
        // Accepted levels are removed at once, because each case places an object called "thing"
        // in the same scene. A refused level returned null and has no root to remove.
        if (root) engine().DestroyImmediate(root->gameObject());
    }
}
