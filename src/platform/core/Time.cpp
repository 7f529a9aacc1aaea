/*
 * Forwards every clock query, and the one setter, to the current Engine instance, so no time is
 * stored here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

float Time::deltaTime() { return Engine::Instance()->deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Instance()->unscaledDeltaTime(); }
float Time::time() { return static_cast<float>(Engine::Instance()->time()); }
float Time::unscaledTime() { return static_cast<float>(Engine::Instance()->unscaledTime()); }
// Reads the same engine value as unscaledTime(), so the two agree within a frame.
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Instance()->unscaledTime()); }
float Time::timeScale() { return Engine::Instance()->timeScale(); }
void Time::SetTimeScale(float s) { Engine::Instance()->SetTimeScale(s); }
long Time::frameCount() { return Engine::Instance()->frameCount(); }
float Time::fixedDeltaTime() { return Engine::Instance()->fixedDeltaTime(); }
// Subtracts first and narrows to float afterwards, so only the difference is rounded here.
float Time::timeSinceLevelLoad() {
    auto* e = Engine::Instance();
    return static_cast<float>(e->time() - e->levelLoadTime());
}
