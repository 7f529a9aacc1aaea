/*
 * Fires gum balls and decides what each contact does. Launch copies the template, gives it the
 * ball's data and pushes it off; trigger and collision callbacks then pass the collider and a
 * speed to Hit. Hit sorts by tag and speed, paints the target's gum with the ball's colour, and
 * either uses the ball up or lets it go on. The spent_ flag makes a used ball ignore later
 * contacts.
 */
#include "player/ShootBehaviour.h"

#include "ai/ChickenBehaviour.h"
#include "ai/ChickenTakeable.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/NunDamageRules.h"
#include "ai/NunsManager.h"
#include "ai/RatBehaviour.h"
#include "ai/RatPathManager.h"
#include "ai/ZombieBehaviour.h"
#include "level/LevelShape.h"
#include "platform/core/Log.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/GumSplat.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"

void ShootBehaviour::Paint(GameObject* gum, const Color& color) {
    if (!gum) return;
    for (MeshRenderer* r : gum->GetComponentsInChildren<MeshRenderer>(true))
        if (auto m = r->OwnMaterial()) m->color = color;
}

void ShootBehaviour::Initialize() {
    TakeableObject::Initialize();
    // Set after the base class has initialized, so this value is the one that stands: a fired ball
    // cannot be picked up.
    interactuable = false;
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    // In the minigame the ball keeps its template's scale from the start.
    if (!look || !look->minigameMode) {
        transform().localScale = Vector3::one() * 0.1f;
        Tweens::DOScale(&transform(), 1.0f, kGrowSeconds);
    }
    // Her capsule does not stop a ball: her body parts take it.
    if (ZombieBehaviour* nun = NunsManager::MainNun())
        if (auto* capsule = nun->gameObject()->GetComponent<CharacterController>())
            for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(c, capsule, true);
}

void ShootBehaviour::OnTriggerEnter(Collider* other) {
    // A trigger brings no relative velocity, so the ball's own is used. Without a rigidbody the
    // speed is 0, which passes none of the thresholds in Hit.
    if (other) Hit(other, rb ? rb->velocity.magnitude() : 0.0f);
}

void ShootBehaviour::OnCollisionEnter(const Collision& c) {
    TakeableObject::OnCollisionEnter(c);
    // The speed it came in with: the step that found the contact has already slowed it.
    if (c.collider) Hit(c.collider, c.relativeVelocity.magnitude());
}

// The thresholds are strict: at exactly 1 m/s the nun is not glued. A contact that matches no case
// returns false, and the ball bounces on.
bool ShootBehaviour::Hit(Collider* other, float speed) {
    if (spent_) return true;
    GameObject* hit = other->gameObject();
    const Vector3 at = transform().position();
    auto spend = [&] {
        // Marked before the destroy call, so another contact that arrives before the object is
        // gone cannot glue a second target or leave a second splat.
        spent_ = true;
        GumSplat::Spawn(*gameObject()->scene(), at, data.color);
        Object::Destroy(gameObject());
        return true;
    };
    if (other->CompareTag("Nun") && speed > kNunSpeed) {
        auto* part = hit->GetComponent<NunBodyPartBehaviour>();
        ZombieBehaviour* nun = part ? part->nun.get() : nullptr;
        if (nun) {
            using R = NunDamageRules::GumReaction;
            // The damage rules choose the reaction and the callback colours the matching gum
            // object; whatever is neither head nor feet paints the body's.
            R done = NunDamageRules::ApplyGumBall(*nun, part->bodyPart, [&](R r) {
                Paint(r == R::HEAD_SHOT ? nun->gumHead.get() : r == R::GUM_FEET ? nun->gumFeet.get() : nun->gumBody.get(),
                      data.color);
            });
            if (done != R::NONE) return spend();
            return false;  // an arm: the ball bounces on
        }
    }
    if (other->CompareTag("Rat") && speed > kRatSpeed) {
        RatBehaviour* rat = hit->GetComponentInParent<RatBehaviour>();
        // The path manager's rat, when set, replaces the one found above the collider, so the hit
        // part need not have a RatBehaviour among its parents.
        if (RatPathManager* paths = RatPathManager::instance; paths && paths->mRat) rat = paths->mRat.get();
        if (rat) {
            Paint(rat->gumObject.get(), data.color);
            rat->OnBeHitByGum();
            return spend();
        }
    }
    // A chicken takes the gum and a splat is left, but the ball is not spent: the code falls
    // through to false, and a later contact can still count.
    if (other->CompareTag("Takeable") && speed > kNunSpeed) {
        if (auto* chicken = hit->GetComponentInParent<ChickenTakeable>(); chicken && chicken->ia) {
            chicken->ia->OnBeHitByGum();
            Paint(chicken->ia->gumObject.get(), data.color);
            GumSplat::Spawn(*gameObject()->scene(), at, data.color);
        }
        Log::Debug("ShootBehaviour", "hit " + hit->name);
    }
    return false;
}

ShootBehaviour* ShootBehaviour::Launch(const std::string& shotTemplate, const Transform& muzzle, const GumBallData& ball,
                                       float impulse, float life) {
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    if (!level || shotTemplate.empty()) return nullptr;
    GameObject* copy = level->Instantiate(shotTemplate, muzzle.position(), muzzle.rotation());
    if (!copy) return nullptr;
    // The LevelShape and the renderer get the same mesh, so the ball's shape and its look agree.
    if (auto* look = copy->GetComponentInChildren<LevelShape>()) look->shape = ball.ballMesh;
    if (auto* drawn = copy->GetComponentInChildren<MeshRenderer>()) drawn->shape = ball.ballMesh;
    auto* shot = copy->GetComponent<ShootBehaviour>();
    // The data has to be in place before the first contact, because Hit takes its colour from it.
    if (shot) shot->data = ball;
    // The ball leaves from inside the child's reach: his capsule lets it through.
    if (MyController* holder = PlayersManager::Current(); holder && holder->controller)
        for (Collider* c : copy->GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(c, holder->controller.get(), true);
    // A kinematic body ignores forces, so that is switched off before the push. Continuous
    // detection keeps a fast, small ball from passing through thin colliders between two steps.
    // The impulse is divided by the mass: 5 N s on 0.5 kg gives 10 m/s.
    if (auto* body = copy->GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        body->AddForce(muzzle.forward() * impulse, ForceMode::Impulse);
    }
    // The lifetime limit goes on the copy itself, so it also holds for a template without a
    // ShootBehaviour, when null is returned.
    Object::Destroy(copy, life);
    return shot;
}
