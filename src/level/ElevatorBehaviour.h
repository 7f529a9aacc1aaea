#pragma once
#include <string>
#include <vector>

#include "platform/audio/PlayingSound.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class Animation;
class ElevatorCageTrigger;
class ExplosiveDollTakeable;
class GumgunTakeable;
class TakeableBootsOfHaste;
class TakeableObject;

// The crafting lift. It starts broken; the oil can or a load of weight 2 in its cage repairs it for the
// level. A ride takes the cage down for the clip "go_down", waits 20 s below and brings it up; if the cage
// holds the ingredients of a known recipe, the crafted item comes up in their place.
class ElevatorBehaviour : public Behaviour {
public:
    static inline InstanceSlot<ElevatorBehaviour> instance;

    static constexpr float kRepairWeight = 2.0f;  // load that repairs the lift
    static constexpr float kBelowSeconds = 20.0f;
    static constexpr float kNeedleSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.25f;  // the running sound's fade at each stop
    static constexpr float kMessageSeconds = 5.0f;
    static constexpr const char* kClip = "go_down";

    // Scene data.
    Ref<GameObject> aguja;         // the weight gauge's needle
    Ref<Animation> anim;           // holds the clip "go_down"
    Ref<ElevatorCageTrigger> cagetrigger;
    Ref<GameObject> itemPosition;  // its local position is where a crafted item stands in the cage
    Ref<ExplosiveDollTakeable> explosiveBomb;
    Ref<GumgunTakeable> craftedgun;
    Ref<TakeableBootsOfHaste> craftedBoots;

    float currentWeight = 0;
    bool works = false;  // repaired; false at creation, whatever the scene says
    bool busy = false;   // a ride is running

    // The call button and the repairs start a ride.
    void UseElevator();
    // The cage's contents changed: weighs them, turns the needle and repairs the lift at weight 2.
    void UpdateWeight(const std::vector<Ref<Collider>>& items);
    // The needle's angle about z for a load: 30 empty, -30 at weight 2 and above.
    static float NeedleAngle(float weight);
    // A crafted item comes up in the cage: scale and collider back, at the item point turned by `euler`,
    // at rest and loose, shown.
    void PlaceProduct(TakeableObject& product, const Vector3& euler);

    void Awake() override;
    void OnDestroy() override;

    Routine GoDown();
    Routine GoUp();

private:
    void HoldLoad();
    void Carry(Rigidbody& body);
    void ReleaseLoad();
    void StartRunningSound();
    void StopRunningSound();
    void PlayAtCage(const std::string& group) const;
    Transform* Cage() const;
    // The clip's length in seconds (0 without the clip).
    float ClipLength() const;

    PlayingSound running_;
    std::vector<Ref<Rigidbody>> carried_;  // the load held on the cage during a ride
};
