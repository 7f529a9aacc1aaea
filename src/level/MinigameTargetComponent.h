#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class MinigameTargetComponent;

// What a gallery target is: the start button, a points target or the time bonus.
enum class MiniGameTargetType { Start = 0, Game = 1, Time = 2 };

// One target of the gallery, as the level lists it.
struct TargetData {
    MiniGameTargetType type = MiniGameTargetType::Game;
    Ref<MinigameTargetComponent> obj;
    int points = 0;        // negative for a target that must not be hit
    bool dynamic = false;  // slides along a rail; else pops up in place
    bool inUse = false;
};

// A rail of the gallery (its two ends) and the spot where a target pops up.
struct MovementData {
    Ref<GameObject> start, end, staticPosition;
    bool inUse = false;
};

// A target of the shooting gallery: it rises 2 m to its rail or spot, slides or holds, and sinks again;
// a gum ball that hits it once it is up scores it.
class MinigameTargetComponent : public Behaviour {
public:
    static constexpr float kRise = 2.0f;        // m below its spot while hidden
    static constexpr float kUpMargin = 0.2f;    // m under the rail's height where a hit starts to count
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kSinkSeconds = 1.0f;
    static constexpr float kSinkDelay = 0.9f;   // s after a hit
    static constexpr float kPush = 0.1f;        // m the start button gives under a hit
    static constexpr float kPushSeconds = 0.15f;

    TargetData* data = nullptr;
    MovementData* mData = nullptr;
    bool hit = false;

    // Launches the target on the rail or spot (both records stay the gallery's).
    void StartMove(TargetData& tdata, MovementData& move);
    // A shot or thrown item first touched it.
    void OnHit();
    // The game is over: it sinks from where it stands.
    void KillNow();
    // The end of its last tween.
    void OnFinish();
    // The start button slides along its right axis by `distance` (negative: against it).
    void Push(float distance);

    // True once it stands within the top tenth of its rise.
    bool IsUp() const;

private:
    void Sink(float delay);
};
