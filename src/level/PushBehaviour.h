#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Rigidbody;

// A prop the child and the nun push about. Pushed by the child it scrapes and falls with a noise the nun
// hears, for 1 s after his last contact; pushed by a nun it stays silent. Off in dream mode.
class PushBehaviour : public Behaviour {
public:
    static constexpr float kQuietAfter = 1.0f;        // s after the child's last push
    static constexpr float kFallSpeed = 1.0f;         // m/s: faster is a fall
    static constexpr float kScrapeSpeed = 0.5f;       // m/s: faster is a scrape
    static constexpr float kFallLoudness = 3.0f, kScrapeLoudness = 1.0f;
    static constexpr float kHeardWithin = 1.5f;       // m of height between the prop and the player

    // Tuning (scene data).
    std::string pushSound, fallSound;  // sound groups

    bool doNoise = false;
    int contacts = 0;  // pushes by the player and the nuns

    // A body's capsule pushed the prop (the player's and the nuns' controllers).
    void ContactWithPlayer();
    void ContactWithNun();
    // Timer handler: the child's push no longer makes noise.
    void CantDoNoise() { doNoise = false; }

    // The sound and noise of the prop as it moves at `speed` (m/s) while it touches something; none
    // when it is held still (kinematic).
    void OnMoving(float speed);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

private:
    Ref<Rigidbody> rb;
    int touching_ = 0;  // colliders it is in contact with
};
