/*
 * Runs a burnable object through darkening, flames, burnt look and restoring. Start records each
 * mesh's own look; BeginBurn then swaps in a private material copy, tweens it to black and sets
 * the flame timer, and the end of a tween calls FinishBurn. Restore runs the same tween back to
 * white and ends in OnRestored, which returns the recorded material. The records must be made
 * before any burn, since they hold the look to go back to.
 */
#include "level/FireBehaviourBase.h"

#include "level/FireSettings.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

void FireBehaviourBase::Start() {
    MakeRecords();
    Initialize();
}

void FireBehaviourBase::MakeRecords() {
    // Records that are already there are kept, so the listed objects are read only when there are
    // none.
    if (!meshes.empty()) return;
    for (auto& go : meshObjects) {
        auto* renderer = go ? go->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer) continue;
        meshes.push_back(RecordOf(*renderer));
    }
}

MeshBurnData FireBehaviourBase::RecordOf(MeshRenderer& renderer) {
    MeshBurnData m;
    m.mesh = Ref<MeshRenderer>(&renderer);
    m.originalMesh = ParticleSystem::MeshOf(renderer);
    m.originalMaterial = renderer.material();
    return m;
}

void FireBehaviourBase::UpdateMeshData() {
    if (manualConfiguration) return;
    meshes.clear();
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) {
        Log::Error("FireBehaviourBase",
                  "Un objeto no tiene MeshFilter o MeshRenderer y está en configuracion automatica.Nombre: " +
                      gameObject()->name);
        return;
    }
    meshes.push_back(RecordOf(*renderer));
}

void FireBehaviourBase::CreateTransitionMaterial() {
    const std::string shader = FireSettings::instance ? FireSettings::instance->shaderForTransition : "";
    for (auto& m : meshes) {
        // An existing copy is kept with its current shade, so an object lit again while it
        // lightens darkens on from there instead of jumping back to white.
        if (m.transitionMaterial) continue;
        // The copy keeps the darkening off other objects that share the original material.
        m.transitionMaterial = m.originalMaterial ? std::make_shared<Material>(*m.originalMaterial)
                                                  : std::make_shared<Material>(gameObject()->name);
        m.transitionMaterial->shader = shader;
        m.transition = Color::white();
        Tint(m);
    }
}

void FireBehaviourBase::Tint(MeshBurnData& m) {
    // The shade multiplies the mesh's own colour and leaves alpha alone: a red of 0.8 at a shade
    // of 0.5 gives 0.4.
    const Color own = m.originalMaterial ? m.originalMaterial->color : Color::white();
    m.transitionMaterial->color = Color(own.r * m.transition.r, own.g * m.transition.g, own.b * m.transition.b, own.a);
}

// Darkens (to black) or lightens (to white) one mesh's transition material; killed by the material's key.
TweenPtr FireBehaviourBase::TweenTransition(size_t index, const Color& to, float seconds) {
    MeshBurnData& m = meshes[index];
    // Darkening and lightening share the material as key, so starting one stops the other and the
    // two never pull at the same shade.
    Tweens::KillKey(m.transitionMaterial.get(), false);
    Ref<FireBehaviourBase> self(this);
    // The tween looks the record up by index each time, because UpdateMeshData can empty the list
    // while it runs; a pointer to the record would then dangle.
    return Tweens::To(
               [self, index]() { return self && index < self->meshes.size() ? self->meshes[index].transition : Color::white(); },
               [self, index](Color c) {
                   if (!self || index >= self->meshes.size() || !self->meshes[index].transitionMaterial) return;
                   self->meshes[index].transition = c;
                   self->Tint(self->meshes[index]);
               },
               to, seconds)
        ->SetTargetKey(m.transitionMaterial.get());
}

void FireBehaviourBase::StartBurn() {
    // startedBurn stays true after the object has burnt out, so it cannot catch fire again until
    // Restore clears it.
    if (meshes.empty() || metallicBehaviour || startedBurn) return;
    BeginBurn(timeToStartBurn);
}

void FireBehaviourBase::StartBurnByExplosion() {
    if (meshes.empty() || startedBurn) return;
    // A negative delay means no flame timer: metal hit by a blast darkens over burnTime without
    // flames.
    BeginBurn(metallicBehaviour ? -1.0f : kExplosionFlameDelay);
}

void FireBehaviourBase::BeginBurn(float flameDelay) {
    startedBurn = true;
    // The copies must exist before the loop, which puts them on the meshes and uses them as tween
    // keys.
    CreateTransitionMaterial();
    Ref<FireBehaviourBase> self(this);
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].mesh) meshes[i].mesh->SetMaterial(meshes[i].transitionMaterial);
        TweenTransition(i, Color::black(), burnTime)->OnComplete([self] {
            if (self) self->FinishBurn();
        });
    }
    // The timer carries a name so that Restore can cancel it alone.
    if (flameDelay >= 0) Invoke("CreateParticles", flameDelay, [this] { CreateParticles(); });
}

void FireBehaviourBase::BurnInmediate() {
    if (startedBurn) return;
    startedBurn = true;
    for (auto& m : meshes)
        if (m.transitionMaterial) Tweens::KillKey(m.transitionMaterial.get(), true);
    // Drops a flame timer still waiting, which would otherwise grow flames out of an object
    // already burnt.
    CancelInvoke();
    FinishBurn();
}

void FireBehaviourBase::CreateParticles() {
    if (!ownSound)
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound3DFollowTransform("start_fire", transform(), kStartFireVolume);
    FireSettings* settings = FireSettings::instance;
    if (!settings) return;
    for (auto& m : meshes) {
        // One flame for each mesh: a mesh that still has its flame is skipped, so a repeated call
        // adds none.
        if (m.fireEmitter || !m.mesh) continue;
        Transform& at = m.mesh->gameObject()->transform();
        GameObject* flame = settings->MakeFlame(this, at, at.localRotation);
        if (!flame) return;
        m.fireEmitter = flame;
        if (auto* ps = flame->GetComponent<ParticleSystem>()) {
            if (useCustomSize) ps->main.startSize = overrideSize;
            if (useCustomRate) ps->emission.rateOverTime = particlesRate;
            ps->shape.shapeType = ParticleSystem::ShapeType::Mesh;
            ps->shape.mesh = m.originalMesh;
            // An object scaled by 2 gets a flame shape of 2.4, a little larger than the mesh it
            // surrounds.
            ps->shape.scale = transform().localScale * kFlameShapeScale;
            ps->Play(true);
        }
    }
}

void FireBehaviourBase::FinishBurn() {
    burnt = true;
    std::shared_ptr<Material> burntLook = FireSettings::instance ? FireSettings::instance->burntMaterial : nullptr;
    for (auto& m : meshes) {
        if (m.fireEmitter) Object::Destroy(m.fireEmitter.get());
        // The cleared reference lets CreateParticles make a new flame in a later burn.
        m.fireEmitter.reset();
        if (m.mesh && burntLook) m.mesh->SetMaterial(burntLook);
    }
    if (destroyOnBurnt) gameObject()->SetActive(false);
    StopFireSound();
}

void FireBehaviourBase::Restore() {
    // An object that never caught fire has nothing to lighten, so only the timer and the flags
    // below are handled.
    if (startedBurn) {
        // BurnInmediate can burn an object that has no copy yet, and the lightening needs one.
        CreateTransitionMaterial();
        Ref<FireBehaviourBase> self(this);
        for (size_t i = 0; i < meshes.size(); ++i) {
            MeshBurnData& m = meshes[i];
            if (m.fireEmitter) Object::Destroy(m.fireEmitter.get());
            m.fireEmitter.reset();
            if (m.mesh) m.mesh->SetMaterial(m.transitionMaterial);
            TweenTransition(i, Color::white(), kRestoreSeconds)->OnComplete([self] {
                if (self) self->OnRestored();
            });
        }
    }
    CancelInvoke("CreateParticles");
    // Cleared at once, not after the 2 s, so the object can be set alight again while it is still
    // lightening.
    startedBurn = false;
    burnt = false;
}

void FireBehaviourBase::OnRestored() {
    burnt = false;
    for (auto& m : meshes)
        if (m.mesh) m.mesh->SetMaterial(m.originalMaterial);
    StopFireSound();
}

GameObject* FireBehaviourBase::FlameOf(size_t mesh) const {
    // An index past the end gives null, the same as a mesh without a flame.
    return mesh < meshes.size() ? meshes[mesh].fireEmitter.get() : nullptr;
}

void FireBehaviourBase::StopFireSound() {
    // Stops only the start_fire sound that follows this transform; other burning objects keep
    // theirs.
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform(), "start_fire");
}
