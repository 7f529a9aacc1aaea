/*
 * Both queries run the same linear filter over the scene's door list and differ only in the states
 * they accept.
 */
#include "level/DoorsManager.h"

#include "level/OpenCloseBehaviour.h"
#include "platform/core/Transform.h"

namespace {
// `pick` judges the state before the distance is measured. Unset entries are skipped, a door
// exactly at `dist` is left out, and the result keeps the list's order rather than putting the
// nearest first.
template <class Pick>
std::vector<OpenCloseBehaviour*> Near(const std::vector<Ref<OpenCloseBehaviour>>& doors, const Vector3& point, float dist,
                                      Pick pick) {
    std::vector<OpenCloseBehaviour*> out;
    for (const auto& d : doors)
        if (d && pick(d->state) && Vector3::Distance(d->Moving().position(), point) < dist) out.push_back(d.get());
    return out;
}
}  // namespace

std::vector<OpenCloseBehaviour*> DoorsManager::GetClosedDoorsNearTo(const Vector3& point, float dist) const {
    using S = OpenCloseBehaviour::openState;
    return Near(doors, point, dist, [](S s) { return s == S::CLOSED || s == S::CLOSED_BY_KEY; });
}

std::vector<OpenCloseBehaviour*> DoorsManager::GetOpenedDoorsNearTo(const Vector3& point, float dist) const {
    using S = OpenCloseBehaviour::openState;
    return Near(doors, point, dist, [](S s) { return s == S::OPENED; });
}
