/*
 * Moves a mark between the edges of a bar with an endless coroutine and judges its place when play
 * stops. Enabling the object starts play from the left edge. StopPlaying only prepares the jump;
 * using preJumpEnabled is left to the child's controller.
 */
#include "level/TrampolineMinigameBehaviour.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"

namespace {
RectTransform* RectOf(const Ref<Image>& image) { return image ? image->gameObject()->GetComponent<RectTransform>() : nullptr; }
}  // namespace

float TrampolineMinigameBehaviour::HalfWidth() const {
    RectTransform* rt = RectOf(background);
    return rt ? rt->size().x / 2 : 0.0f;
}

void TrampolineMinigameBehaviour::StartPlaying() {
    RectTransform* m = RectOf(mark);
    if (!m) return;
    // Both the running tween and the old coroutine have to end here, or they would go on pulling
    // the mark against the new sweep.
    Tweens::Kill(m);
    m->anchoredPosition.x = -HalfWidth();
    StopCoroutine("PlayRoutine");
    StartCoroutine("PlayRoutine", PlayRoutine());
}

Routine TrampolineMinigameBehaviour::PlayRoutine() {
    for (;;) {
        RectTransform* m = RectOf(mark);
        if (!m) co_return;
        // Both tweens start together, but the second waits as long as the first lasts. With
        // speedValue 1 the mark goes right from 0 to 1 s and left from 1 to 2 s, and awaiting the
        // second covers the whole round.
        Tweens::DOAnchorPosX(m, HalfWidth(), speedValue)->SetEase(Ease::Linear);
        co_await Tweens::DOAnchorPosX(m, -HalfWidth(), speedValue)->SetEase(Ease::Linear)->SetDelay(speedValue);
    }
}

bool TrampolineMinigameBehaviour::MarkInZone() const {
    RectTransform* m = RectOf(mark);
    RectTransform* zone = RectOf(targetZone);
    if (!m || !zone) return false;
    // The left edge follows from pivot and width: a zone 100 wide with pivot 0.5 accepts x from
    // -50 up to, but not including, 50.
    const float xMin = -zone->pivot.x * zone->size().x;
    const float x = m->anchoredPosition.x;
    return x >= xMin && x < xMin + zone->size().x;
}

void TrampolineMinigameBehaviour::StopPlaying() {
    // The mark is judged first, at the place where the player stopped it, and its movement is
    // ended afterwards.
    if (MarkInZone())
        if (PlayerController* child = PlayersManager::instance ? PlayersManager::instance->GetChild() : nullptr)
            child->preJumpEnabled = true;
    if (RectTransform* m = RectOf(mark)) Tweens::Kill(m);
    StopCoroutine("PlayRoutine");
}
