#pragma once
#include <vector>

#include "level/MeshBurnData.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The burnable part of an object, on the object that carries its renderers. Set alight (by flames, after
// 1.5 s; by a blast, after 0.2 s) its meshes darken from white to black over burnTime while flames grow
// out of them; when the darkening ends it is burnt: flames gone, the shared burnt material on, optionally
// switched off. Restore puts it out and brings its own look back over 2 s. The state is the two flags
// startedBurn and burnt (intact, burning, burnt, restoring).
class FireBehaviourBase : public Behaviour {
public:
    static constexpr float kExplosionFlameDelay = 0.2f;  // s from a blast to the flames
    static constexpr float kRestoreSeconds = 2.0f;       // s of the lightening back to white
    static constexpr float kStartFireVolume = 0.4f;
    static constexpr float kFlameShapeScale = 1.2f;      // the flame's shape, times the object's scale

    // Tuning (scene data).
    float burnTime = 10.0f;  // s of the darkening; each flame's duration; a torch's life
    bool burnt = false;
    bool useCustomRate = false;
    float particlesRate = 5.0f;  // particles a second of each flame, with useCustomRate
    bool useCustomSize = false;
    float overrideSize = 2.0f;  // start size of each flame's particles (m), with useCustomSize
    float timeToStartBurn = 1.5f;  // s from StartBurn to the flames
    bool manualConfiguration = false;
    // The burnable meshes. The level lists the objects whose renderers burn (meshObjects); the records are
    // made from them at start.
    std::vector<MeshBurnData> meshes;
    std::vector<Ref<GameObject>> meshObjects;
    bool metallicBehaviour = false;  // flames never catch it; a blast burns it out at once
    bool startedBurn = false;
    bool destroyOnBurnt = false;
    bool ownSound = false;

    // In slot order. Initialize runs at start (empty here).
    virtual void Initialize() {}
    // Set alight by flames.
    virtual void StartBurn();
    // Set alight by a blast: flames after 0.2 s; a metallic object only darkens.
    virtual void StartBurnByExplosion();
    // Burnt out at once by a blast: no flames, no darkening.
    virtual void BurnInmediate();
    // The burn is over: at the end of each mesh's darkening (once per mesh), from BurnInmediate, from a
    // torch's timer. Every step tolerates repetition.
    virtual void FinishBurn();
    // At the end of each mesh's lightening that Restore started.
    virtual void OnRestored();

    // Each mesh gets its own copy of its material, not yet darkened, the first time it is needed.
    void CreateTransitionMaterial();
    // Timer "CreateParticles": the flames grow out of the meshes that have none.
    void CreateParticles();
    // Puts the fire out (the extinguisher's spray, the river). A pending "CreateParticles" is cancelled,
    // so no flame appears on a restored object.
    void Restore();
    // Level tool: the records from the object's own renderer, unless manualConfiguration.
    void UpdateMeshData();
    // The flame of one mesh, or null.
    GameObject* FlameOf(size_t mesh) const;

    void Start() override;

protected:
    // The start of a burn shared by flames and blasts: darkening tweens and, unless flameDelay < 0, the
    // flame timer.
    void BeginBurn(float flameDelay);
    void StopFireSound();

private:
    void MakeRecords();
    static MeshBurnData RecordOf(MeshRenderer& renderer);
    static void Tint(MeshBurnData& m);
    TweenPtr TweenTransition(size_t index, const Color& to, float seconds);
};
