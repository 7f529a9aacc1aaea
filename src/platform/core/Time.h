#pragma once

// The frame clock of the running engine. Scaled values stop while timeScale is 0; unscaled ones don't.
// Nothing reads a wall clock: the engine advances these by the step its caller passes in.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float s);
    static long frameCount();
    static float fixedDeltaTime();
    static float timeSinceLevelLoad();
};
