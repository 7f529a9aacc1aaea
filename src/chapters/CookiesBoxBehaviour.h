#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TakeableObject.h"

// The cookie box: carried like any item, it breaks open only when it lands on the floor after a drop of
// 4 m or more, letting its lid and the master key fall out.
class CookiesBoxBehaviour : public TakeableObject {
public:
    static constexpr float kBreakingDrop = 4.0f;  // m, onto the floor
    static constexpr float kHintDrop = 1.25f;     // m, beyond which a landing that does not break tells why

    // Tuning (scene data).
    Ref<GameObject> masterKey;  // may be absent
    Ref<GameObject> tapa;       // the lid, with a box collider and a rigid body

    // Run-time state.
    float lastMaxHeight = 0;  // the highest point of the current fall, m
    bool box_broken = false;

    void Initialize() override;
    void OnReleaseItem() override;
    void OnBreakBox();

    // After every frame: the fall's highest point.
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
};
