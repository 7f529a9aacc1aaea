/*
 * Runs chains of coroutines: a wait function records what to wait for, co_await stores it in the
 * promise, and Step tests it against the current phase and resumes. A routine awaiting another
 * keeps it as its child, so Step descends to the innermost one, which holds the real wait. Begin
 * must come first, and the stop flag handed in must outlive the run that uses it.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace {
RoutineWait makeWait(RoutineWait::Kind k) {
    RoutineWait w;
    w.kind = k;
    // Stamped so that ready() can demand a later frame than the one the wait began in.
    w.frame = Engine::Instance() ? Engine::Instance()->frameCount() : 0;
    return w;
}
}  // namespace

WaitInstruction NextFrame() { return {makeWait(RoutineWait::Kind::NextFrame)}; }
WaitInstruction WaitForEndOfFrame() { return {makeWait(RoutineWait::Kind::EndOfFrame)}; }
WaitInstruction WaitForFixedUpdate() { return {makeWait(RoutineWait::Kind::FixedUpdate)}; }

WaitInstruction WaitForSeconds(float seconds) {
    auto w = makeWait(RoutineWait::Kind::Seconds);
    w.until = (Engine::Instance() ? Engine::Instance()->time() : 0.0) + seconds;
    return {w};
}

WaitInstruction WaitForSecondsRealtime(float seconds) {
    auto w = makeWait(RoutineWait::Kind::Realtime);
    w.until = (Engine::Instance() ? Engine::Instance()->unscaledTime() : 0.0) + seconds;
    return {w};
}

WaitInstruction WaitUntil(std::function<bool()> condition) {
    auto w = makeWait(RoutineWait::Kind::Until);
    w.condition = std::move(condition);
    return {w};
}

WaitInstruction WaitWhile(std::function<bool()> condition) {
    auto w = makeWait(RoutineWait::Kind::While);
    w.condition = std::move(condition);
    return {w};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitInstruction wi) {
    return WaitAwaiter{this, std::move(wi.wait)};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
    // Release hands the coroutine frame to the awaiter; otherwise the Routine's destructor would
    // destroy it.
    return ChildAwaiter{this, r.Release()};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& started) {
    return await_transform(WaitUntil([started] { return !started.IsRunning(); }));
}

bool Routine::promise_type::ChildAwaiter::await_ready() {
    // An empty Routine counts as already finished.
    if (!c) return true;
    // The awaiting routine was stopped in the run that reached this point: the child never starts.
    if (p->stopFlag && *p->stopFlag) {
        DestroyChain(std::exchange(c, {}));
        p->wait = RoutineWait{};
        return false;
    }
    // The awaited routine runs at once, up to its first wait, as if started here.
    if (Routine::Begin(c, p->stopFlag)) {
        // It ended without waiting, so its frame is freed and the awaiting routine runs on without
        // suspending.
        DestroyChain(c);
        return true;
    }
    p->child = c;
    p->wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}};
    return false;
}

namespace {
// Kind::None as the phase means the regular per-frame pass. The frame test keeps a wait from
// ending in the frame it began, so even WaitForSeconds(0) lasts until the next one; the 1e-9
// absorbs rounding in the time sums.
bool ready(const RoutineWait& w, RoutineWait::Kind phase, Engine& e) {
    using K = RoutineWait::Kind;
    switch (w.kind) {
        case K::None: return true;
        case K::NextFrame: return phase == K::None && e.frameCount() > w.frame;
        case K::EndOfFrame: return phase == K::EndOfFrame;
        case K::FixedUpdate: return phase == K::FixedUpdate;
        case K::Seconds: return phase == K::None && e.frameCount() > w.frame && e.time() >= w.until - 1e-9;
        case K::Realtime:
            return phase == K::None && e.frameCount() > w.frame && e.unscaledTime() >= w.until - 1e-9;
        case K::Until: return phase == K::None && e.frameCount() > w.frame && w.condition();
        case K::While: return phase == K::None && e.frameCount() > w.frame && !w.condition();
        case K::Child: return false;
    }
    return false;
}
}  // namespace

bool Routine::Begin(Handle h, bool* stopped) {
    h.promise().stopFlag = stopped;
    h.resume();
    return h.done();
}

bool Routine::Step(Handle h, RoutineWait::Kind phase, bool* stopped) {
    Engine& e = *Engine::Instance();
    auto& p = h.promise();
    if (p.wait.kind == RoutineWait::Kind::Child) {
        // The child must finish before its parent moves; its frame is then freed and unlinked,
        // since the parent may await a new child when resumed.
        if (!Step(p.child, phase, stopped)) return false;
        DestroyChain(std::exchange(p.child, {}));
        // The child may have stopped the whole chain during its last run, in which case the parent
        // must not resume.
        if (stopped && *stopped) return false;
    } else if (!ready(p.wait, phase, e)) {
        return false;
    }
    // Cleared before the resume, because the next co_await writes the new wait during it.
    p.wait = RoutineWait{};
    p.stopFlag = stopped;
    h.resume();
    return h.done();
}

const RoutineWait& Routine::LeafWait(Handle h) {
    while (h.promise().wait.kind == RoutineWait::Kind::Child && h.promise().child) h = h.promise().child;
    return h.promise().wait;
}

void Routine::DestroyChain(Handle h) {
    if (!h) return;
    // Children go first, since destroying a promise does not destroy the child handle it holds.
    if (h.promise().child) DestroyChain(std::exchange(h.promise().child, {}));
    h.destroy();
}

bool RoutineHandle::IsRunning() const {
    // An entry that no longer exists counts as not running.
    auto e = entry_.lock();
    return e && !e->stopped && !e->finished;
}

// The entry owns the whole chain, so dropping it also frees routines still suspended in a wait.
RoutineEntry::~RoutineEntry() {
    if (handle) Routine::DestroyChain(handle);
}
