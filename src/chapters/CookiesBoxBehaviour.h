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
    static constexpr float kClearance = 0.01f;    // m, between the broken box and what falls out of it
    static constexpr float kStep = 0.2f;          // m, the most a floor beside the box may stand above its foot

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

private:
    // `part` set level (turned as the box is), its collider's foot at `at`.
    void SetOut(GameObject& part, const Vector3& at) const;
    // A spot on the floor beside the box, its lowest point at `low`, with room for `part` flat: false when
    // every side is walled or has no floor.
    bool RoomBeside(GameObject& part, const Vector3& middle, float low, Vector3& spot) const;
};
