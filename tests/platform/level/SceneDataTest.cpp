/*
 * Loads levels written as JSON text and checks how their objects, templates and components reach
 * the scene. A text is wrapped by Level, read and built with a shared component registry, and then
 * compared with what the built root finds by name, or refused with messages. Lamp is the probe:
 * its fields take values from the text, and its Awake records what had been written by then. The
 * static wake count and the scene's object count show whether a refused level left anything
 * behind. Later tests cover instances made at run time, size limits, random damage to a valid
 * text, and the check done before building.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "support/LevelFixture.h"
#include "support/TestWorld.h"

namespace {

// The values have a gap, so ANGRY is third in the name table but has the value 4. Mixing up
// position and value would therefore show in the tests.
enum class Mood { CALM = 0, WARY = 1, ANGRY = 4 };

// A component with one field of every kind a level can set. Awake notes what it saw, to show that the
// fields and references are written before it wakes.
class Lamp : public Behaviour {
public:
    // The first test sets these fields to values that differ from the defaults here, for example 3
    // bulbs against 1, so a field that was never written fails its comparison.
    bool on = false;
    int bulbs = 1;
    float brightness = 1.0f;
    std::string label;
    Mood mood = Mood::CALM;
    Vector3 offset;
    Color tint = Color::white();
    // Written in the level as a path, such as "lamp/bulb" for a child of the placed object "lamp".
    Ref<GameObject> target;
    // The text names an object, but the reference holds the Lamp on it. Naming an object without a
    // Lamp refuses the level.
    Ref<Lamp> partner;
    // A list may mix names, null and ".", which stands for the object that carries the component.
    std::vector<Ref<GameObject>> chain;
    std::vector<int> steps;
    std::vector<Mood> moods;

    // Shared by every Lamp, and by every Switch too, since Switch inherits Awake. It outlives a
    // single test, so it has to be set back to 0 before it is counted on.
    static inline int awakened = 0;
    // A copy taken inside Awake. Looking at target after the load would show that it was written,
    // but not that it was written in time.
    bool sawTarget = false;
    float sawBrightness = 0.0f;

    void Awake() override {
        ++awakened;
        sawTarget = target.get() != nullptr;
        sawBrightness = brightness;
    }
};

// Refers to lamps, and extends a registered class's fields by inheriting them.
class Switch : public Lamp {
public:
    // Registered under Switch itself, so messages about these two say "Switch.lamps", while
    // "brightness" and the others come from the Lamp registration.
    Ref<Lamp> lamp;
    std::vector<Ref<Lamp>> lamps;
};

// The registry is built on the first call and kept for the whole run, so the tests share one
// constant instance and the returned reference stays valid.
const ComponentRegistry& Registry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        // Ties the names used in level text to members. An enum field needs its own table of
        // names, and the refusal message lists them in this order. The rule returns true for an
        // acceptable Lamp: 8 bulbs pass, 9 are refused.
        r.Register<Lamp>("Lamp")
            .Field("on", &Lamp::on)
            .Field("bulbs", &Lamp::bulbs)
            .Field("brightness", &Lamp::brightness)
            .Field("label", &Lamp::label)
            .Field("mood", &Lamp::mood, {{"CALM", Mood::CALM}, {"WARY", Mood::WARY}, {"ANGRY", Mood::ANGRY}})
            .Field("offset", &Lamp::offset)
            .Field("tint", &Lamp::tint)
            .Field("target", &Lamp::target)
            .Field("partner", &Lamp::partner)
            .Field("chain", &Lamp::chain)
            .Field("steps", &Lamp::steps)
            .Field("moods", &Lamp::moods, {{"CALM", Mood::CALM}, {"WARY", Mood::WARY}, {"ANGRY", Mood::ANGRY}})
            .Rule("at most 8 bulbs", [](const Lamp& l) { return l.bulbs <= 8; });
        // Lamp has to be in the registry already, because Extends refers to it by name. Swapping
        // the two registrations would leave nothing to extend.
        r.Register<Switch>("Switch").Extends(r, "Lamp").Field("lamp", &Switch::lamp).Field("lamps", &Switch::lamps);
        return r;
    }();
    return registry;
}

// A level of one floor and the marker "spawn", with `scene` (the "objects" and "templates" members) added.
std::string Level(const std::string& scene) {
    // The argument follows a comma and is closed by the last brace, so it must be bare members
    // without braces of their own. An empty argument would leave a trailing comma, which JSON does
    // not allow. The names "ground" and "spawn" are taken by the blocks: an object called "spawn"
    // is refused.
    return R"({"name": "scene test", "blocks": [
        {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]},
        {"kind": "marker", "name": "spawn", "position": [2, 0, 3]}], )" +
           scene + "}";
}

using testlevels::Joined;

class SceneData : public TestWorld {
protected:
    // The count is static, so without this a test would start with the wakes of the tests run
    // before it in the same process.
    void SetUp() override { Lamp::awakened = 0; }

    // Reads and builds the level as the game does; the root, or null with `errors`.
    LevelRoot* Load(const std::string& text, std::vector<std::string>& errors) {
        return testlevels::BuildText(text, testlevels::Conventions(), Registry(), scene(), errors);
    }
    LevelRoot* Load(const std::string& text) {
        // For levels expected to load. Messages fail the test but do not end it, so the root can
        // still be null here and callers assert on it before use.
        std::vector<std::string> errors;
        LevelRoot* root = Load(text, errors);
        EXPECT_TRUE(errors.empty()) << Joined(errors);
        return root;
    }
    // Accepts null, so a lookup that found no object can be passed straight in and gives null
    // instead of a crash.
    Lamp* LampOn(GameObject* go) { return go ? go->GetComponent<Lamp>() : nullptr; }
};

}  // namespace

TEST_F(SceneData, PlacedObjectsGetTheirTransformsFieldsAndReferencesBeforeTheyWake) {
    // "lamp" refers to "other", which comes later in the list, so references can be resolved only
    // once the objects they name exist.
    LevelRoot* root = Load(Level(R"("objects": [
        {"name": "lamp", "parent": "spawn", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "tag": "Zone", "layer": "Wall",
         "components": [{"class": "Lamp", "fields": {
            "on": true, "bulbs": 3, "brightness": 0.25, "label": "hall", "mood": "ANGRY", "offset": [1, 2, 3],
            "tint": [1, 0.5, 0], "target": "lamp/bulb", "partner": "other", "chain": ["spawn", null, "."],
            "steps": [4, 5], "moods": ["WARY", "CALM"]}}],
         "children": [{"name": "bulb", "position": [0, 1, 0]}]},
        {"name": "other", "active": false, "components": [{"class": "Lamp"}]},
        {"name": "switch", "components": [{"class": "Switch", "fields": {
            "brightness": 2, "lamp": "lamp", "lamps": ["lamp", "other"]}}]}])"));
    ASSERT_NE(root, nullptr);

    GameObject* lampObject = root->Placed("lamp");
    ASSERT_NE(lampObject, nullptr);
    EXPECT_EQ(lampObject->transform().parent(), root->Marker("spawn"));
    // The position is local to the parent. The marker stands at (2, 0, 3), so the lamp's world
    // position is a different one.
    EXPECT_EQ(lampObject->transform().localPosition, Vector3(1, 2, 3));
    EXPECT_NEAR(lampObject->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(lampObject->transform().localScale, Vector3(2, 2, 2));
    EXPECT_EQ(lampObject->tag, "Zone");
    // The text gives the layer by name, and the conventions passed to the load turn "Wall" into
    // this number.
    EXPECT_EQ(lampObject->layer, testlevels::kWallLayer);

    Lamp* lamp = LampOn(lampObject);
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->on);
    EXPECT_EQ(lamp->bulbs, 3);
    EXPECT_EQ(lamp->brightness, 0.25f);
    EXPECT_EQ(lamp->label, "hall");
    EXPECT_EQ(lamp->mood, Mood::ANGRY);
    EXPECT_EQ(lamp->offset, Vector3(1, 2, 3));
    // The text gives three numbers for the tint, and alpha becomes 1.
    EXPECT_EQ(lamp->tint, Color(1, 0.5f, 0, 1));
    Transform* bulb = lampObject->transform().Find("bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(lamp->target.get(), bulb->gameObject());
    EXPECT_EQ(lamp->partner.get(), LampOn(root->Placed("other")));
    // An assertion, not an expectation, because the next lines index into the list.
    ASSERT_EQ(lamp->chain.size(), 3u);
    EXPECT_EQ(lamp->chain[0].get(), root->Part("spawn"));
    // The null keeps its place in the list, so the entry after it stays at index 2.
    EXPECT_EQ(lamp->chain[1].get(), nullptr);
    EXPECT_EQ(lamp->chain[2].get(), lampObject);
    EXPECT_EQ(lamp->steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(lamp->moods, (std::vector<Mood>{Mood::WARY, Mood::CALM}));
    // The target is the lamp's own child, so the child existed and the reference was set before
    // the parent woke.
    EXPECT_TRUE(lamp->sawTarget);
    // 0.25 is neither the field's default of 1 nor this copy's starting 0, so Awake must have run
    // after the field was written.
    EXPECT_EQ(lamp->sawBrightness, 0.25f);

    // "active": false leaves the object switched off and its component asleep.
    EXPECT_FALSE(root->Placed("other")->activeSelf());
    // Three components are placed but two wake: the one on "lamp" and the Switch, which counts as
    // a Lamp. The one on "other" sleeps with its object.
    EXPECT_EQ(Lamp::awakened, 2);

    auto* sw = root->Placed("switch")->GetComponent<Switch>();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->brightness, 2.0f);
    EXPECT_EQ(sw->lamp.get(), lamp);
    ASSERT_EQ(sw->lamps.size(), 2u);
    // A reference to a component on an inactive object is still filled in.
    EXPECT_EQ(sw->lamps[1].get(), LampOn(root->Placed("other")));
}

// Each broken level is refused whole, naming the object and the field; nothing of it stays in the scene
// and no component of it has woken.
TEST_F(SceneData, BrokenSceneDataIsRefusedNamingTheObjectAndTheField) {
    // Every fragment must occur somewhere in the joined messages, in no particular order. Some
    // cases sit on an edge: 3000000000 is a whole number but exceeds 2147483647, the largest
    // 32-bit int; "mood": 4 is refused although ANGRY has that value, because enums go by name;
    // list positions in messages count from 0, so the "2" in [1, "2"] is reported at [1].
    struct Case {
        std::string scene;
        std::vector<std::string> fragments;
    } cases[] = {
        {R"("objects": [{"name": "a", "components": [{"class": "Lantern"}]}])",
         {"object \"a\"", "unknown class \"Lantern\""}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"brightnes": 1}}]}])",
         {"object \"a\"", "unknown field Lamp.brightnes"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"brightness": "high"}}]}])",
         {"object \"a\"", "Lamp.brightness must be a number"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"bulbs": 2.5}}]}])",
         {"object \"a\"", "Lamp.bulbs must be a whole number"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"bulbs": 3000000000}}]}])",
         {"object \"a\"", "Lamp.bulbs must be a whole number"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"on": 1}}]}])",
         {"object \"a\"", "Lamp.on must be true or false"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"offset": [1, 2]}}]}])",
         {"object \"a\"", "Lamp.offset must be three numbers"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"tint": [1, 2, 0]}}]}])",
         {"object \"a\"", "Lamp.tint must be a colour"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"steps": 4}}]}])",
         {"object \"a\"", "Lamp.steps must be a list"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"steps": [1, "2"]}}]}])",
         {"object \"a\"", "Lamp.steps [1] must be"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"mood": "FURIOUS"}}]}])",
         {"object \"a\"", "Lamp.mood must be one of CALM, WARY, ANGRY, not \"FURIOUS\""}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"mood": 4}}]}])",
         {"object \"a\"", "Lamp.mood must be one of"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"target": "nowhere"}}]}])",
         {"object \"a\"", "Lamp.target", "\"nowhere\" names no object"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"target": "a/no child"}}]}])",
         {"object \"a\"", "Lamp.target", "\"a/no child\" names no object"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"target": "a//b"}}]}])",
         {"object \"a\"", "Lamp.target must be the name of an object"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"partner": "b"}}]},
                        {"name": "b"}])",
         {"object \"a\"", "Lamp.partner", "\"b\" has no Lamp"}},
        {R"("objects": [{"name": "b"}, {"name": "s", "components": [{"class": "Switch", "fields": {"lamps": ["b"]}}]}])",
         {"object \"s\"", "Switch.lamps", "\"b\" has no Lamp"}},
        {R"("objects": [{"name": "a"}, {"name": "a"}])", {"objects[1] object \"a\"", "already used by objects[0]"}},
        {R"("objects": [{"name": "spawn"}])", {"object \"spawn\"", "already used by a block"}},
        {R"("objects": [{"name": "a", "children": [{"name": "c"}, {"name": "c"}]}])",
         {"object \"a/c\"", "already used by another child"}},
        {R"("objects": [{"name": "a/b"}])", {"\"name\" must be a text without \"/\""}},
        {R"("objects": [{"position": [0, 0, 0]}])", {"objects[0]", "has no \"name\""}},
        {R"("objects": [{"name": "a", "colour": 3}])", {"object \"a\"", "unknown field \"colour\""}},
        {R"("objects": [{"name": "a", "tag": "Zonee"}])", {"object \"a\"", "unknown tag \"Zonee\""}},
        {R"("objects": [{"name": "a", "layer": 40}])", {"object \"a\"", "0 to 31"}},
        {R"("objects": [{"name": "a", "position": [0, "up", 0]}])", {"object \"a\"", "\"position\" must be three"}},
        {R"("objects": [{"name": "a", "children": [{"name": "c", "parent": "spawn"}]}])",
         {"object \"a/c\"", "unknown field \"parent\""}},
        {R"("objects": [{"name": "a", "parent": "nowhere"}])", {"object \"a\"", "\"parent\" names \"nowhere\""}},
        {R"("objects": [{"name": "a", "parent": "ground"}])", {"object \"a\"", "\"parent\" names \"ground\""}},
        {R"("objects": [{"name": "a", "parent": "a"}])", {"object \"a\"", "hangs under the object itself"}},
        {R"("objects": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}])",
         {"object \"a\"", "hangs under the object itself"}},
        {R"("objects": [{"name": "a", "parent": "a/c", "children": [{"name": "c"}]}])",
         {"object \"a\"", "hangs under the object itself"}},
        {R"("objects": [{"name": "a", "parent": "spawn/none"}])", {"object \"a\"", "\"parent\" \"spawn/none\""}},
        {R"("objects": [{"name": "a", "template": "torch"}])", {"object \"a\"", "unknown template \"torch\""}},
        {R"("templates": [{"name": "t", "children": [{"name": "c", "template": "t"}]}])",
         {"template \"t\"", "contains itself"}},
        {R"("templates": [{"name": "t", "children": [{"template": "u"}]}, {"name": "u", "children": [{"template": "t"}]}])",
         {"template \"t\"", "contains itself", "\"u\""}},
        {R"("templates": [{"name": "t"}, {"name": "t"}])", {"template \"t\"", "already used by another template"}},
        {R"("templates": [{"name": "t", "children": [{"name": "c", "components": [{"class": "Lamp",
             "fields": {"target": "t/missing"}}]}]}])",
         {"template \"t\" object \"t/c\"", "Lamp.target", "\"t/missing\" names no object"}},
        {R"("templates": [{"name": "t"}], "objects": [{"name": "i", "template": "t",
             "overrides": [{"object": "flame", "class": "Lamp", "fields": {"bulbs": 2}}]}])",
         {"object \"i\"", "overrides[0]", "has no object \"flame\""}},
        {R"("templates": [{"name": "t"}], "objects": [{"name": "i", "template": "t",
             "overrides": [{"object": ".", "class": "Lamp", "fields": {"bulbs": "two"}}]}])",
         {"object \"i\"", "Lamp.bulbs must be a whole number"}},
        {R"("objects": [{"name": "a", "overrides": []}])", {"object \"a\"", "belongs to an instance"}},
        {R"("objects": {"name": "a"})", {"\"objects\" must be a list"}},
        {R"("objects": [{"name": "a", "components": [{"class": "Lamp", "fields": {"bulbs": 9}}]}])",
         {"object \"a\"", "Lamp breaks the rule: at most 8 bulbs"}},
        {R"("templates": [{"name": "t", "components": [{"class": "Lamp"}]}], "objects": [{"name": "i", "template": "t",
             "components": [{"class": "Lamp", "fields": {"bulbs": 12}}]}])",
         {"objects[0] object \"i\"", "Lamp breaks the rule: at most 8 bulbs"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a wake is blamed on the level that caused it and not on
        // those after it.
        Lamp::awakened = 0;
        // Taken before the load, since the test compares against what the scene held and does not
        // assume it was empty.
        const int before = scene().objectCount();
        std::vector<std::string> errors;
        LevelRoot* root = Load(Level(c.scene), errors);
        EXPECT_EQ(root, nullptr) << c.scene;
        ASSERT_FALSE(errors.empty()) << c.scene;
        const std::string all = Joined(errors);
        // The failure prints both the missing fragment and the full messages, since several
        // fragments are checked against one text.
        for (const std::string& f : c.fragments) EXPECT_NE(all.find(f), std::string::npos) << f << "\nin: " << all;
        EXPECT_EQ(scene().objectCount(), before) << c.scene;
        EXPECT_EQ(Lamp::awakened, 0) << c.scene;
    }
}

// A level without scene data, or read without a registry, still reads; a component then has no class.
TEST_F(SceneData, LevelsReadWithoutARegistryPlaceNoComponents) {
    LevelDescription level;
    // Parse returns its messages, so an empty result means the level was read. This call passes no
    // registry, which does no harm while no object has a component.
    EXPECT_TRUE(LevelFile::Parse(Level(R"("objects": [{"name": "plain"}])"), testlevels::Conventions(), level).empty());
    auto errors = LevelFile::Parse(Level(R"("objects": [{"name": "a", "components": [{"class": "Lamp"}]}])"),
                                   testlevels::Conventions(), level);
    // Without a registry even a correct class name is unknown, and the message has the same form
    // as for a misspelt one.
    EXPECT_NE(Joined(errors).find("unknown class \"Lamp\""), std::string::npos) << Joined(errors);
}

TEST_F(SceneData, TemplatesAreInstancedInTheLevelWithOverridesAndAtRunTimeIndependently) {
    // "torch" uses "wick" before the list defines it, so the order of templates does not matter.
    // "torch 1" then changes the template in two ways: its own "components" speak for the
    // instance's top object, and "overrides" reach an object inside it by path.
    LevelRoot* root = Load(Level(R"(
        "templates": [
          {"name": "torch", "position": [0, 1, 0], "components": [{"class": "Lamp", "fields": {
             "bulbs": 2, "brightness": 0.5, "target": "torch/flame", "chain": ["spawn", "torch"]}}],
           "children": [{"name": "flame", "components": [{"class": "Lamp", "fields": {"partner": "torch"}}]},
                        {"name": "spare", "template": "wick",
                         "components": [{"class": "Lamp", "fields": {"target": "torch"}}]}]},
          {"name": "wick", "active": false, "components": [{"class": "Lamp", "fields": {"target": "wick"}}]}],
        "objects": [
          {"name": "torch 1", "template": "torch", "position": [5, 1, 5],
           "components": [{"class": "Lamp", "fields": {"brightness": 0.9, "partner": "torch 1/flame"}}],
           "overrides": [{"object": "flame", "class": "Lamp", "fields": {"bulbs": 7}}]}])"));
    ASSERT_NE(root, nullptr);

    // In the level: the template's values, those the instance gives over them, and its inner references.
    GameObject* placed = root->Placed("torch 1");
    ASSERT_NE(placed, nullptr);
    // The instance's position replaces the template's (0, 1, 0) and is not added to it, which
    // would give (5, 2, 5).
    EXPECT_EQ(placed->transform().localPosition, Vector3(5, 1, 5));
    // The Lamp given by the instance is merged into the template's Lamp. A second component here
    // would mean it had been added beside it.
    ASSERT_EQ(placed->GetComponents<Lamp>().size(), 1u);
    Lamp* lamp = LampOn(placed);
    // The instance does not mention bulbs, so the template's 2 remains, while its brightness of
    // 0.9 replaces 0.5.
    EXPECT_EQ(lamp->bulbs, 2);
    EXPECT_EQ(lamp->brightness, 0.9f);
    GameObject* flame = placed->transform().Find("flame")->gameObject();
    // The template says "torch/flame" using its own name. In the instance that leads to the flame
    // under "torch 1".
    EXPECT_EQ(lamp->target.get(), flame);
    EXPECT_EQ(lamp->partner.get(), LampOn(flame));
    // The template leaves this Lamp's bulbs at the default of 1, so the 7 can come only from the
    // override.
    EXPECT_EQ(LampOn(flame)->bulbs, 7);
    EXPECT_EQ(LampOn(flame)->partner.get(), lamp);
    ASSERT_EQ(lamp->chain.size(), 2u);
    EXPECT_EQ(lamp->chain[0].get(), root->Part("spawn"));
    // One list shows both kinds of name: "spawn" is an object of the level, "torch" is the top
    // object of this instance.
    EXPECT_EQ(lamp->chain[1].get(), placed);
    // The nested instance keeps its own "active": false; what the enclosing template gives it refers to
    // the enclosing template's objects.
    GameObject* spare = placed->transform().Find("spare")->gameObject();
    EXPECT_FALSE(spare->activeSelf());
    // On its own, "wick" points at itself. The enclosing template replaces that with "torch",
    // which here means the placed instance.
    EXPECT_EQ(LampOn(spare)->target.get(), placed);

    // At run time: two instances, each with its own objects and references inside itself.
    GameObject* a = root->Instantiate("torch", {1, 0, 1});
    GameObject* b = root->Instantiate("torch", {2, 0, 2}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().position(), Vector3(1, 0, 1));
    EXPECT_EQ(a->name, "torch");
    GameObject* flameA = a->transform().Find("flame")->gameObject();
    GameObject* flameB = b->transform().Find("flame")->gameObject();
    EXPECT_NE(flameA, flameB);
    // Two copies of the same template must not share targets, so each is compared with the flame
    // found under its own top object.
    EXPECT_EQ(LampOn(a)->target.get(), flameA);
    EXPECT_EQ(LampOn(b)->target.get(), flameB);
    EXPECT_EQ(LampOn(flameB)->partner.get(), LampOn(b));
    EXPECT_EQ(LampOn(a)->brightness, 0.5f);  // the level instance's override is its own
    EXPECT_EQ(LampOn(a)->chain[0].get(), root->Part("spawn"));
    EXPECT_TRUE(LampOn(a)->sawTarget);
    // A plain assignment in code does not pass through the registry, so the limit of 8 does not
    // apply here. The value only has to differ from b's 2.
    LampOn(a)->bulbs = 9;
    EXPECT_EQ(LampOn(b)->bulbs, 2);
    // The Step gives the destruction time to take effect before b is examined.
    Destroy(a);
    Step();
    EXPECT_EQ(LampOn(b)->target.get(), flameB);

    // An unknown template name gives null and a line in the log, so callers have to test the
    // result.
    EXPECT_EQ(root->Instantiate("lantern", {0, 0, 0}), nullptr);
    EXPECT_TRUE(Logged("no template \"lantern\""));
}

// A template's reference to a level object that has gone by the time the game makes an instance: no
// instance, and the reason in the log.
TEST_F(SceneData, AnInstanceWhoseReferenceHasGoneIsNotMade) {
    // The level loads because "post" is there at that moment. The reference is looked up again
    // when an instance is made, and that second lookup fails below.
    LevelRoot* root = Load(Level(R"(
        "templates": [{"name": "pointer", "components": [{"class": "Lamp", "fields": {"target": "post"}}]}],
        "objects": [{"name": "post"}])"));
    ASSERT_NE(root, nullptr);
    Destroy(root->Placed("post"));
    Step();
    // Counted after the post has gone, so the comparison below measures just what the failed
    // Instantiate left behind.
    const int before = scene().objectCount();
    EXPECT_EQ(root->Instantiate("pointer", {0, 0, 0}), nullptr);
    EXPECT_EQ(scene().objectCount(), before);
    EXPECT_TRUE(Logged("Lamp.target: \"post\" names no object"));
}

// Templates nested in a chain far deeper than a level may build, and one whose instances multiply past
// what a level may make, are refused rather than built or followed to the end.
TEST_F(SceneData, TemplatesTooDeepOrTooLargeAreRefused) {
    // Templates t0 to t19999 each hold one instance of the next, and t20000 ends the chain. The
    // names exist and there is no cycle, so depth is the one reason to refuse it.
    std::string chain;
    for (int i = 0; i < 20000; ++i)
        chain += (i ? ", " : "") + std::string(R"({"name": "t)") + std::to_string(i) + R"(", "children": [{"template": "t)" +
                 std::to_string(i + 1) + R"("}]})";
    chain += R"(, {"name": "t20000"})";
    // w0 is one object and each later template holds ten of the one before, so the sizes run 1,
    // 11, 111, 1111, 11111, 111111, 1111111. w6 is far past 20000 objects although it nests a few
    // levels deep, so the depth limit cannot be what stops it.
    std::string wide = R"({"name": "w0"})";
    for (int i = 1; i <= 6; ++i) {
        std::string kids;
        // Children of one parent may not share a name, hence c0 to c9. Equal names would be
        // refused for the wrong reason.
        for (int k = 0; k < 10; ++k)
            kids += (k ? ", " : "") + std::string(R"({"name": "c)") + std::to_string(k) + R"(", "template": "w)" +
                    std::to_string(i - 1) + R"("})";
        wide += R"(, {"name": "w)" + std::to_string(i) + R"(", "children": [)" + kids + "]}";
    }
    struct Case {
        std::string scene;
        std::string fragment;
    } cases[] = {
        {R"("templates": [)" + chain + R"(], "objects": [{"name": "a", "template": "t0"}])", "nest more than 64 deep"},
        {R"("templates": [)" + wide + R"(], "objects": [{"name": "a", "template": "w6"}])", "more than 20000 objects"},
    };
    for (const Case& c : cases) {
        const int before = scene().objectCount();
        std::vector<std::string> errors;
        EXPECT_EQ(Load(Level(c.scene), errors), nullptr);
        // The output is cut to 400 characters so that a failure on such large levels stays
        // readable.
        EXPECT_NE(Joined(errors).find(c.fragment), std::string::npos) << Joined(errors).substr(0, 400);
        EXPECT_EQ(scene().objectCount(), before);
    }
}

// Random mutations of a valid level, seeded: each is either refused with messages or built; the loader
// never stops the program, and a refused level leaves nothing behind.
TEST_F(SceneData, MutatedLevelsNeverCrashTheLoader) {
    const std::string valid = Level(R"(
        "templates": [
          {"name": "torch", "components": [{"class": "Lamp", "fields": {"target": "torch/flame", "mood": "WARY",
             "chain": ["spawn", "torch"], "tint": [0.5, 0.5, 0.5, 1], "steps": [1, 2]}}],
           "children": [{"name": "flame", "components": [{"class": "Lamp", "fields": {"partner": "torch"}}]}]},
          {"name": "pair", "children": [{"name": "left", "template": "torch"}, {"name": "right", "template": "torch"}]}],
        "objects": [
          {"name": "lamp", "parent": "spawn", "position": [1, 2, 3], "tag": "Zone", "layer": "Wall",
           "components": [{"class": "Lamp", "fields": {"on": true, "bulbs": 3, "label": "hall",
             "offset": [1, 2, 3], "target": "lamp/bulb", "partner": "other", "moods": ["CALM"]}}],
           "children": [{"name": "bulb"}]},
          {"name": "other", "active": false, "components": [{"class": "Lamp"}]},
          {"name": "set", "template": "pair", "parent": "lamp",
           "overrides": [{"object": "left/flame", "class": "Lamp", "fields": {"bulbs": 5}}]},
          {"name": "switch", "components": [{"class": "Switch", "fields": {"lamp": "lamp", "lamps": ["other"]}}]}])");
    {
        // Proves that the starting text is accepted, so a later refusal is due to the edits.
        std::vector<std::string> errors;
        LevelRoot* root = Load(valid, errors);
        ASSERT_NE(root, nullptr) << Joined(errors);
        // Destroyed at once and not on a later step, because the rounds below compare object
        // counts straight away.
        Engine::Instance()->DestroyImmediate(root->gameObject());
    }
    // The texts of the file, to swap one for another: names, classes, fields, references.
    std::vector<std::string> texts;
    // Quotes are taken in pairs, which works because the valid text has no escaped quotes. Texts
    // are stored with their quotes and with repeats, so common ones such as "name" are picked more
    // often.
    for (size_t i = valid.find('"'); i != std::string::npos; i = valid.find('"', i + 1)) {
        size_t end = valid.find('"', i + 1);
        if (end == std::string::npos) break;
        texts.push_back(valid.substr(i, end - i + 1));
        // Moves on to the closing quote. Otherwise it would be taken for an opening one, and the
        // stretches between the texts would be collected.
        i = end;
    }
    // Includes every JSON type and some awkward numbers: 1e40 is valid JSON but too large for a
    // float.
    const char* const values[] = {"null", "0", "-1", "2.5", "1e40", "true", "[]", "{}", "[1, 2, 3]", "\"\"",
                                  "\".\"", "\"a/b\"", "[\"spawn\"]", "{\"name\": \"x\"}"};
    uint32_t seed = 20261226;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 2^32, which is well defined, so the fixed seed gives the
        // same edits in each run. The low bits of such a generator repeat quickly, and the callers
        // take remainders, so the lowest 8 are dropped.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Mostly characters that mean something in JSON, plus a control character and a byte that
    // cannot occur in valid UTF-8.
    const char junk[] = "{}[]\",:0-9.e+ /\x01\xff";
    int built = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(next() % 3);
        for (int e = 0; e < edits; ++e) {
            switch (next() % 3) {
                case 0: {  // one text for another
                    const std::string& from = texts[next() % texts.size()];
                    const std::string& to = texts[next() % texts.size()];
                    // The search starts at a random place, so different occurrences get replaced.
                    // If none follows, the edit is skipped. Both texts can be the same one, which
                    // changes nothing.
                    size_t at = text.find(from, next() % text.size());
                    if (at != std::string::npos) text.replace(at, from.size(), to);
                    break;
                }
                case 1: {  // a value for one of another type
                    // The remainder needs a text that is not empty. That holds because no edit
                    // removes everything: this one keeps the colon, and the others put characters
                    // in.
                    size_t colon = text.find(':', next() % text.size());
                    if (colon == std::string::npos) break;
                    // The value is taken to end at the first comma or closing bracket. So "bulbs":
                    // 3 becomes a clean "bulbs":null, but "position": [1, 2, 3] becomes
                    // "position":null, 2, 3], which is broken syntax. Both kinds of damage are
                    // wanted.
                    size_t end = text.find_first_of(",}]", colon + 1);
                    if (end == std::string::npos) break;
                    text.replace(colon + 1, end - colon - 1, values[next() % std::size(values)]);
                    break;
                }
                // The 1 subtracted keeps the string's terminating zero out of the choice.
                default: text[next() % text.size()] = junk[next() % (sizeof junk - 1)]; break;
            }
        }
        const int before = scene().objectCount();
        std::vector<std::string> errors;
        LevelRoot* root = Load(text, errors);
        if (root) {
            ++built;
            Engine::Instance()->DestroyImmediate(root->gameObject());
        } else {
            ++refused;
            EXPECT_FALSE(errors.empty());
            // An empty message would satisfy the check above while telling the level's author
            // nothing.
            for (const std::string& m : errors) EXPECT_FALSE(m.empty());
        }
        // Stops at the first difference and prints the mutated text, which is enough to repeat the
        // failure alone.
        ASSERT_EQ(scene().objectCount(), before) << text;
    }
    // Both outcomes must occur. If the edits always broke the level, or never did, one branch
    // above would go untested and the test would still pass.
    EXPECT_GT(built, 0);
    EXPECT_GT(refused, 0);
}

// The check before a level is built makes its objects off-stage: it finds what building would find (a class
// rule broken, a reference to the wrong kind of object, one naming a marker), wakes nothing and leaves
// nothing in the scene.
TEST_F(SceneData, TheCheckFindsWhatBuildingWouldAndLeavesNothingBehind) {
    // The first case sits exactly on the limit of 8 bulbs and refers to a marker, so it must pass.
    // The second goes one over.
    struct Case {
        std::string objects;
        std::string error;  // empty: the level may be built
    } cases[] = {
        {R"({"name": "a", "components": [{"class": "Lamp", "fields": {"bulbs": 8, "target": "spawn"}}]})", ""},
        {R"({"name": "a", "components": [{"class": "Lamp", "fields": {"bulbs": 9}}]})",
         "object \"a\": Lamp breaks the rule: at most 8 bulbs"},
        {R"({"name": "a"}, {"name": "b", "components": [{"class": "Lamp", "fields": {"partner": "a"}}]})",
         "Lamp.partner: \"a\" has no Lamp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        LevelDescription level;
        // Parsing must succeed, so whatever is reported below comes from the check. Comparing
        // joined text with "" makes a failure print the messages.
        ASSERT_EQ(Joined(LevelFile::Parse(Level(R"("objects": [)" + c.objects + "]"), testlevels::Conventions(),
                                          Registry(), level)),
                  "");
        const int before = scene().objectCount();
        const std::string errors = Joined(LevelBuilder::Check(level, testlevels::Conventions()));
        // An empty expected error demands no messages at all. Searching for "" would succeed in
        // any text and prove nothing.
        if (c.error.empty()) EXPECT_EQ(errors, "");
        else EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        // Not reset between cases: SetUp cleared it and nothing here may wake a Lamp, so it must
        // stay 0 throughout.
        EXPECT_EQ(Lamp::awakened, 0);
        EXPECT_EQ(scene().objectCount(), before);
    }
}
