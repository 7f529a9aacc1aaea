#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ClockHandBehaviour;
class OpenCloseBehaviour;
class TextLabel;

// The wall clock puzzle: the time written beside the clock, drawn at start, set on the two hands and
// confirmed with the button unlocks the clock's door; a wrong time locks it again and sounds the alarm.
class ClockBehaviour : public Behaviour {
public:
    static constexpr float kAlarmLoudness = 80.0f;  // the nuns' noise of a wrong time

    // Tuning (scene data).
    Ref<ClockHandBehaviour> hoursHand, minutesHand;
    Ref<OpenCloseBehaviour> door;
    Ref<TextLabel> hoursColumnText, minutesColumnText;  // the time to set, written beside the clock

    // Run-time state.
    bool puzzleCompleted = false;

    // The button's confirmation.
    void OnAcceptTime();
    // What the labels show for a hand's target.
    static std::string HoursText(int target);
    static std::string MinutesText(int target);

    void Start() override;
};
