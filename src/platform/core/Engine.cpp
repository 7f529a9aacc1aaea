#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace {
Engine* gInstance = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

std::vector<GameObject*> collectBranch(GameObject* root) {
    std::vector<GameObject*> out;
    std::vector<Transform*> stack{&root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    return out;
}
}  // namespace

Engine::Engine() {
    if (gInstance) Log::Error("Engine", "a second engine replaces the first");
    gInstance = this;
    scenes_.CreateBootScene();
    sceneLoadedToken_ = scenes_.sceneLoaded.Subscribe([this](Scene*, LoadSceneMode) { levelLoadTime_ = time_; });
}

Engine::~Engine() {
    scenes_.DestroyAll();
    routines_.clear();
    timers_.clear();
    if (gInstance == this) gInstance = nullptr;
}

Engine* Engine::Instance() { return gInstance; }

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

void Engine::Frame(float dt) {
    ++frame_;
    unscaledDelta_ = dt;
    delta_ = dt * timeScale_;
    time_ += delta_;
    unscaledTime_ += dt;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin(dt);
    RunTimers();
    RunStarts();
    RunUpdates(Component::kUpdate);
    RunRoutines(static_cast<int>(RoutineWait::Kind::None));

    fixedAccumulator_ += delta_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= fixedDelta_ && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDelta_;
        ++steps;
        RunUpdates(Component::kFixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(fixedDelta_);
        RunRoutines(static_cast<int>(RoutineWait::Kind::FixedUpdate));
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    RunUpdates(Component::kLateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateFrame(delta_, dt);
    RunRoutines(static_cast<int>(RoutineWait::Kind::EndOfFrame));
    RunDestroys();
    scenes_.ProcessLoads();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
}

// ---- components ----

void Engine::ActivateComponent(Component* c) {
    if (c->IsDestroying()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        if (!c->registered_) {
            c->registered_ = true;
            updates_.push_back(c);
            lateUpdates_.push_back(c);
            fixedUpdates_.push_back(c);
        }
        auto life = c->lifeToken();
        c->Awake();
        if (!life->alive || c->IsDestroying()) return;
    }
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!c->started_ && std::find(pendingStarts_.begin(), pendingStarts_.end(), c) == pendingStarts_.end())
            pendingStarts_.push_back(c);
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
}

void Engine::DisableComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Engine::RunStarts() {
    std::vector<Component*> starts;
    starts.swap(pendingStarts_);
    for (Component* c : starts) {
        if (!c || c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates(unsigned which) {
    auto& list = which == Component::kUpdate ? updates_ : which == Component::kLateUpdate ? lateUpdates_ : fixedUpdates_;
    size_t n = list.size();
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) {
            holes = true;
            continue;
        }
        if (!(c->wants_ & which)) {
            list[i] = nullptr;
            holes = true;
            continue;
        }
        if (!c->started_ || c->IsDestroying() || !c->enabledCalled_) continue;
        if (which == Component::kUpdate) c->Update();
        else if (which == Component::kLateUpdate) c->LateUpdate();
        else c->FixedUpdate();
        // The base implementation clears its bit: a component that does not override it leaves the list.
        if (list[i] == c && !(c->wants_ & which)) {
            list[i] = nullptr;
            holes = true;
        }
    }
    if (holes) Compact(list);
}

void Engine::Compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

void Engine::TearDownComponent(Component* c, bool runCallbacks) {
    if (runCallbacks) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
        if (c->awoken_) c->OnDestroy();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->StopAllCoroutines();
        CancelTimers(b, nullptr);
    }
    std::replace(updates_.begin(), updates_.end(), c, static_cast<Component*>(nullptr));
    std::replace(lateUpdates_.begin(), lateUpdates_.end(), c, static_cast<Component*>(nullptr));
    std::replace(fixedUpdates_.begin(), fixedUpdates_.end(), c, static_cast<Component*>(nullptr));
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
}

// ---- destruction ----

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->IsDestroying()) return;
    if (delay > 0) {
        destroyQueue_.push_back({go, go->lifeToken(), time_ + delay});
        return;
    }
    for (GameObject* g : collectBranch(go)) {
        g->MarkDestroying();
        for (auto& c : g->components_) c->MarkDestroying();
    }
    destroyQueue_.push_back({go, go->lifeToken(), 0});
}

void Engine::Destroy(Component* c) {
    if (!c || c->IsDestroying()) return;
    c->MarkDestroying();
    componentDestroyQueue_.push_back({c, c->lifeToken()});
}

void Engine::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go);
}

void Engine::RunDestroys() {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& [c, life] : comps) {
        if (!life->alive) continue;
        GameObject* g = c->gameObject_;
        TearDownComponent(c, true);
        if (!life->alive) continue;
        auto it = std::find_if(g->components_.begin(), g->components_.end(), [c](auto& p) { return p.get() == c; });
        if (it != g->components_.end()) g->components_.erase(it);
    }
    std::vector<PendingDestroy> keep;
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : queue) {
        if (!d.life->alive) continue;
        if (d.due > time_) {
            keep.push_back(d);
            continue;
        }
        DestroyNow(d.go);
    }
    for (auto& d : keep) destroyQueue_.push_back(d);
}

void Engine::DestroyNow(GameObject* go) {
    auto branch = collectBranch(go);
    for (GameObject* g : branch) {
        g->MarkDestroying();
        for (auto& c : g->components_) c->MarkDestroying();
    }
    for (GameObject* g : branch)
        for (size_t i = 0; i < g->components_.size(); ++i) TearDownComponent(g->components_[i].get(), true);
    // Detach before deleting so no transform points at a freed object.
    if (go->transform().parent()) {
        std::erase(go->transform().parent()->children_, &go->transform());
        go->transform().parent_ = nullptr;
    }
    Scene* scene = go->scene_;
    for (GameObject* g : branch) g->MarkDead();
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto it = scene->objects_.begin(); it != scene->objects_.end();) {
        if (std::find(branch.begin(), branch.end(), it->get()) != branch.end()) {
            doomed.push_back(std::move(*it));
            it = scene->objects_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& g : doomed) {
        for (auto& c : g->components_) c->MarkDead();
        g->transform_.children_.clear();
        g->transform_.parent_ = nullptr;
    }
    doomed.clear();
}

void Engine::DestroySceneObjects(Scene& s) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(s);
    while (!s.objects_.empty()) {
        GameObject* root = s.objects_.back()->transform().root()->gameObject();
        if (root->scene_ != &s) root = s.objects_.back().get();
        DestroyNow(root);
    }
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
    quit_ = true;
    for (Scene* s : scenes_.LoadedScenes())
        for (GameObject* g : s->AllObjects())
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (g->components_[i]->awoken_) g->components_[i]->OnApplicationQuit();
}

// ---- routines ----

void Engine::BeginRoutine(const std::shared_ptr<RoutineEntry>& e) {
    e->running = true;
    bool done = Routine::Begin(e->handle, &e->stopped);
    e->running = false;
    if (done || e->stopped) {
        Routine::DestroyChain(e->handle);
        e->handle = {};
        e->finished = true;
        return;
    }
    routines_.push_back(e);
}

void Engine::StopRoutine(RoutineEntry& e) {
    if (e.stopped || e.finished) return;
    e.stopped = true;
    if (!e.running && e.handle) {
        Routine::DestroyChain(e.handle);
        e.handle = {};
    }
}

void Engine::RunRoutines(int phaseInt) {
    auto phase = static_cast<RoutineWait::Kind>(phaseInt);
    size_t n = routines_.size();
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        auto e = routines_[i];  // keep alive across the resume
        if (e->stopped || e->finished || !e->handle) {
            holes = true;
            continue;
        }
        e->running = true;
        bool done = Routine::Step(e->handle, phase, &e->stopped);
        e->running = false;
        if (done || e->stopped) {
            if (e->handle) Routine::DestroyChain(e->handle);
            e->handle = {};
            e->finished = true;
            holes = true;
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
    timers_.push_back({owner, name, time_ + std::max(0.0f, delay), rate, std::move(fn)});
}

void Engine::CancelTimers(const Behaviour* owner, const std::string* name) {
    for (auto& t : timers_)
        if (t.owner == owner && (!name || t.name == *name)) t.cancelled = true;
}

bool Engine::HasTimer(const Behaviour* owner, const std::string* name) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == owner && (!name || t.name == *name)) return true;
    return false;
}

void Engine::RunTimers() {
    std::vector<size_t> due;
    for (size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i].cancelled && timers_[i].due <= time_ + 1e-9) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return timers_[a].due < timers_[b].due; });
    // Handlers may arm new timers (which grows the list), so run copies.
    std::vector<std::pair<size_t, std::function<void()>>> run;
    for (size_t i : due) {
        Timer& t = timers_[i];
        run.push_back({i, t.fn});
        if (t.rate < 0) t.cancelled = true;
        else t.due += std::max(t.rate, 1e-4f);
    }
    for (auto& [i, fn] : run) {
        if (fn) fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}
