/*
 * Runs a scene change as a chain of callbacks rather than in one function. FadeOut starts the
 * content and background fades, and the end of the background tween loads targetScene. The
 * sceneLoaded event then brings control back to OnLevelFinishedLoading, which starts FadeIn, and
 * the end of that tween hides the canvas and clears loading. For scenes 0 and 1, or without a
 * GameManager, the chain pauses after the load until something such as OnCloseCard asks for the
 * fade-in.
 */
#include "foundation/TransitionManager.h"

#include "foundation/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kMenuFadeSeconds = 0.1f;
constexpr float kOtherFadeSeconds = 0.3f;
constexpr float kContentFadeInSeconds = 0.3f;
constexpr int kIntroScene = 4;

bool isMenu(int index) { return index == 2 || index == 3; }
}  // namespace

void TransitionManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    mCanvas = gameObject()->GetComponent<Canvas>();
    if (mCanvas) mCanvas->SetEnabled(false);
}

void TransitionManager::OnEnable() {
    // The callback holds a bare this, so the token is kept for OnDisable to unsubscribe with;
    // otherwise a later load could call into a destroyed object.
    sceneLoadedToken_ = Engine::Instance()->scenes().sceneLoaded.Subscribe(
        [this](Scene* s, LoadSceneMode m) { OnLevelFinishedLoading(s, m); });
}

void TransitionManager::OnDisable() { Engine::Instance()->scenes().sceneLoaded.Unsubscribe(sceneLoadedToken_); }

void TransitionManager::FadeOut(int sceneIndex, float duration) {
    if (mCanvas) mCanvas->SetEnabled(true);
    loading = true;
    targetScene = sceneIndex;
    // The background catches touches so nothing behind it can be pressed during the change.
    if (fadeBackground) fadeBackground->raycastTarget = true;
    if (informationTexts) informationTexts->SetActive(sceneIndex == kIntroScene);
    // The caller's duration is overruled for scenes 2 and 3: FadeOut(3, 1.0f) takes 0.1 s.
    if (isMenu(sceneIndex)) duration = kMenuFadeSeconds;
    Log::Debug("TransitionManager", "fade out to scene " + std::to_string(sceneIndex) + " over " +
                                        std::to_string(duration) + " s");
    StartCoroutine(DOAlpha(1.0f, duration));
    TweenBackground(1.0f, duration, true);
}

void TransitionManager::FadeIn(float duration) {
    if (fadeBackground) Tweens::Kill(fadeBackground.get());
    if (fadeBackground) fadeBackground->raycastTarget = false;
    if (mCanvas) mCanvas->SetEnabled(true);
    if (informationTexts) informationTexts->SetActive(targetScene == kIntroScene);
    Log::Debug("TransitionManager", "fade in over " + std::to_string(duration) + " s");
    StartCoroutine(DOAlpha(0.0f, kContentFadeInSeconds));
    TweenBackground(0.0f, duration, false);
}

// The background tween, not DOAlpha, decides when a fade is over. With no background there is
// nothing to wait for, so the finishing step runs at once and the scene change still goes through.
void TransitionManager::TweenBackground(float alpha, float duration, bool fadingOut) {
    if (!fadeBackground) {
        if (fadingOut) FadeOutFinished();
        else FadeInFinished();
        return;
    }
    Tweens::Kill(fadeBackground.get());
    Ref<TransitionManager> self(this);
    Tweens::DOFade(fadeBackground.get(), alpha, duration)->OnComplete([self, fadingOut] {
        if (!self) return;
        if (fadingOut) self->FadeOutFinished();
        else self->FadeInFinished();
    });
}

void TransitionManager::FadeOutFinished() { Engine::Instance()->scenes().LoadScene(targetScene); }

void TransitionManager::FadeInFinished() {
    if (mCanvas) mCanvas->SetEnabled(false);
    loading = false;
}

Routine TransitionManager::DOAlpha(float targetAlpha, float duration) {
    CanvasGroup* group = content ? content->GetComponent<CanvasGroup>() : nullptr;
    if (!group) co_return;
    Ref<CanvasGroup> g(group);
    float start = g->alpha;
    float timer = 0.0f;
    // The duration test guards the division. From 1 to 0 in 0.3 s with frames of 0.2 s, the first
    // step gives about 0.33; the second clamps 0.4 / 0.3 to 1 and lands exactly on 0.
    while (duration > 0.0f && timer / duration < 1.0f) {
        timer += Time::deltaTime();
        // The group may be destroyed while the coroutine waits for a frame, so it is tested again
        // before each write.
        if (!g) co_return;
        g->alpha = Mathf::Lerp(start, targetAlpha, Mathf::Clamp01(timer / duration));
        co_await NextFrame();
    }
    if (g && duration <= 0.0f) g->alpha = targetAlpha;
}

void TransitionManager::OnLevelFinishedLoading(Scene* scene, LoadSceneMode) {
    // Recorded before the early return below, because OnCloseCard later looks this scene up by its
    // handle.
    lastLevelFinished = {scene->handle(), scene->buildIndex(), scene->name()};
    int index = scene->buildIndex();
    float duration = isMenu(index) ? kMenuFadeSeconds : kOtherFadeSeconds;
    if (index == 0 || index == 1 || !GameManager::instance) return;
    FadeIn(duration);
    GameManager::instance->OnSceneLoaded(scene);
    Engine::Instance()->scenes().SetActiveScene(scene);
}

void TransitionManager::OnCloseCard() {
    FadeIn(kOtherFadeSeconds);
    for (Scene* s : Engine::Instance()->scenes().LoadedScenes()) {
        if (s->handle() != lastLevelFinished.handle) continue;
        if (GameManager::instance) GameManager::instance->OnSceneLoaded(s);
        Engine::Instance()->scenes().SetActiveScene(s);
    }
}
