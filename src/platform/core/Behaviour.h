#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// A component that runs routines and timers. Routines end when the object is deactivated or
// Destroy is asked for it or its component (not when the component is only disabled); timers go on
// while it is disabled or inactive and are dropped when the component is destroyed.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the routine up to its first wait now, then once per frame phase.
    RoutineHandle StartCoroutine(Routine routine);
    // A named routine, which StopCoroutine(name) can stop.
    RoutineHandle StartCoroutine(const std::string& name, Routine routine);
    void StopCoroutine(const std::string& name);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    bool IsRoutineRunning(const std::string& name) const;

    // Timers armed by method name, on scaled time. Invoke adds a pending call (a second Invoke of the
    // same name leaves two pending); Rearm cancels the pending ones of that name first.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void Rearm(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

private:
    friend class Engine;
    std::vector<std::shared_ptr<RoutineEntry>> routines_;
};
