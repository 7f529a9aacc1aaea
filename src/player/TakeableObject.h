#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/TouchableElement.h"

struct Collision;
class MyController;

// An element the player can carry. The body under control holds at most one (MyController::objectOnHand);
// the item does not remember that it is held. Lying, held, thrown or gone: a take moves it to held, Release
// throws it, its first impact lays it down again.
class TakeableObject : public TouchableElement {
public:
    // Scale of an item in the hand.
    static constexpr float kHandScale = 0.15f;

    Ref<Rigidbody> rb;
    Ref<Collider> col;
    float noiseDistance = 1.0f;  // loudness of the first impact after a take, metres
    float weight = 0.5f;         // what the lift's cage counts
    bool collideWithPlayer = true;
    float size = 0.2f;           // radius and distance of the release button's free-space test, metres
    bool canDoNoise = false;
    bool addRotation = false;
    Vector3 rotationOffset;
    bool addPosition = false;
    Vector3 positionOffset;
    Vector3 scale = Vector3::one();
    Ref<GameObject> shineEffect;
    float minForceForPlayingSound = 1.0f;  // impact speed, m/s
    Vector3 forwardAxis = Vector3::forward();  // view-space axis that points ahead while held
    float takenHeightOffset = 0.0f;
    bool firstTaken = false;
    bool firstSeen = false;
    std::string fallSound;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;

    // The throw out of the hand.
    virtual void Release();
    virtual void ReleaseOnDied() {}
    virtual void OnExitHide();
    virtual void OnEnterHide();
    // Used up by being put away: hidden, not destroyed.
    virtual void DeActivateItem();
    // The player drops it (or takes another one).
    virtual void OnReleaseItem();
    virtual void OnDestroyItem();

    // Back to its own scale, collider on, out of the hand's hierarchy (a mechanism takes it itself).
    void ResetScale();
    bool minigameShootDone() const { return minigameShootDone_; }

    void OnCollisionEnter(const Collision& c) override;

    // The throw speed (m/s) for a body moving at `bodySpeed`, with a ceiling right ahead or the lift
    // cage in reach.
    static float ThrowSpeed(float bodySpeed, bool ceilingAhead, bool cageAhead);

protected:
    Routine Releasing();

private:
    // Clears the hand of the body under control when it holds this very item.
    bool LeaveHandOf(MyController* body);
    bool minigameShootDone_ = false;
    bool scaleRecorded_ = false;  // Initialize has taken the item's own scale
};
