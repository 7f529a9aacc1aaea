#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A handle that holds one running routine and the component that runs it, so that starting the next
// one can stop the last (SchedulerExtensions::ReplaceOrStartScheduledAction).
class SingleRoutine {
public:
    SingleRoutine() = default;
    // Starts the routine on the component at once.
    SingleRoutine(Behaviour* callingScript, Routine routine);

    // Stops the held routine when there is one and its component still exists.
    void Stop();
    bool IsRunning() const;

    Ref<Behaviour> callingScript;
    RoutineHandle routine;
};
