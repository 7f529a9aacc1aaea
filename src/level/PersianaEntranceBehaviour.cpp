/*
 * Handles the button that opens the entrance shutter. The press is animated on every touch, but
 * the rest runs only until the shutter has been opened. Without power the touch ends in a message
 * and can be tried again; with it the base class moves the shutter, and the main door, window
 * jump, secretary door and hints are updated once.
 */
#include "level/PersianaEntranceBehaviour.h"

#include <algorithm>

#include "foundation/ProgressManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/JumpAction.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr float kPressedZ = -5.296f, kRestZ = -5.285f;  // the button's local Z, m
constexpr float kPress = 0.15f;                          // s each way
}  // namespace

void PersianaEntranceBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    if (button) {
        Transform* b = &button->transform();
        Tweens::Kill(b, true);
        Tweens::DOLocalMoveZ(b, kPressedZ, kPress)->SetEase(Ease::Linear);
        // The delay equals the length of the first move, so the button goes in for 0.15 s, then
        // comes back for 0.15 s.
        Tweens::DOLocalMoveZ(b, kRestZ, kPress)->SetDelay(kPress)->SetEase(Ease::Linear);
    }
    if (opened) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("GarageDoorButton", transform().position());
    ProgressManager* progress = ProgressManager::instance;
    if (!progress || !progress->lightState) {
        MessagesManager::ShowMessage("entrance_button_description");
        return;
    }
    OpenCloseBehaviour::Touched(byPlayer, child, nun);
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle("switch_on", 0);
    // Set only past the power check, so a press without power does not use up the button.
    opened = true;
    interactuable = false;
    if (mainDoor) mainDoor->interactuable = false;
    if (windowJump) windowJump->interactuable = true;
    // Only the state is written; that door's own LateUpdate then fits its floor cut to the lock.
    if (secretaryDoor) secretaryDoor->state = openState::CLOSED_BY_KEY;
    // The first of the first steps' hints is done: the way to the main door is open.
    if (TipsManager* tips = TipsManager::instance) {
        const auto& done = tips->completedSteps;
        const bool already = std::any_of(done.begin(), done.end(), [](const TipsManager::Step& s) {
            return s.type == PuzzleType::FirstSteps && s.step == 0;
        });
        if (!already) TipsManager::OnCompleteStep(PuzzleType::FirstSteps, 0);
    }
}
