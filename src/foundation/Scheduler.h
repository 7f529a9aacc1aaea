#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Routine.h"

// The kit's scene-wide runner of scheduled work: routines handed to it run on its object
// (SchedulerExtensions reaches it). Waits are in scaled game time.
class Scheduler : public SceneSingleton<Scheduler> {
public:
    // Runs the action on each item in turn, `interval` seconds apart, then onFinished.
    template <class T>
    static Routine ForEach(std::vector<T> items, std::function<void(const T&)> action, float interval,
                           std::function<void()> onFinished) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0 && interval > 0) co_await WaitForSeconds(interval);
            if (action) action(items[i]);
        }
        if (onFinished) onFinished();
    }

    // The same, each gap being averageInterval x the curve read at the middle of the gap's share of
    // the list (a curve at 1 throughout spaces them evenly).
    template <class T>
    static Routine ForEach(std::vector<T> items, std::function<void(const T&)> action, AnimationCurve stagger,
                           float averageInterval, std::function<void()> onFinished) {
        size_t gaps = items.size() > 1 ? items.size() - 1 : 1;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                float at = (static_cast<float>(i - 1) + 0.5f) / static_cast<float>(gaps);
                float wait = std::max(0.0f, averageInterval * stagger.Evaluate(at));
                if (wait > 0) co_await WaitForSeconds(wait);
            }
            if (action) action(items[i]);
        }
        if (onFinished) onFinished();
    }
};
