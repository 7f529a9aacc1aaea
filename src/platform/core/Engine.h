#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRoster.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Facilities.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"

class Behaviour;
class GameObject;
struct RoutineEntry;

// The frame driver. One engine exists at a time (the game's, or a test's); Engine::Instance() is it.
// The runtime builds it, fills its facility slots and sets its systems in frame order.
// Frame(dt) runs: input -> timers -> Update -> routines -> fixed steps (physics, navigation) ->
// animation -> LateUpdate -> tweens -> end-of-frame routines -> deferred destroys -> scene loads (and the
// destroys they caused) -> render.
class Engine {
public:
    Engine();
    ~Engine();
    static Engine* Instance();

    void Frame(float dt);
    SceneManager& scenes() { return scenes_; }

    // Time, in seconds.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frame_; }
    float fixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float s) { fixedDelta_ = s; }
    double levelLoadTime() const { return levelLoadTime_; }

    // The facilities of this run; the runtime fills them.
    Facilities& facilities() { return facilities_; }
    const Facilities& facilities() const { return facilities_; }
    // The systems, called in this order in each phase of the frame. They are owned by the caller and
    // must outlive their place in the list (a system that is destroyed leaves it).
    void SetSystems(std::vector<EngineSystem*> systems);
    const std::vector<EngineSystem*>& systems() const { return systems_; }
    // After the runtime's systems (a test's probe of the frame's phases).
    void AddSystem(EngineSystem* s);
    void RemoveSystem(EngineSystem* s);

    // Deferred destruction: the object (with its branch) or component goes at the end of the frame,
    // or, with a delay, at the end of the first frame at least `delay` seconds of scaled time later.
    // Its routines end at once; it gets no more Update calls, but stays readable until it goes.
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c);
    // At once, with OnDisable and OnDestroy. Inside another destruction's callbacks it is deferred.
    void DestroyImmediate(GameObject* go);
    // Sends OnApplicationPause to every component.
    void SetApplicationPaused(bool paused);
    void Quit();
    bool quitRequested() const { return quit_; }

    // Used by GameObject, Component and Behaviour.
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DisableComponent(Component* c);
    void BeginRoutine(const std::shared_ptr<RoutineEntry>& e);
    void StopRoutine(RoutineEntry& e);
    void AddTimer(Behaviour* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelTimers(const Behaviour* owner, const std::string* name);
    bool HasTimer(const Behaviour* owner, const std::string* name) const;
    void DestroySceneObjects(Scene& s);
    // Routines started and not yet ended.
    int liveRoutineCount() const;
    // The components of the roster T names (ComponentRoster) that are enabled on active objects, in
    // scene order. Components of classes that name the same roster can be told apart by their type.
    template <class T>
    const std::vector<Component*>& Enabled() {
        const std::vector<Component*>& list = RosterAt(Component::RosterSlotOf<typename T::Roster>()).members();
        visited_ += static_cast<long>(list.size());
        return list;
    }
    // Objects and components freed so far (a pointer kept from an earlier frame is still good while
    // this has not moved).
    unsigned long freedCount() const { return freed_; }
    // Components that the engine calls each frame for Update (a measure of per-frame cost).
    int updatingComponentCount() const;
    // The scene's objects and components that the passes of the frame under way (or of the last one,
    // between frames) looked at: entries of the update lists and of the lists of what is drawn, lit
    // and laid out, and every object of a walk over a scene. A measure of a frame's cost that does not
    // depend on the machine.
    long visitedThisFrame() const { return visited_; }
    void CountVisits(long n) { visited_ += n; }

private:
    struct Timer {
        Behaviour* owner;
        std::string name;
        double due;
        float rate;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct PendingDestroy {
        GameObject* go;
        std::shared_ptr<LifeToken> life;
        double due;
    };
    ComponentRoster& RosterAt(int slot);
    void RunTimers();
    void RunStarts();
    void RunUpdates(unsigned which);
    void RunRoutines(int phase);
    void RunDestroys();
    // Destruction in three steps: the callbacks of every object of the branches (or of the whole
    // scene), the engine's lists, then the memory.
    std::vector<GameObject*> TearDownObjects(const std::vector<GameObject*>& roots, Scene* wholeScene);
    void DisableForDestroy(Component* c);
    void FinishDestroy(Component* c);
    void PurgeLists();
    void FreeObjects(const std::vector<GameObject*>& doomed);
    void StopRoutinesOfBranch(GameObject* go);
    // Scheduler bookkeeping after a routine's resume.
    void Park(RoutineEntry& e);
    void Retire(RoutineEntry& e);
    void Uncount(RoutineEntry& e);

    SceneManager scenes_;
    Facilities facilities_;
    std::vector<EngineSystem*> systems_;
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_, pendingStarts_;
    std::vector<std::unique_ptr<ComponentRoster>> rosters_;  // by roster slot
    std::vector<std::shared_ptr<RoutineEntry>> routines_;
    std::vector<Timer> timers_;
    double nextTimerDue_ = 0;  // no timer is due before this (scaled) time
    bool runningTimers_ = false;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> componentDestroyQueue_;
    int releasing_ = 0;  // depth of destructions under way
    int fixedWaiters_ = 0, endOfFrameWaiters_ = 0;  // routines waiting on those phases
    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0, levelLoadTime_ = 0;
    float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedDelta_ = 0.02f;
    long frame_ = 0;
    long visited_ = 0;
    unsigned long freed_ = 0;
    bool quit_ = false;
    int sceneLoadedToken_ = 0;
};
