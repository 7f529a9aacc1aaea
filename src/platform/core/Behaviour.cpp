/*
 * Lets a component start, stop and query its own routines and timers, while the engine keeps the
 * clock and does the running. A started routine gets one entry, shared between this behaviour's
 * list and the engine, with a weak link in the returned handle. Timers live in the engine alone,
 * found by owner and name.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// Timers hold a bare pointer to their owner, so they must go before the object does. The engine
// may already be gone by then, hence the test.
Behaviour::~Behaviour() {
    StopAllCoroutines();
    if (Engine* e = Engine::Instance()) e->CancelTimers(this, nullptr);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

RoutineHandle Behaviour::StartCoroutine(const std::string& name, Routine routine) {
    if (!routine) return {};
    // As in the engines the game was designed for, an inactive object cannot start routines.
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroying()) {
        Log::Debug("Behaviour", "routine \"" + name + "\" not started: " +
                                    (gameObject() ? "\"" + gameObject()->name + "\" is inactive or being destroyed"
                                                  : std::string("no object")));
        return {};
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->name = name;
    entry->owner = this;
    entry->handle = routine.Release();
    // Ended entries stay listed until the next start sweeps them here; until then their flags make
    // the other methods pass over them.
    std::erase_if(routines_, [](auto& r) { return r->stopped || r->finished; });
    // Listed before it runs, so that a routine which calls StopAllCoroutines ahead of its first
    // wait also stops itself.
    routines_.push_back(entry);
    Engine::Instance()->BeginRoutine(entry);
    return RoutineHandle(entry);
}

void Behaviour::StopCoroutine(const std::string& name) {
    for (auto& r : routines_)
        if (r->name == name) Engine::Instance()->StopRoutine(*r);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    // A handle to another behaviour's routine is ignored.
    if (auto e = handle.entry().lock())
        if (e->owner == this) Engine::Instance()->StopRoutine(*e);
}

void Behaviour::StopAllCoroutines() {
    Engine* e = Engine::Instance();
    for (auto& r : routines_) {
        if (e) e->StopRoutine(*r);
        else r->stopped = true;
    }
}

bool Behaviour::IsRoutineRunning(const std::string& name) const {
    for (auto& r : routines_)
        if (r->name == name && !r->stopped && !r->finished) return true;
    return false;
}

// The rate of -1 marks a single call: RunTimers treats a negative rate as one-shot.
void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine::Instance()->AddTimer(this, name, delay, -1.0f, std::move(fn));
}

void Behaviour::Rearm(const std::string& name, float delay, std::function<void()> fn) {
    CancelInvoke(name);
    Invoke(name, delay, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    Engine::Instance()->AddTimer(this, name, delay, rate, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Instance()->CancelTimers(this, &name); }
void Behaviour::CancelInvoke() { Engine::Instance()->CancelTimers(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return Engine::Instance()->HasTimer(this, &name); }
bool Behaviour::IsInvoking() const { return Engine::Instance()->HasTimer(this, nullptr); }
