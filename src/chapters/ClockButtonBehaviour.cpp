/*
 * Passes a press on to the clock when the television reports the chapter available, and otherwise
 * shows a message naming the chapter needed. Either way PressButton plays the click and moves the
 * button in and back, with `interactuable` false until the return ends.
 */
#include "chapters/ClockButtonBehaviour.h"

#include "chapters/ClockBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/localization/Localization.h"
#include "platform/tween/Tweens.h"
#include "screens/MessagesManager.h"

void ClockButtonBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    TvBehaviour* tv = TvBehaviour::instance;
    if (tv && tv->ChapterAvailable(kChapter)) {
        OnSetTime();
        return;
    }
    PressButton();
    const bool otherPlaying = tv && tv->playingChapter;
    MessagesManager::ShowMessage(otherPlaying ? "need_other_chapter_message" : "need_chapter_message",
                                 Localization::GetTranslation("chapter_6_name"), MessagesManager::kDefaultSeconds);
}

void ClockButtonBehaviour::OnSetTime() {
    PressButton();
    if (clock) clock->OnAcceptTime();
}

void ClockButtonBehaviour::PressButton() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("code_button_press", transform().position());
    Tweens::Kill(&transform(), true);
    interactuable = false;
    Tweens::DOLocalMoveX(&transform(), kPressedX, 0.2f)->SetEase(Ease::Linear);
    // Waits out the 0.2 s push and holds 0.15 s more, so the button is back 0.55 s after the
    // press.
    Tweens::DOLocalMoveX(&transform(), kRestX, 0.2f)
        ->SetDelay(0.2f + 0.15f)
        ->SetEase(Ease::Linear)
        ->OnComplete([self = Ref<ClockButtonBehaviour>(this)] {
            // The reference is tested because the button may be gone by the time the tween ends.
            if (self) self->OnFinishButton();
        });
}
