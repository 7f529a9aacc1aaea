#pragma once
#include <functional>
#include <string>

#include "ai/BodyPart.h"
#include "ai/ZombieBehaviour.h"

// The rules of what a gum ball or fire does to the nun, and the small draws of her prayer and blind run, as
// pure functions of what she is doing.
struct NunDamageRules {
    using NunState = ZombieBehaviour::NunState;

    enum class GumReaction { NONE, HEAD_SHOT, GUM_FEET, BODY_SHOT };
    enum class FireReaction { IGNORED, FLAMES_ON_GUM_FEET, EXTEND_BURNING, START_BURN };

    // A gum ball faster than 1 m/s on one of her colliders; the first rule that fits holds.
    static GumReaction ForGumBall(BodyPart part, NunState state, bool crawling, bool onLadder);
    static FireReaction ForFire(NunState state);
    // Whether a head hit blinds her (it always shows the gum).
    static bool HeadShotDizzies(NunState state);
    // Four digits, each 0 to 8, drawn by `digit(maxExclusive)`.
    template <class Draw>
    static std::string PrayerCode(Draw&& digit) {
        std::string code;
        for (int i = 0; i < 4; ++i) code += static_cast<char>('0' + digit(9));
        return code;
    }
    // The turn, degrees, after the blind run hit a wall: `drawn` from -180 to 179; a turn under 60 either way
    // becomes 80 to the side `right` chooses.
    static int WallTurn(int drawn, bool right);
    // The gum ball's effect on her, as the projectile applies it; `beforeReaction` runs first when the
    // ball glues her (the gum object of that reaction takes the ball's colour). Returns what it did.
    static GumReaction ApplyGumBall(ZombieBehaviour& nun, BodyPart part,
                                    const std::function<void(GumReaction)>& beforeReaction = {});
};
