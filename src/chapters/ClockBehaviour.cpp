/*
 * Draws a random time at start, shows it beside the clock and compares it with the hands at each
 * confirmation. Start writes each label from the target it has just given the hand, so the two
 * agree. OnAcceptTime asks both hands whether they are correct and moves the door between
 * CLOSED_BY_KEY and CLOSED.
 */
#include "chapters/ClockBehaviour.h"

#include "ai/NunsManager.h"
#include "chapters/ClockHandBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/TextLabel.h"
#include "screens/MessagesManager.h"

std::string ClockBehaviour::HoursText(int target) { return target == 0 ? "12" : std::to_string(target); }

// The target counts steps of five minutes: 3 gives "15", and 1 gives "5" with no leading zero.
std::string ClockBehaviour::MinutesText(int target) { return target == 0 ? "00" : std::to_string(target * 5); }

void ClockBehaviour::Start() {
    const int n = ClockHandBehaviour::kPositions;
    if (hoursHand) hoursHand->target = Random::Range(0, n);
    if (minutesHand) minutesHand->target = Random::Range(0, n);
    if (hoursColumnText && hoursHand) hoursColumnText->text = HoursText(hoursHand->target);
    if (minutesColumnText && minutesHand) minutesColumnText->text = MinutesText(minutesHand->target);
}

void ClockBehaviour::OnAcceptTime() {
    using S = OpenCloseBehaviour::openState;
    const bool right = hoursHand && minutesHand && hoursHand->isCorrect() && minutesHand->isCorrect();
    if (right) {
        // Confirming the right time again while the door is already unlocked or open changes
        // nothing and stays silent.
        if (!door || door->state != S::CLOSED_BY_KEY) return;
        door->state = S::CLOSED;
        // A wrong time can lock the door again, so a later right one unlocks it without repeating
        // the sound and message.
        if (!puzzleCompleted) {
            puzzleCompleted = true;
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
            MessagesManager::ShowMessage("clock_success_message");
        }
        return;
    }
    if (door && door->state == S::CLOSED) door->state = S::CLOSED_BY_KEY;  // an open door stays open
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("clock_alarm", transform().position());
    NunsManager::AddNoise(transform().position(), kAlarmLoudness);
    MessagesManager::ShowMessage("incorrect_code");
}
