/*
 * Builds a small level from JSON text held in the code and gives fire tests a way to add burning
 * objects to it. SetUp builds the room, places the player and then picks up the two services that
 * the level's own objects bring in. A test next calls Burnable for each object it needs and reads
 * the result through the small static helpers. The pointers kept here are set by SetUp, so nothing
 * may use them before it has run.
 */
#pragma once
#include <string>
#include <vector>

#include "level/EffectReferences.h"
#include "level/FireBehaviourBase.h"
#include "level/FireSettings.h"
#include "level/LevelShape.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerWorld.h"

// A room with the level's fire and explosions: the flame and explosion templates, the fire settings and the
// explosion service, a wall at z 6 that stops blasts (x -3..3), and the child far off in a corner. Burnables
// are made in the test.
class FireWorld : public PlayerWorld {
protected:
    // A mask with one bit set, not a layer number. The level text writes its own mask,
    // checkExplosionLayers, as the plain number 512, which is 1 << 9, so renumbering the layers
    // would not reach it.
    static constexpr int kWallLayers = 1 << LevelLayers::kWall;

    // The build comes first because the fire settings and effects objects are part of the level. A
    // failed assertion here ends the set-up, and the test body is then not run, so tests can use
    // the three pointers unchecked.
    void SetUp() override {
        std::vector<std::string> errors;
        root = testlevels::BuildText(Level(), LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
        ASSERT_NE(root, nullptr) << testlevels::Joined(errors);
        Start({-8, 0, -8}, 180);
        settings = FireSettings::instance;
        effects = EffectReferences::instance;
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(effects, nullptr);
    }

    // A burnable box of class T drawn in a plain colour, `size` metres, standing on the floor at `at`.
    template <class T = FireBehaviourBase>
    T* Burnable(const std::string& name, const Vector3& at, const Vector3& size = {0.5f, 0.5f, 0.5f}) {
        // The position is raised by half the height so that `at` means the point under the box:
        // with the default size the centre sits 0.25 above it. The mesh list is filled before
        // Step, so the first frame already finds the object as its own single mesh.
        GameObject* g = Make(name);
        g->transform().SetPosition(at + Vector3::up() * (size.y / 2));
        g->transform().localScale = size;
        g->AddComponent<LevelShape>()->color = {0.6f, 0.5f, 0.4f};
        g->AddComponent<BoxCollider>();
        T* fire = g->AddComponent<T>();
        fire->meshObjects = {Ref<GameObject>(g)};
        Step();
        return fire;
    }
    // Gives null for an object that has no MeshRenderer; Look uses the result directly, so call it
    // just for objects that are drawn.
    static MeshRenderer* RendererOf(FireBehaviourBase* f) { return f->gameObject()->GetComponent<MeshRenderer>(); }
    static Color Look(FireBehaviourBase* f) { return RendererOf(f)->material()->color; }
    static bool HasFlame(FireBehaviourBase* f) { return f->FlameOf(0) != nullptr; }

    LevelRoot* root = nullptr;
    FireSettings* settings = nullptr;
    EffectReferences* effects = nullptr;

private:
    // Templates are tied to their users by name: "flames" through fireTemplate, "explosion"
    // through the effects object. Renaming one means changing both places. The explosion has a
    // rate of 0, so its particles come from the burst alone.
    static std::string Level() {
        return R"({"name": "fire room", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [24, 0.2, 24]},
            {"kind": "wall", "name": "blast wall", "position": [0, 0, 6], "size": [6, 3, 0.2]}],
          "templates": [
            {"name": "flames", "components": [
              {"class": "ParticleSystem", "fields": {"playOnAwake": false, "startLifetime": [0.6, 1.0],
                "startSpeed": [0.4, 0.8], "startSize": [0.25, 0.45], "rateOverTime": 45, "randomDirection": 0.15,
                "gravityModifier": -0.04, "collision": true, "shader": "Particles/Additive", "worldSpace": true,
                "colorOverLifetime": [0, 1, 0.8, 0.4, 0, 0.15, 1, 0.62, 0.22, 0.45, 1, 0.6, 0.1, 0.02, 0],
                "sizeOverLifetime": [0, 0.6, 0.4, 1, 1, 0.3]}},
              {"class": "FireEmitter"}]},
            {"name": "explosion", "components": [
              {"class": "ParticleSystem", "fields": {"playOnAwake": false, "loop": false, "duration": 0.5,
                "rateOverTime": 0, "bursts": [0, 40], "shape": "Sphere", "startLifetime": [0.3, 0.6],
                "startSpeed": [2, 5], "startSize": [0.3, 0.6], "shader": "Particles/Additive"}}]},
            {"name": "dynamite", "tag": "Takeable", "scale": [0.06, 0.25, 0.06], "components": [
              {"class": "LevelShape", "fields": {"shape": "Cylinder", "color": [0.7, 0.1, 0.08]}},
              {"class": "BoxCollider", "fields": {}},
              {"class": "Rigidbody", "fields": {"mass": 0.3}},
              {"class": "DynamiteTakeable", "fields": {"id": 501, "labelName": "dynamite", "actionName": "take"}},
              {"class": "FireBehaviourTakeable", "fields": {"meshes": ["dynamite"], "burnTime": 5}}]}],
          "objects": [
            {"name": "fire settings", "components": [{"class": "FireSettings", "fields": {"fireTemplate": "flames"}}]},
            {"name": "effects", "components": [{"class": "EffectReferences",
              "fields": {"explosion": "explosion", "checkExplosionLayers": 512}}]}]})";
    }
};
