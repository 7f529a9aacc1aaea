/*
 * Small stateless helpers that a cut-scene calls one by one, each looking up the live manager it
 * needs at the moment of the call. A missing body, fader, clip player or manager turns a step into
 * nothing, null or 0 seconds, so a scene can run them without testing first.
 */
#include "screens/CutSceneSteps.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "player/CameraMoveAnimation.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"

namespace CutSceneSteps {

namespace {
constexpr const char* kAmbienceBus = "Ambient";  // the bus of the ambient sounds, whatever its case
constexpr float kAmbienceFade = 1.0f;             // s
}  // namespace

MyController* Body() { return PlayersManager::Current(); }

void FreezeBody(MyController* body) {
    if (body) {
        body->BlockPlayer();
        // The capsule is tested apart from the body, since a body can come without one.
        if (body->controller) body->controller->SetEnabled(false);
    }
    // The look and the bob are singletons rather than parts of the body, so they stop even when
    // `body` is null.
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = false;
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->StopAllAnimations();
}

void AmbienceDown() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    for (PlayingSound& voice : sound->PlayingVoices())
        if (voice.IsPlaying() && SoundLibrary::SameName(voice.bus(), kAmbienceBus)) voice.FadeTo(0.0f, kAmbienceFade);
}

Image* ImageOf(GameObject* fader) { return fader ? fader->GetComponent<Image>() : nullptr; }

void SetAlpha(Image* image, float alpha) {
    if (!image) return;
    // The colour is copied, changed and written back whole, so the image keeps its red, green and
    // blue.
    Color c = image->color;
    c.a = alpha;
    image->color = c;
}

float ClipLength(const Animation* clips, const std::string& name) {
    const AnimationClip* clip = clips ? clips->GetClip(name) : nullptr;
    if (!clip) {
        // The line names the clip because the 0 returned next gives a waiting scene no pause at
        // all.
        Log::Debug("CinematicsManager", "no clip " + name + " to wait on");
        return 0.0f;
    }
    return clip->length;
}

// With no clip player the answer is 0 without the debug line, as the lookup is not reached.
float DefaultClipLength(const Animation* clips) { return clips ? ClipLength(clips, clips->clip) : 0.0f; }

Transform* CameraRoot() {
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    return look ? &look->transform() : nullptr;
}

void ListenFrom(Transform* listener) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetListener(listener);
}

}  // namespace CutSceneSteps
