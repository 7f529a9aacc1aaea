#pragma once
#include <vector>

#include "chapters/Pinata.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// The piñatas of the second chapter: a blast within 2 m bursts them. While that chapter plays, the one
// drawn at the level's start holds the chapter's mask piece; every one burst earns an achievement.
class PinatasController : public Behaviour {
public:
    static inline InstanceSlot<PinatasController> instance;
    static constexpr float kReach = 2.0f;  // m from the blast
    static constexpr int kChapter = 2;

    // Tuning (scene data): the piñatas as the level gives them in parallel lists ("pinatas.<field>"), the
    // ropes of all of them one after another, ropeCounts of them to each.
    std::vector<Ref<GameObject>> pinataObjects, brokenObjects, confetiObjects, ropeObjects;
    std::vector<int> ropeCounts;
    Ref<GameObject> maskPiece;  // the chapter's mask piece

    // Run-time state.
    std::vector<Pinata> pinatas;

    // A blast at `position` (every explosion of the level, from the explosion service).
    virtual void CheckExplosion(const Vector3& position);
    void OnMaskPieceFound(const Pinata& pinata);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
