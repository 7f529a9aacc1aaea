#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/Scheduler.h"
#include "foundation/SingleRoutine.h"
#include "platform/animation/AnimationCurve.h"

// Scheduled work run by the scene's Scheduler (found or made on first use).
struct SchedulerExtensions {
    // Stops what the handle holds, then starts the routine on the scheduler and holds that instead.
    static void ReplaceOrStartScheduledAction(SingleRoutine& handle, Routine routine);

    // The action on each item in turn, spaced by the interval (or by the curve around the average
    // interval), then onFinished; returns the running routine.
    template <class T>
    static RoutineHandle DelayedForEach(std::vector<T> list, std::type_identity_t<std::function<void(const T&)>> action,
                                        float interval, std::function<void()> onFinished = nullptr) {
        return Scheduler::instance()->StartCoroutine(
            Scheduler::ForEach<T>(std::move(list), std::move(action), interval, std::move(onFinished)));
    }
    template <class T>
    static RoutineHandle DelayedForEach(std::vector<T> list, std::type_identity_t<std::function<void(const T&)>> action,
                                        AnimationCurve stagger, float averageInterval,
                                        std::function<void()> onFinished = nullptr) {
        return Scheduler::instance()->StartCoroutine(Scheduler::ForEach<T>(
            std::move(list), std::move(action), std::move(stagger), averageInterval, std::move(onFinished)));
    }
};
