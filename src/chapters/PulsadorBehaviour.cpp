/*
 * Runs a timed gate cycle: a touch raises the gates through Open and sets the timer for Close,
 * which lowers them and sets the timer for CanUseAgain, which frees the button. interactuable and
 * closing mark the phase: both false means the gates are up, and FinishNow relies on that to cut
 * the wait short. Gate moves are relative to the current height, so a rise of verjas has to be
 * matched by exactly one fall.
 */
#include "chapters/PulsadorBehaviour.h"

#include "chapters/DreamModeManager.h"
#include "chapters/TvBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/tween/Tweens.h"
#include "screens/MessagesManager.h"

namespace {
bool ChapterAvailable(int id) {
    const TvBehaviour* tv = TvBehaviour::instance;
    return tv && tv->ChapterAvailable(id);
}
// Chapter ids count from 1, so chapter 5 is chapters[4]; an id outside the list, or no
// TvBehaviour, counts as not completed.
bool ChapterCompleted(int id) {
    const TvBehaviour* tv = TvBehaviour::instance;
    return tv && id >= 1 && id <= static_cast<int>(tv->chapters.size()) && tv->chapters[id - 1].completed;
}
void Play3D(const std::string& group, Transform& at) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtTransform(group, at);
}
}  // namespace

void PulsadorBehaviour::Initialize() {
    firstUse = true;
    rect = {0.3f, 1.0f, 0.0f};
    if (!DreamModeManager::IsOn()) return;
    // The dreamt school has no gates.
    for (auto* list : {&verjas, &verjasOnlyOpen})
        for (const Ref<GameObject>& g : *list)
            if (g) g->SetActive(false);
    if (verjaFinal) verjaFinal->SetActive(false);
}

void PulsadorBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (!ChapterAvailable(kChapter)) {
        Press();
        Play3D("GarageDoorButton", transform());
        MessagesManager::ShowNeedChapter(kChapter);
        return;
    }
    Play3D("start_labyrinth", transform());
    Invoke("LoopSound", kLoopDelay, [this] { Play3D("loop_labyrinth", transform()); });
    Press();
    interactuable = false;
    Open();
    // With the default 20 s the button is free again 24 s after the touch, unless FinishNow closes
    // the gates earlier.
    Invoke("Close", timeToClose, [this] { Close(); });
    MessagesManager::ShowMessage("labyrinth_start_message");
}

void PulsadorBehaviour::Press() {
    Tweens::Kill(&transform(), true);
    Tweens::DOLocalMoveY(&transform(), kPressedY, 0.2f)->SetEase(Ease::Linear);
    // The way down takes 0.2 s and the hold 0.15 s, so the way up starts at 0.35 s and ends at
    // 0.55 s.
    Tweens::DOLocalMoveY(&transform(), kRestY, 0.2f)->SetDelay(0.2f + 0.15f)->SetEase(Ease::Linear);
}

void PulsadorBehaviour::Raise(GameObject& gate) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DFollowTransform("open_gate", gate.transform());
    // Killed before the height is read: the button is freed 4 s into a 5 s fall, so a new rise can
    // meet a gate still moving.
    Tweens::Kill(&gate.transform(), true);
    auto t = Tweens::DOMoveY(&gate.transform(), gate.transform().position().y + kGateRise, kOpenSeconds);
    if (openGate) t->SetEase(*openGate);
    SetCut(gate, 0, 0);
}

void PulsadorBehaviour::Open() {
    if (anim) anim->Play();
    for (const Ref<GameObject>& g : verjas)
        if (g) Raise(*g);
    if (!firstUse) return;
    for (const Ref<GameObject>& g : verjasOnlyOpen)
        if (g) {
            Raise(*g);
            g->SetActive(false);
        }
    firstUse = false;
}

void PulsadorBehaviour::Close() {
    for (const Ref<GameObject>& g : verjas) {
        if (!g) continue;
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DFollowTransform("close_gate", g->transform());
        Tweens::Kill(&g->transform(), true);
        auto t = Tweens::DOMoveY(&g->transform(), g->transform().position().y - kGateRise, kCloseSeconds);
        if (closeGate) t->SetEase(*closeGate);
    }
    closing = true;
    Invoke("CanUseAgain", kReuseDelay, [this] { CanUseAgain(); });
}

void PulsadorBehaviour::CanUseAgain() {
    closing = false;
    if (anim) anim->Stop();
    // Silence comes first: stopping the sounds after the end sound has started would cut that one
    // too.
    if (SoundManager* s = SoundManager::Instance()) s->StopSoundsOfTransform(transform());
    Play3D("end_labyrinth", transform());
    // The cuts, emptied when the rise began, come back only here, so paths stay open for the first
    // 4 s of the fall.
    for (const Ref<GameObject>& g : verjas)
        if (g) SetCut(*g, rect.x, rect.y);
    interactuable = true;
}

void PulsadorBehaviour::FinishNow() {
    // Later calls skip this block, since a second rise would lift the final gate another 1.8 m.
    if (!verjaFinalOpened) {
        if (!ChapterCompleted(kChapter)) MessagesManager::ShowMessage("labyrinth_congrats_message");
        if (verjaFinal) {
            Transform& t = verjaFinal->transform();
            Tweens::DOMoveY(&t, t.position().y + kGateRise, kFinalSeconds);
            SetCut(*verjaFinal, 0, 0);
        }
        verjaFinalOpened = true;
    }
    // The player made it: the gates behind close at once.
    if (!interactuable && !closing) {
        // Without the cancel, the timer would call Close again and sink the gates a second 1.8 m.
        CancelInvoke("Close");
        Close();
    }
}

void PulsadorBehaviour::SetCut(GameObject& gate, float x, float y) {
    if (NavMeshCut* cut = gate.GetComponent<NavMeshCut>()) {
        cut->SetRectangle({x, y});
        cut->Refresh();
    }
}
