/*
 * Starts a routine on a component and remembers both, so that Stop reaches the same component.
 */
#include "foundation/SingleRoutine.h"

#include <utility>

SingleRoutine::SingleRoutine(Behaviour* script, Routine r) : callingScript(script) {
    // With a null script nothing starts and IsRunning stays false.
    if (script) routine = script->StartCoroutine(std::move(r));
}

void SingleRoutine::Stop() {
    if (Behaviour* script = callingScript.get(); script && routine.IsRunning()) script->StopCoroutine(routine);
}

bool SingleRoutine::IsRunning() const { return callingScript && routine.IsRunning(); }
