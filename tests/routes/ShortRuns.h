#pragma once
#include <cmath>
#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamLetterBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "platform/core/GameObject.h"
#include "RouteWorld.h"

// The two shortest runs a player plays to their end: a dream run, its five letters walked into nearest
// first, and a run lost, the child walking up to the nun until she catches him.
class ShortRuns : public RouteWorld {
protected:
    static constexpr Difficulty kDream = static_cast<Difficulty>(VariablesGlobales::kDreamMode);

    // The letter not yet taken that lies nearest the child, across and by storeys.
    LetterItem* NearestLeft(DreamModeManager& dream) {
        LetterItem* best = nullptr;
        float bestDistance = 1e9f;
        for (LetterItem& item : dream.letterItems) {
            if (item.taken || !item.letterCube) continue;
            const Vector3 at = item.letterCube->transform().position();
            const float d = std::hypot(at.x - player.Feet().x, at.z - player.Feet().z) + 10 * std::fabs(at.y - 1.2f - player.Feet().y);
            if (d < bestDistance) {
                bestDistance = d;
                best = &item;
            }
        }
        return best;
    }

    // The dream's five letters walked into before its timer runs out; false, with `failure` telling why, when
    // they were not.
    bool TakeTheDreamsLetters(DreamModeManager& dream, std::string& failure) {
        Route route(player);
        for (int n = 0; n < DreamModeManager::kLetters; ++n)
            route.Then("walk into letter " + std::to_string(n + 1), [&dream, n] { return dream.LettersTaken() > n; },
                       [this, &dream] {
                           LetterItem* next = NearestLeft(dream);
                           if (!next) return;
                           player.Note("to the letter " + next->letter);
                           const Vector3 spot = next->letterCube->transform().position() - Vector3::up() * DreamModeManager::kLetterHeight;
                           player.WalkTo(spot, 0.25f);
                           player.WaitUntil([next] { return next->taken; }, 0.5f);
                       });
        const bool played = route.Play(DreamModeManager::kRunSeconds);
        failure = route.failure;
        return played;
    }

    // The child walks up to the nun, wherever she goes, until she catches him.
    bool SeekTheNun(float seconds) {
        const float end = player.time() + seconds;
        const int before = player.catches;
        while (player.time() < end && player.catches == before) {
            ZombieBehaviour* nun = NunsManager::MainNun();
            if (!nun || !player.Playing()) {
                player.Wait(0.5f);
                continue;
            }
            player.WalkTo(nun->transform().position(), 1.0f);
            player.Wait(0.3f);
        }
        return player.catches > before;
    }
};
