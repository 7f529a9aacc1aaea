/*
 * Answers where to join a looped path and which point comes next. The path stores no direction:
 * GetNext works it out from the indices of the last and current points, so callers must pass both
 * in the order they were walked.
 */
#include "ai/RatPath.h"

#include "ai/RatPathPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

void RatPath::Awake() {
    Vector3 sum;
    int n = 0;
    for (const Ref<RatPathPoint>& p : pathPoints)
        if (p) {
            sum = sum + p->transform().position();
            ++n;
        }
    // Empty slots are not counted, so they do not pull the mean towards zero.
    if (n > 0) middlePoint = sum / static_cast<float>(n);
}

RatPathPoint* RatPath::GetNearestPointInPath(const Vector3& position) const {
    RatPathPoint* best = nullptr;
    float bestDistance = 0;
    for (const Ref<RatPathPoint>& p : pathPoints) {
        if (!p) continue;
        const float d = Vector3::Distance(p->transform().position(), position);
        if (!best || d < bestDistance) {
            best = p.get();
            bestDistance = d;
        }
    }
    return best;
}

int RatPath::IndexOf(const RatPathPoint* p) const {
    for (size_t i = 0; i < pathPoints.size(); ++i)
        if (pathPoints[i].get() == p) return static_cast<int>(i);
    return -1;
}

RatPathPoint* RatPath::GetNext(RatPathPoint* last, RatPathPoint* current) const {
    const int n = static_cast<int>(pathPoints.size());
    const int i = IndexOf(current);
    // A point that is not on this path is returned unchanged.
    if (n == 0 || i < 0) return current;
    const int j = IndexOf(last);
    // C++ remainders keep the sign, hence the second step: with 4 points, -1 becomes 3 and 4
    // becomes 0.
    auto at = [&](int k) { return pathPoints[static_cast<size_t>(((k % n) + n) % n)].get(); };
    if (last == current) {
        const bool ahead = Random::Range(0, 2) == 1;
        return ahead ? at(i + 1) : at(i - 1);
    }
    // Backward, including the step from the first point round to the last.
    if ((j >= i && i > 0) || (i == n - 1 && j == 0 && n > 2)) return at(i - 1);
    // With 5 points, coming from 1 to 0 leads on to 4, while coming from 4 to 0 falls through to
    // 1.
    if (i == 0 && j != n - 1) return at(n - 1);
    return at(i + 1);
}
