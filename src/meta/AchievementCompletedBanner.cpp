/*
 * Announces a completed achievement with a sound and a timed animation. Show sets the text and
 * starts ShowRoutine, which parks both lines off to the left, slides them in one after the other,
 * holds them, slides them out to the right and deactivates the object.
 */
#include "meta/AchievementCompletedBanner.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void AchievementCompletedBanner::Show(const std::string& text) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete");
    if (nameTxt) nameTxt->text = text;
    StartCoroutine("ShowRoutine", ShowRoutine());
}

Routine AchievementCompletedBanner::ShowRoutine() {
    Text* name = nameTxt.get();
    Text* title = titleTxt.get();
    // With a text or the background missing, nothing can be animated, so the banner hides at once.
    if (!name || !title || !background) {
        gameObject()->SetActive(false);
        co_return;
    }
    RectTransform* nameT = name->gameObject()->GetComponent<RectTransform>();
    RectTransform* titleT = title->gameObject()->GetComponent<RectTransform>();
    if (!nameT || !titleT) {
        gameObject()->SetActive(false);
        co_return;
    }
    for (RectTransform* t : {nameT, titleT}) {
        // Stops slides left from an earlier showing, which would otherwise go on moving the lines
        // after they are parked.
        Tweens::Kill(t);
        t->anchoredPosition.x = -kOffside;
        t->gameObject()->SetActive(false);
    }
    // Not awaited, so the background darkens while the title waits and slides.
    Tweens::DOFade(background.get(), 0.7f, 0.35f)->SetUpdate(true);
    titleT->gameObject()->SetActive(true);
    // The title arrives after 0.25 + 0.35 = 0.6 s and the name 0.35 s later, so the hold starts at
    // about 0.95 s.
    co_await Tweens::DOAnchorPosX(titleT, 0, 0.35f)->SetDelay(0.25f)->SetUpdate(true);
    nameT->gameObject()->SetActive(true);
    co_await Tweens::DOAnchorPosX(nameT, 0, 0.35f)->SetUpdate(true);
    co_await WaitForSecondsRealtime(kShowSeconds);
    Tweens::DOFade(background.get(), 0, 0.85f)->SetUpdate(true);
    Tweens::DOAnchorPosX(titleT, kOffside, 0.75f)->SetUpdate(true);
    co_await NextFrame();
    // Only this slide is awaited because it ends last: 0.4 + 0.85 = 1.25 s, against 0.85 s for the
    // fade and 0.75 s for the title. The object is therefore hidden after all three have finished.
    co_await Tweens::DOAnchorPosX(nameT, kOffside, 0.85f)->SetDelay(0.4f)->SetUpdate(true);
    gameObject()->SetActive(false);
}
