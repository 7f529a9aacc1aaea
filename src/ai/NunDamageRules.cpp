/*
 * Turns a hit on the nun into a reaction and carries it out. The first functions are plain
 * decisions that read nothing but their arguments. ApplyGumBall is the one that touches the live
 * nun: it reads her state and clip, asks ForGumBall, lets the caller's callback run and then
 * triggers the matching change on her.
 */
#include "ai/NunDamageRules.h"

#include <cstdlib>

using State = ZombieBehaviour::NunState;

NunDamageRules::GumReaction NunDamageRules::ForGumBall(BodyPart part, NunState state, bool crawling, bool onLadder) {
    // Tested first, so a head hit counts even while she crawls, prays or is dead; on a ladder it
    // falls through to BODY_SHOT.
    if (part == BodyPart::HEAD && !onLadder) return GumReaction::HEAD_SHOT;
    const bool downOrBusy = state == State::PRAYING || state == State::DEAD;
    if (part == BodyPart::LEG && !crawling && !downOrBusy && !onLadder) return GumReaction::GUM_FEET;
    if (part == BodyPart::BODY || downOrBusy || crawling || onLadder) return GumReaction::BODY_SHOT;
    return GumReaction::NONE;
}

NunDamageRules::FireReaction NunDamageRules::ForFire(NunState state) {
    switch (state) {
        case State::NONE:
        case State::DEAD:
        case State::START:
        case State::START_BURN: return FireReaction::IGNORED;
        case State::ON_GUM_FEET: return FireReaction::FLAMES_ON_GUM_FEET;
        case State::BURNING: return FireReaction::EXTEND_BURNING;
        default: return FireReaction::START_BURN;
    }
}

bool NunDamageRules::HeadShotDizzies(NunState state) {
    return state != State::NONE && state != State::DEAD && state != State::START;
}

int NunDamageRules::WallTurn(int drawn, bool right) {
    // With right false, -45 becomes -80 and so does 59, while 60 and -60 stay as drawn.
    if (std::abs(drawn) < 60) return right ? 80 : -80;
    return drawn;
}

NunDamageRules::GumReaction NunDamageRules::ApplyGumBall(ZombieBehaviour& nun, BodyPart part,
                                                         const std::function<void(GumReaction)>& beforeReaction) {
    using A = ZombieBehaviour::ZombieAnimation;
    const bool crawling = nun.animState == A::CRAWL || nun.animState == A::IDLE_CRAWL;
    const GumReaction reaction = ForGumBall(part, nun.state, crawling, nun.onLadder);
    // The reaction is settled before the callback, so nothing the callback changes on her can
    // alter it.
    if (reaction != GumReaction::NONE && beforeReaction) beforeReaction(reaction);
    switch (reaction) {
        case GumReaction::HEAD_SHOT: nun.OnHeadShot(); break;
        case GumReaction::GUM_FEET: nun.ChangeState(State::ON_GUM_FEET, "gum on her legs"); break;
        case GumReaction::BODY_SHOT: nun.OnShotBody(); break;
        case GumReaction::NONE: break;
    }
    return reaction;
}
