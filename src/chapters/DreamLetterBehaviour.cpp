/*
 * Turns a letter towards the child until it is taken, then reports it and fades it out. Start
 * gathers the meshes and materials that the scene left unset. Entering the trigger leads to Take,
 * which swaps the fade material in and starts a tween whose end switches the object off.
 */
#include "chapters/DreamLetterBehaviour.h"

#include "chapters/DreamModeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"

void DreamLetterBehaviour::Start() {
    if (meshes.empty())
        for (MeshRenderer* mesh : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) meshes.emplace_back(mesh);
    if (!originalMaterial && !meshes.empty() && meshes.front()) originalMaterial = meshes.front()->material();
    if (!transitionMaterial) {
        // Works on a copy, so that changing the name and shader leaves the original material as it
        // was.
        transitionMaterial = originalMaterial ? std::make_shared<Material>(*originalMaterial) : std::make_shared<Material>();
        transitionMaterial->name = "letter fade";
        transitionMaterial->shader = "Transparent";
    }
}

void DreamLetterBehaviour::Update() {
    if (taken) return;
    PlayersManager* players = PlayersManager::instance;
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (!child) return;
    Vector3 toChild = child->transform().position() - transform().position();
    // The height difference is dropped so that the letter turns upright and does not tilt up or
    // down.
    toChild.y = 0;
    // With the child within a millimetre horizontally there is no direction to look in, so the
    // letter keeps its rotation.
    if (toChild.sqrMagnitude() < 1e-6f) return;
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(toChild),
                                              Time::deltaTime() * kTurnRate));
}

void DreamLetterBehaviour::OnTriggerEnter(Collider* other) {
    if (taken || !other || other->gameObject()->tag != "Player") return;
    Take();
}

void DreamLetterBehaviour::Take() {
    if (DreamModeManager* dream = DreamModeManager::instance) dream->OnTakeLetter(letter);
    // Set before the fade starts: a second trigger entry during the fade must not report the
    // letter again, and Update stops turning it.
    taken = true;
    transitionMaterial->SetFloat("_Alpha", 1.0f);
    for (const Ref<MeshRenderer>& mesh : meshes)
        if (mesh) mesh->SetMaterial(transitionMaterial);
    Ref<DreamLetterBehaviour> self = this;
    // The tween's functions share ownership of the material, so it stays valid even if the letter
    // is destroyed during the fade.
    std::shared_ptr<Material> fade = transitionMaterial;
    Tweens::To([fade] { return fade->GetFloat("_Alpha"); }, [fade](float a) { fade->SetFloat("_Alpha", a); }, 0.0f,
               kFadeSeconds)
        ->SetTarget(this)
        ->OnComplete([self] {
            if (self) self->OnFinishFade();
        });
}

void DreamLetterBehaviour::OnFinishFade() { gameObject()->SetActive(false); }
