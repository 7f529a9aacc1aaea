/*
 * Pushes along whatever is inside the river's trigger, after Of() has sorted each collider into a
 * kind. The player's body and the nuns get a riverForce value, written on entry and during the
 * stay and zeroed on exit, while ragdoll parts are pushed directly through their rigidbodies.
 * Entry and exit both make a splash, and entry also puts out a burning object.
 */
#include "level/RiverBehaviour.h"

#include "ai/ZombieBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/FireBehaviourBase.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/MyController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"

void RiverBehaviour::Start() {
    if (VariablesGlobales::IsDreamMode()) gameObject()->SetActive(false);
}

RiverBehaviour::Wader RiverBehaviour::Of(Collider* other) {
    if (!other) return Wader::None;
    const std::string& tag = other->gameObject()->tag;
    // A collider tagged Player is the walking body only while a current controller exists and is
    // not blocked; otherwise it is handled as a ragdoll part.
    if (tag == "Player") {
        MyController* body = PlayersManager::Current();
        return body && !body->blocked ? Wader::Body : Wader::Part;
    }
    // The component must sit on the tagged object itself. The Nun cases rely on this test when
    // they use GetComponent's result without checking it.
    if (tag == "Nun" && other->gameObject()->GetComponent<ZombieBehaviour>()) return Wader::Nun;
    return Wader::None;
}

void RiverBehaviour::SetBodyForce(float force) {
    MyController* body = PlayersManager::Current();
    if (body && body->movement) body->movement->riverForce = force;
}

void RiverBehaviour::Splash(const Collider& at) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DAtPoint("sewer_water_1", at.transform().position());
}

void RiverBehaviour::OnTriggerEnter(Collider* other) {
    switch (Of(other)) {
        case Wader::Body:
            if (MyController* body = PlayersManager::Current())
                if (SoundManager* sm = SoundManager::Instance())
                    sm->PlaySound3DAtPoint("sewer_water_1", body->transform().position());
            SetBodyForce(speed);
            break;
        case Wader::Part:
            // The impulse acts once, at entry: at the default speed of 4 it is 4 × 5 = 20 along
            // +X. A part without a rigidbody only splashes.
            if (Rigidbody* rb = other->attachedRigidbody())
                rb->AddForce(Vector3::right() * (speed * kPartPush), ForceMode::Impulse);
            Splash(*other);
            break;
        case Wader::Nun:
            Splash(*other);
            other->gameObject()->GetComponent<ZombieBehaviour>()->riverForce = speed;
            break;
        case Wader::None: break;
    }
    // Whatever falls in burning is put out.
    if (other)
        if (auto* fire = other->gameObject()->GetComponentInParent<FireBehaviourBase>()) fire->Restore();
}

void RiverBehaviour::OnTriggerStay(Collider* other) {
    switch (Of(other)) {
        // Written again at each stay callback, so a player who stops being blocked while in the
        // water is carried without having to enter again.
        case Wader::Body: SetBodyForce(speed); break;
        case Wader::Part:
            // A continuous force, unlike the entry impulse: 4 × 100 = 400 at the default speed,
            // renewed for as long as the part stays in.
            if (Rigidbody* rb = other->attachedRigidbody()) rb->AddForce(Vector3::right() * (speed * kPartCarry));
            break;
        case Wader::Nun: other->gameObject()->GetComponent<ZombieBehaviour>()->riverForce = speed; break;
        case Wader::None: break;
    }
}

void RiverBehaviour::OnTriggerExit(Collider* other) {
    switch (Of(other)) {
        case Wader::Body:
            // The value stays set until it is overwritten, so without this zero the river would go
            // on pushing the player on dry ground.
            SetBodyForce(0);
            if (MyController* body = PlayersManager::Current())
                if (SoundManager* sm = SoundManager::Instance())
                    sm->PlaySound3DAtPoint("sewer_water_1", body->transform().position());
            break;
        case Wader::Part: Splash(*other); break;
        case Wader::Nun:
            Splash(*other);
            other->gameObject()->GetComponent<ZombieBehaviour>()->riverForce = 0;
            break;
        case Wader::None: break;
    }
}
