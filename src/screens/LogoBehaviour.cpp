/*
 * Runs the logo video as a chain of player events: Start subscribes and asks for preparation, the
 * prepared event starts playback, and the end or an error leads to LoadConfigurationScene, which
 * hides this object and fades to the next scene. Without a player, Start goes there directly.
 */
#include "screens/LogoBehaviour.h"

#include "foundation/GameManager.h"
#include "foundation/TransitionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/video/VideoPlayer.h"

namespace {
constexpr float kLogoFadeSeconds = 0.35f;
}

void LogoBehaviour::Start() {
    if (!vp) {
        Log::Debug("LogoBehaviour", "no video player: handing over at once");
        LoadConfigurationScene();
        return;
    }
    // The handlers are attached before Prepare is called, so that an early result or failure still
    // finds them.
    endToken_ = vp->loopPointReached.Subscribe([this](VideoPlayer*) { EndReached(); });
    errorToken_ = vp->errorReceived.Subscribe([this](VideoPlayer*, const std::string& m) { OnErrorReceived(m); });
    preparedToken_ = vp->prepareCompleted.Subscribe([this](VideoPlayer*) { LogoIsPrepared(); });
    vp->Prepare();
}

void LogoBehaviour::OnDestroy() {
    if (!vp) return;
    vp->loopPointReached.Unsubscribe(endToken_);
    vp->errorReceived.Unsubscribe(errorToken_);
    vp->prepareCompleted.Unsubscribe(preparedToken_);
}

void LogoBehaviour::LogoIsPrepared() {
    Log::Debug("LogoBehaviour", "Play the video");
    vp->Play();
}

void LogoBehaviour::EndReached() {
    Log::Debug("LogoBehaviour", "End Reached");
    LoadConfigurationScene();
}

void LogoBehaviour::OnErrorReceived(const std::string& message) {
    Log::Error("LogoBehaviour", "logo video failed: " + message);
    LoadConfigurationScene();
}

void LogoBehaviour::LoadConfigurationScene() {
    // The end and the error of one video could both arrive; the hand-over happens once.
    if (handedOver_) return;
    handedOver_ = true;
    StopAllCoroutines();
    gameObject()->SetActive(false);
    if (!TransitionManager::instance) {
        Log::Debug("LogoBehaviour", "no transition manager");
        return;
    }
    // Scene 2 comes next when a GameManager already exists, scene 1 when it does not.
    TransitionManager::instance->FadeOut(GameManager::instance ? 2 : 1, kLogoFadeSeconds);
}
