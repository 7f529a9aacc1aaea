/*
 * Turns the speed of a pushed prop into noise for the nuns and sound for the player. The contact
 * methods set whether it makes noise, the collision callbacks count what it touches, and each
 * physics step with a contact hands the body's speed to OnMoving.
 */
#include "level/PushBehaviour.h"

#include <cmath>

#include "ai/NunsManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void PushBehaviour::Awake() { rb = gameObject()->GetComponent<Rigidbody>(); }

void PushBehaviour::Start() {
    if (VariablesGlobales::IsDreamMode()) gameObject()->SetActive(false);
}

void PushBehaviour::ContactWithPlayer() {
    ++contacts;
    // Drops the countdown of the previous push; left running, it would silence the prop less than
    // 1 s after this one.
    CancelInvoke("CantDoNoise");
    doNoise = true;
    Ref<PushBehaviour> self = this;
    Invoke("CantDoNoise", kQuietAfter, [self] {
        if (self) self->CantDoNoise();
    });
}

void PushBehaviour::ContactWithNun() {
    ++contacts;
    doNoise = false;
}

void PushBehaviour::OnCollisionEnter(const Collision&) { ++touching_; }
void PushBehaviour::OnCollisionExit(const Collision&) {
    // Stops at zero, so an exit without a counted entry cannot drive the count negative and hide
    // later contacts.
    if (touching_ > 0) --touching_;
}

// Every physics step while it touches something.
void PushBehaviour::FixedUpdate() {
    if (touching_ > 0 && rb) OnMoving(rb->velocity.magnitude());
}

void PushBehaviour::OnMoving(float speed) {
    if (rb && rb->isKinematic) return;
    const std::string* sound = nullptr;
    // The faster case is tested first: 1.2 m/s is a fall of loudness 3, 0.8 m/s a scrape of
    // loudness 1, and 0.5 m/s or less does nothing.
    if (speed > kFallSpeed) {
        if (doNoise) NunsManager::AddNoise(transform().position(), kFallLoudness);
        sound = &fallSound;
    } else if (speed > kScrapeSpeed) {
        if (doNoise) NunsManager::AddNoise(transform().position(), kScrapeLoudness);
        sound = &pushSound;
    }
    if (!sound || sound->empty()) return;
    MyController* body = PlayersManager::Current();
    // The noise has already been reported by now, so this limit affects only the audible sound: a
    // player 1.5 m or more above or below the prop hears nothing while the nuns still get the
    // noise.
    if (!body || std::fabs(body->transform().position().y - transform().position().y) >= kHeardWithin) return;
    SoundManager* s = SoundManager::Instance();
    // One voice of the prop's sound at a time: a sliding prop touches something at every step.
    if (s && !s->IsSoundGroupPlaying(*sound)) s->PlaySound3DAtPoint(*sound, transform().position());
}
