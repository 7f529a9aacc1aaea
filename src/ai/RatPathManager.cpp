/*
 * Chooses an escape path by comparing the distance from each path's centerRef to the player's
 * body. RatBehaviour::ChangePath compares the result with the path it passed in to see whether
 * anything changed.
 */
#include "ai/RatPathManager.h"

#include "ai/RatPath.h"
#include "ai/RatPathPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

RatPath* RatPathManager::GetBestPath(RatPathPoint* point, RatPath* path) const {
    MyController* body = PlayersManager::Current();
    // Without one of these there is nothing to compare, so the rat keeps its path.
    if (!point || !path || !body || !path->centerRef) return path;
    const Vector3 player = body->transform().position();
    RatPath* best = path;
    float bestDistance = Vector3::Distance(path->centerRef->transform().position(), player);
    for (const Ref<RatPath>& p : point->paths) {
        if (!p || p.get() == path || !p->centerRef) continue;
        const float d = Vector3::Distance(p->centerRef->transform().position(), player);
        // With the present path at 6 m and others at 6 and 9 m, the one at 9 m wins.
        if (d > bestDistance) {
            best = p.get();
            bestDistance = d;
        }
    }
    return best;
}

RatPath* RatPathManager::GetRandomPath() const {
    if (paths.empty()) return nullptr;
    return paths[static_cast<size_t>(Random::Range(0, static_cast<int>(paths.size())))].get();
}
