/*
 * Drives the game frame by frame: Frame moves the clocks on, then runs timers, Starts, updates,
 * routines, fixed steps, late updates and destructions in a set order, calling the registered
 * systems in between. Components enter the lists through ActivateComponent. The lists hold bare
 * pointers, so destruction goes in three steps: callbacks run, list slots are nulled, and only
 * then is memory freed. Callbacks may add, stop or destroy things in mid-pass, so the passes over
 * these lists fix their length at the start and sweep the gaps at the end.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace {
Engine* gInstance = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
// Destructions whose callbacks destroy more objects are followed this many rounds within one frame.
constexpr int kMaxDestroyRounds = 16;
// Slack for comparing times, so that a due time missed by a rounding error does not wait another
// frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine::Engine() {
    if (gInstance) Log::Error("Engine", "a second engine replaces the first");
    // Set before the boot scene is created, so that code reached from there already finds this
    // engine.
    gInstance = this;
    scenes_.CreateBootScene();
    sceneLoadedToken_ = scenes_.sceneLoaded.Subscribe([this](Scene*, LoadSceneMode) { levelLoadTime_ = time_; });
}

Engine::~Engine() {
    // Scenes go first, while Instance() still answers and the routine and timer lists still exist:
    // behaviours being destroyed call back into both.
    scenes_.DestroyAll();
    routines_.clear();
    timers_.clear();
    // A newer engine may have taken the place; its pointer is left alone.
    if (gInstance == this) gInstance = nullptr;
}

Engine* Engine::Instance() { return gInstance; }

void Engine::SetSystems(std::vector<EngineSystem*> systems) { systems_ = std::move(systems); }

void Engine::AddSystem(EngineSystem* s) {
    // A system already listed is not added again, or its hooks would run twice a frame.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

void Engine::Frame(float dt) {
    using K = RoutineWait::Kind;
    ++frame_;
    visited_ = 0;
    unscaledDelta_ = dt;
    // Only delta_ and time_ follow timeScale_. At scale 0 timers and waits in seconds stand still,
    // while unscaledTime_ goes on.
    delta_ = dt * timeScale_;
    time_ += delta_;
    unscaledTime_ += dt;

    // Walked by index, here and below, so that the loop survives a system being added by a hook.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin(dt);
    RunTimers();
    RunStarts();
    RunUpdates(Component::kUpdate);
    RunRoutines(static_cast<int>(K::None));

    fixedAccumulator_ += delta_;
    int steps = 0;
    // Whole steps are paid out of the accumulated time and the rest is carried over: with a step
    // of 0.02, a frame of 0.05 runs two steps and leaves 0.01. The small addition lets a sum that
    // rounding left just under a step still count.
    while (fixedAccumulator_ + 1e-7 >= fixedDelta_ && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDelta_;
        ++steps;
        RunUpdates(Component::kFixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(fixedDelta_);
        RunRoutines(static_cast<int>(K::FixedUpdate));
    }
    // After a very long frame the backlog is dropped, so that slow frames do not pile up ever more
    // steps. With a step of 0.02, a frame of 1 second simulates 0.16 and loses the rest.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAnimate(delta_);
    RunUpdates(Component::kLateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateFrame(delta_, dt);
    RunRoutines(static_cast<int>(K::EndOfFrame));
    RunDestroys();
    scenes_.ProcessLoads();
    // Objects that a scene's builder or an unloaded object's OnDestroy destroyed go in this frame too.
    if (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) RunDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
}

// ---- components ----

void Engine::ActivateComponent(Component* c) {
    if (c->IsDestroying()) return;
    // Awake runs once in a component's life, even if its object is inactive later. The flag is set
    // before the call, so an activation from within Awake does not run it again.
    if (!c->awoken_) {
        c->awoken_ = true;
        if (!c->registered_) {
            c->registered_ = true;
            if (c->wants_ & Component::kUpdate) updates_.push_back(c);
            if (c->wants_ & Component::kLateUpdate) lateUpdates_.push_back(c);
            if (c->wants_ & Component::kFixedUpdate) fixedUpdates_.push_back(c);
        }
        // Awake may destroy its own component. The token is taken beforehand and asked first
        // afterwards, because c itself may be freed by then.
        auto life = c->lifeToken();
        c->Awake();
        if (!life->alive || c->IsDestroying()) return;
    }
    // enabledCalled_ pairs the callbacks: OnEnable is not repeated until DisableComponent has
    // cleared it. The roster is joined before OnEnable, so the component is already listed when
    // that runs.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        if (c->rosterSlot_ >= 0) RosterAt(c->rosterSlot_).Join(c);
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c);
        }
        c->OnEnable();
    }
}

void Engine::DeactivateComponent(Component* c) {
    DisableComponent(c);
    // Routines belong to the object's activity, not to the component's enabled flag.
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
}

void Engine::DisableComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        if (c->rosterSlot_ >= 0) RosterAt(c->rosterSlot_).Leave(c);
        c->OnDisable();
    }
}

void Engine::RunStarts() {
    // Starts queued while these run (a component added in a Start) wait for the next frame.
    size_t n = pendingStarts_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;  // destroyed meanwhile
        pendingStarts_[i] = nullptr;
        c->startQueued_ = false;
        // One that is disabled by now loses its place. As startQueued_ is cleared and started_ is
        // not set, the next activation queues it again.
        if (c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Only the first n slots go; Starts queued during the loop move to the front for the next
    // frame.
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<long>(n));
}

void Engine::RunUpdates(unsigned which) {
    auto& list = which == Component::kUpdate ? updates_ : which == Component::kLateUpdate ? lateUpdates_ : fixedUpdates_;
    // Components added while the list runs are first called in the next frame.
    size_t n = list.size();
    visited_ += static_cast<long>(n);
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) {
            holes = true;
            continue;
        }
        // No update comes before Start has run, nor between OnDisable and the next OnEnable. Such
        // components keep their place in the list.
        if (!c->started_ || !c->enabledCalled_ || c->IsDestroying()) continue;
        if (which == Component::kUpdate) c->Update();
        else if (which == Component::kLateUpdate) c->LateUpdate();
        else c->FixedUpdate();
        // The base version clears its bit: a component that does not override it leaves the list.
        if (list[i] == c && !(c->wants_ & which)) {
            // The call may have freed c through DestroyImmediate, which nulls its slot. The slot
            // is therefore compared before wants_ is read from c.
            list[i] = nullptr;
            holes = true;
        }
    }
    if (holes) std::erase(list, nullptr);
}

ComponentRoster& Engine::RosterAt(int slot) {
    if (static_cast<size_t>(slot) >= rosters_.size()) rosters_.resize(static_cast<size_t>(slot) + 1);
    auto& roster = rosters_[static_cast<size_t>(slot)];
    // Rosters are made on first use and held by pointer, so a returned reference stays good when
    // the table grows.
    if (!roster) roster = std::make_unique<ComponentRoster>();
    return *roster;
}

int Engine::updatingComponentCount() const {
    int n = 0;
    for (Component* c : updates_) n += c && (c->wants_ & Component::kUpdate);
    return n;
}

// ---- destruction ----

void Engine::StopRoutinesOfBranch(GameObject* go) {
    std::vector<GameObject*> branch;
    go->CollectBranch(branch);
    for (GameObject* g : branch)
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) b->StopAllCoroutines();
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->IsDestroying()) return;
    // A delayed destruction marks nothing: the object lives on as usual until its time. Asked at
    // time 10 with a delay of 2, it goes in the first frame whose time_ reaches 12. An immediate
    // Destroy may still overtake it, and the older entry is then dropped by RunDestroys.
    if (delay > 0) {
        destroyQueue_.push_back({go, go->lifeToken(), time_ + delay});
        return;
    }
    std::vector<GameObject*> branch;
    go->CollectBranch(branch);
    for (GameObject* g : branch) {
        g->MarkDestroying();
        for (auto& c : g->components_) c->MarkDestroying();
    }
    StopRoutinesOfBranch(go);
    // Marked now but freed in RunDestroys, so pointers to the branch hold for the rest of the
    // frame. A due time of 0 makes it ready at once.
    destroyQueue_.push_back({go, go->lifeToken(), 0});
}

void Engine::Destroy(Component* c) {
    if (!c || c->IsDestroying()) return;
    c->MarkDestroying();
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
    componentDestroyQueue_.push_back({c, c->lifeToken()});
}

void Engine::DestroyImmediate(GameObject* go) {
    if (!go || go->releasing_) return;
    if (releasing_ > 0) {
        // Freeing now would pull objects from under the destruction that is running.
        Destroy(go);
        return;
    }
    // The order matters: PurgeLists reads the components it removes, so they must still exist, and
    // FreeObjects must not leave a list pointing at them.
    auto doomed = TearDownObjects({go}, nullptr);
    PurgeLists();
    FreeObjects(doomed);
}

void Engine::DisableForDestroy(Component* c) {
    c->MarkDestroying();
    DisableComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
}

void Engine::FinishDestroy(Component* c) {
    if (c->tornDown_) return;
    // Set before OnDestroy, so that the component is torn down once even if it is reached again.
    // One that never awoke gets no OnDestroy.
    c->tornDown_ = true;
    if (c->awoken_) c->OnDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->StopAllCoroutines();
        CancelTimers(b, nullptr);
    }
}

// Runs the callbacks of whole branches, or of a scene, and returns the objects to free without
// freeing them. While releasing_ is above zero DestroyImmediate only queues, so the bare pointers
// gathered here stay valid through the callbacks.
std::vector<GameObject*> Engine::TearDownObjects(const std::vector<GameObject*>& roots, Scene* wholeScene) {
    ++releasing_;
    std::vector<GameObject*> doomed;
    // The callbacks may add objects or components to the doomed set: go round until nothing is new.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        std::vector<GameObject*> found;
        if (wholeScene)
            for (auto& g : wholeScene->objects_) found.push_back(g.get());
        for (GameObject* r : roots) r->CollectBranch(found);
        size_t firstNew = doomed.size();
        for (GameObject* g : found) {
            if (g->releasing_) continue;
            g->releasing_ = true;
            g->MarkDestroying();
            doomed.push_back(g);
        }
        // Every component is disabled before any is destroyed, so OnDestroy sees its siblings gone quiet.
        std::vector<Component*> pending;
        // All doomed objects are looked through again, not just the new ones, because a callback
        // may have added a component to an object from an earlier round.
        for (GameObject* g : doomed)
            for (auto& c : g->components_)
                if (!c->tornDown_) pending.push_back(c.get());
        if (pending.empty() && doomed.size() == firstNew) break;
        for (Component* c : pending) DisableForDestroy(c);
        for (Component* c : pending) FinishDestroy(c);
    }
    --releasing_;
    return doomed;
}

void Engine::PurgeLists() {
    auto gone = [](Component*& c) {
        if (c && (c->tornDown_ || c->gameObject_->releasing_)) c = nullptr;
    };
    // Nulls rather than erasures: a list may be running (a DestroyImmediate from an Update).
    for (auto* list : {&updates_, &lateUpdates_, &fixedUpdates_, &pendingStarts_})
        for (Component*& c : *list) gone(c);
}

void Engine::FreeObjects(const std::vector<GameObject*>& doomed) {
    if (doomed.empty()) return;
    std::vector<Scene*> scenes;
    for (GameObject* g : doomed) {
        Transform* parent = g->transform_.parent_;
        // Only the top of a doomed branch has a surviving parent, which must forget it. Links
        // inside the branch are cut further down.
        if (parent && !parent->gameObject_->releasing_) {
            std::erase(parent->children_, &g->transform_);
            g->transform_.parent_ = nullptr;
            Object::NoteStructureChange();
        }
        if (std::find(scenes.begin(), scenes.end(), g->scene_) == scenes.end()) scenes.push_back(g->scene_);
    }
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(doomed.size());
    for (Scene* s : scenes) {
        auto& objects = s->objects_;
        // A partition, not a remove_if, because the tail must still hold its owners to be moved
        // out. The survivors keep their order.
        auto keep = std::stable_partition(objects.begin(), objects.end(), [](auto& g) { return !g->releasing_; });
        for (auto it = keep; it != objects.end(); ++it) owned.push_back(std::move(*it));
        objects.erase(keep, objects.end());
    }
    freed_ += owned.size();
    // Everything is marked dead and unlinked before the first object is freed, so that life tokens
    // already tell the truth while destructors run.
    for (auto& g : owned) {
        g->MarkDead();
        for (auto& c : g->components_) c->MarkDead();
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
    }
    owned.clear();
}

void Engine::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        // Both queues are emptied before any callback runs. What the callbacks queue is met in the
        // next round, and what remains after the last round waits for the next call.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        std::vector<GameObject*> roots;
        std::vector<PendingDestroy> later;
        for (auto& d : destroyQueue_) {
            if (!d.life->alive || d.go->releasing_) continue;
            if (d.due > time_ + kTimeEpsilon) later.push_back(d);
            else roots.push_back(d.go);
        }
        destroyQueue_ = std::move(later);
        if (comps.empty() && roots.empty()) return;

        // Raised here as well, so that a DestroyImmediate from these callbacks is queued instead
        // of freeing objects in mid-loop.
        ++releasing_;
        for (auto& [c, life] : comps) {
            if (!life->alive || c->tornDown_) continue;
            DisableForDestroy(c);
            FinishDestroy(c);
        }
        --releasing_;
        auto doomed = TearDownObjects(roots, nullptr);
        PurgeLists();
        for (auto& [c, life] : comps) {
            if (!life->alive || c->gameObject_->releasing_) continue;  // goes with its object
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c = c](auto& p) { return p.get() == c; });
            if (it == list.end()) continue;
            c->MarkDead();
            ++freed_;
            list.erase(it);
            Object::NoteStructureChange();
        }
        FreeObjects(doomed);
    }
}

void Engine::DestroySceneObjects(Scene& s) {
    // Systems hear of it first, while the scene's objects are still whole.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(s);
    auto doomed = TearDownObjects({}, &s);
    PurgeLists();
    FreeObjects(doomed);
}

// ---- pause and quit ----

void Engine::SetApplicationPaused(bool paused) {
    for (Scene* s : scenes_.LoadedScenes())
        for (GameObject* g : s->AllObjects())
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (g->components_[i]->awoken_) g->components_[i]->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the callbacks, so that a Quit from one of them returns at once.
    quit_ = true;
    for (Scene* s : scenes_.LoadedScenes())
        for (GameObject* g : s->AllObjects())
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (g->components_[i]->awoken_) g->components_[i]->OnApplicationQuit();
}

// ---- routines ----

void Engine::Uncount(RoutineEntry& e) {
    // The counters let RunRoutines skip a phase nobody waits for. counted makes a second call
    // harmless, and waitKind must still be the kind that was counted, so this comes before it
    // changes.
    if (!e.counted) return;
    e.counted = false;
    if (e.waitKind == RoutineWait::Kind::FixedUpdate) --fixedWaiters_;
    else if (e.waitKind == RoutineWait::Kind::EndOfFrame) --endOfFrameWaiters_;
}

void Engine::Park(RoutineEntry& e) {
    Uncount(e);
    // The wait that counts is that of the innermost routine when one waits for another. Its kind
    // and times are copied to the entry, where RunRoutines can test them without following the
    // chain.
    const RoutineWait& w = Routine::LeafWait(e.handle);
    e.waitKind = w.kind;
    e.wakeAt = w.until;
    e.waitFrame = w.frame;
    e.counted = true;
    if (w.kind == RoutineWait::Kind::FixedUpdate) ++fixedWaiters_;
    else if (w.kind == RoutineWait::Kind::EndOfFrame) ++endOfFrameWaiters_;
}

void Engine::Retire(RoutineEntry& e) {
    Uncount(e);
    // The handle is emptied before the chain is destroyed, so that a StopRoutine reached from a
    // destructor there finds nothing to destroy twice.
    if (e.handle) Routine::DestroyChain(std::exchange(e.handle, {}));
    e.finished = true;
}

void Engine::BeginRoutine(const std::shared_ptr<RoutineEntry>& e) {
    // running tells StopRoutine to leave the frame alone while its code is executing; destroying
    // it then would pull it from under itself.
    e->running = true;
    bool done = Routine::Begin(e->handle, &e->stopped);
    e->running = false;
    if (done || e->stopped) {
        Retire(*e);
        return;
    }
    Park(*e);
    routines_.push_back(e);
}

void Engine::StopRoutine(RoutineEntry& e) {
    if (e.stopped || e.finished) return;
    e.stopped = true;
    Uncount(e);
    // A routine that stops itself is released when its resume returns.
    if (!e.running && e.handle) Routine::DestroyChain(std::exchange(e.handle, {}));
}

void Engine::RunRoutines(int phaseInt) {
    using K = RoutineWait::Kind;
    const auto phase = static_cast<K>(phaseInt);
    // These early returns are right only while each parked entry is counted exactly once.
    if (phase == K::FixedUpdate && fixedWaiters_ == 0) return;
    if (phase == K::EndOfFrame && endOfFrameWaiters_ == 0) return;
    // Routines started while this runs have already run to their first wait: they are not looked at.
    const size_t n = routines_.size();
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        // The vector may grow during the resume; the entry itself stays where it is.
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || e->finished) {
            holes = true;
            continue;
        }
        // A cheap look at the leaf wait, so that sleeping routines cost one comparison.
        bool may = false;
        // The frame test keeps a wait from ending in the frame that began it: one made in frame
        // 100 is looked at from frame 101 on. Seconds also needs the scaled clock to reach wakeAt,
        // Realtime the unscaled one, so that it ends even at time scale 0.
        switch (e->waitKind) {
            case K::NextFrame:
            case K::Until:
            case K::While: may = phase == K::None && frame_ > e->waitFrame; break;
            case K::Seconds: may = phase == K::None && frame_ > e->waitFrame && time_ >= e->wakeAt - kTimeEpsilon; break;
            case K::Realtime:
                may = phase == K::None && frame_ > e->waitFrame && unscaledTime_ >= e->wakeAt - kTimeEpsilon;
                break;
            case K::FixedUpdate: may = phase == K::FixedUpdate; break;
            case K::EndOfFrame: may = phase == K::EndOfFrame; break;
            case K::None:
            case K::Child: may = true; break;
        }
        if (!may) continue;
        e->running = true;
        bool done = Routine::Step(e->handle, phase, &e->stopped);
        e->running = false;
        if (done || e->stopped) {
            Retire(*e);
            holes = true;
        } else {
            Park(*e);
        }
    }
    if (holes) std::erase_if(routines_, [](auto& e) { return e->finished || e->stopped; });
}

int Engine::liveRoutineCount() const {
    int n = 0;
    for (auto& e : routines_) n += !e->finished && !e->stopped;
    return n;
}

// ---- timers ----

void Engine::AddTimer(Behaviour* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    // A behaviour on its way out arms nothing (an OnDestroy that calls Invoke).
    if (!owner || owner->IsDestroying()) return;
    double due = time_ + std::max(0.0f, delay);
    // nextTimerDue_ is never later than the earliest pending timer. A cancellation may leave it
    // too early, which costs one scan before RunTimers sets it anew.
    if (timers_.empty() || due < nextTimerDue_) nextTimerDue_ = due;
    timers_.push_back({owner, name, due, rate, std::move(fn)});
}

void Engine::CancelTimers(const Behaviour* owner, const std::string* name) {
    auto match = [&](const Timer& t) { return t.owner == owner && (!name || t.name == *name); };
    // While timers run, their indices must hold: mark now, erase when the run ends.
    if (runningTimers_) {
        for (auto& t : timers_)
            if (match(t)) t.cancelled = true;
    } else {
        std::erase_if(timers_, match);
    }
}

bool Engine::HasTimer(const Behaviour* owner, const std::string* name) const {
    // A one-shot is marked cancelled before its call, so it does not count as pending inside its
    // own handler.
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == owner && (!name || t.name == *name)) return true;
    return false;
}

void Engine::RunTimers() {
    if (timers_.empty() || nextTimerDue_ > time_ + kTimeEpsilon) return;
    std::vector<size_t> due;
    for (size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i].cancelled && timers_[i].due <= time_ + kTimeEpsilon) due.push_back(i);
    // Handlers run in order of due time, and those due together in the order they were armed.
    // Timers armed by a handler are not in this list and wait for a later run.
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return timers_[a].due < timers_[b].due; });
    runningTimers_ = true;
    for (size_t i : due) {
        // A handler may arm timers (the vector grows) or cancel one that is due after it.
        Timer& t = timers_[i];
        if (t.cancelled) continue;
        std::function<void()> fn;
        // t must not be used after the call, since a handler that arms a timer may move the
        // vector. The function is therefore moved or copied out first.
        if (t.rate < 0) {
            t.cancelled = true;  // no longer pending while it runs
            fn = std::move(t.fn);
        } else {
            // Counted from the old due time, not from now, so the rhythm does not drift. With a
            // rate of 0.5, a timer due at 1.0 and run at 2.2 fires once, is next due at 1.5 and
            // catches up by one call a frame. The floor keeps a rate of 0 moving on.
            t.due += std::max(t.rate, 1e-4f);
            fn = t.fn;
        }
        if (fn) fn();
    }
    runningTimers_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    nextTimerDue_ = 0;
    for (size_t i = 0; i < timers_.size(); ++i)
        if (i == 0 || timers_[i].due < nextTimerDue_) nextTimerDue_ = timers_[i].due;
}
