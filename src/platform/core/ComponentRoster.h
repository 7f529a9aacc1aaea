#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

class Component;

// The components of one kind that are enabled on active objects, kept by the engine as they are
// enabled, disabled and destroyed, so that a pass over them (what the renderer draws, the lights,
// the interface's canvases) costs what it holds, not what the scene holds. Read in scene order: by
// scene (the persistent one last), then objects in creation order (an object moved to another scene
// counts as new there), then the object's components in order, as a walk over the scenes meets them.
// A component class joins one by naming it: `using Roster = MeshRenderer;` (its subclasses join the
// same one).
class ComponentRoster {
public:
    // In scene order; put back in order only when something joined or moved since the last read.
    const std::vector<Component*>& members();

    // By the engine, when the component's OnEnable is about to run and when its OnDisable is.
    void Join(Component* c);
    void Leave(Component* c);

    // Objects moved to another scene take their place at its end: every roster sorts again.
    static void OrderChanged() { ++orderEpoch_; }

private:
    using Order = std::tuple<int, uint64_t, uint64_t>;  // scene, object, component
    static Order OrderOf(const Component& c);
    void ClearHoles();

    std::vector<Component*> members_;
    int holes_ = 0;          // slots of members that left, cleared on the next read
    bool sorted_ = true;
    uint64_t epoch_ = 0;     // orderEpoch_ when last sorted
    static inline uint64_t orderEpoch_ = 0;
};
