/*
 * Swaps the routine in a handle, stopping the old before starting the new.
 */
#include "foundation/SchedulerExtensions.h"

void SchedulerExtensions::ReplaceOrStartScheduledAction(SingleRoutine& handle, Routine routine) {
    handle.Stop();
    handle = SingleRoutine(Scheduler::instance(), std::move(routine));
}
