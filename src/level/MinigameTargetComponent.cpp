/*
 * Moves one gallery target and turns a hit on it into a call on the gallery. StartMove sets up the
 * whole ride as tweens; a hit or the end of the game replaces them with Sink. Both ways end in
 * OnFinish, which frees the records and reports OnTargetComplete. The start button skips the ride:
 * OnHit pushes it in, and the end of that push asks the gallery for a game.
 */
#include "level/MinigameTargetComponent.h"

#include "level/MiniGameLogicBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kSlideDelay = 1.0f;   // s up before sliding
constexpr float kDownAfter = 2.0f;    // s after the slide or the hold before sinking
constexpr float kShakeSeconds = 0.7f;

Vector3 At(const Ref<GameObject>& marker) { return marker ? marker->transform().position() : Vector3(); }
}  // namespace

void MinigameTargetComponent::StartMove(TargetData& tdata, MovementData& move) {
    hit = false;
    data = &tdata;
    mData = &move;
    Transform* t = &transform();
    Tweens::Kill(t);
    const Vector3 down = Vector3::up() * kRise;
    if (tdata.dynamic) {
        const float duration = Random::Range(2.5f, 4.0f);
        const Vector3 from = At(move.start), to = At(move.end);
        t->SetPosition(from - down);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("target_popup", t->position(), 1.0f);
        // The three tweens are not chained; their delays count from now. With a duration of 3 s
        // the target is up at 0.5 s, slides from 1 to 4 s and sinks from 5 to 6 s.
        Tweens::DOMove(t, from, kRiseSeconds);
        Tweens::DOMove(t, to, duration)->SetDelay(kSlideDelay)->SetEase(Ease::Linear);
        Tweens::DOMove(t, to - down, kSinkSeconds)->SetDelay(duration + kDownAfter)->OnComplete([this] { OnFinish(); });
    } else {
        const float hold = Random::Range(1.5f, 2.5f);
        const Vector3 spot = At(move.staticPosition);
        t->SetPosition(spot - down);
        Tweens::DOMove(t, spot, kRiseSeconds);
        Tweens::DOMove(t, spot - down, kSinkSeconds)->SetDelay(hold + kDownAfter)->OnComplete([this] { OnFinish(); });
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("target_popup", t->position(), 1.0f);
    }
}

bool MinigameTargetComponent::IsUp() const {
    // The rail's start is the measure for pop-up targets too, so hits would not count at a spot
    // 0.2 m or more below it.
    return mData && transform().position().y > At(mData->start).y - kUpMargin;
}

void MinigameTargetComponent::OnHit() {
    MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance;
    if (!gallery || !data || hit) return;
    if (data->type == MiniGameTargetType::Start) {
        if (gallery->isPlaying) return;
        hit = true;
        // Push is relative to where the button stands, so a push still running is finished first,
        // or the button would drift.
        Tweens::Kill(&transform(), true);
        Push(-kPush);
        return;
    }
    if (!IsUp()) return;
    hit = true;
    // A target of -20 points passes 20 to OnRemovePoints; one of 0 points goes there too and
    // leaves the score as it is.
    if (data->type == MiniGameTargetType::Time) gallery->OnAddBonusTime(MiniGameLogicBehaviour::kBonusSeconds);
    else if (data->points > 0) gallery->OnAddPoints(data->points);
    else gallery->OnRemovePoints(-data->points);
    Transform* t = &transform();
    Tweens::Kill(t);
    Tweens::DOShakeRotation(t, kShakeSeconds, {0, 0, 40}, 20, 60, true);
    Sink(kSinkDelay);
}

void MinigameTargetComponent::KillNow() {
    Tweens::Kill(&transform());
    Sink(kSinkDelay);
}

void MinigameTargetComponent::Sink(float delay) {
    Transform* t = &transform();
    Tweens::DOMove(t, t->position() - Vector3::up() * kRise, kSinkSeconds)->SetDelay(delay)->OnComplete([this] { OnFinish(); });
}

void MinigameTargetComponent::Push(float distance) {
    Transform* t = &transform();
    const bool start = data && data->type == MiniGameTargetType::Start;
    auto tween = Tweens::DOMove(t, t->position() + t->right() * distance, kPushSeconds);
    // The start button's push ends in the start of a game.
    if (start && distance < 0 && hit) tween->OnComplete([this] { OnFinish(); });
}

void MinigameTargetComponent::OnFinish() {
    MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance;
    if (!gallery || !data) return;
    if (data->type == MiniGameTargetType::Start) {
        gallery->OnHitStartGame();
        return;
    }
    // Both records are freed first, because OnTargetComplete may open a round that looks for free
    // ones.
    data->inUse = false;
    if (mData) mData->inUse = false;
    gallery->OnTargetComplete();
    gameObject()->SetActive(false);
}
