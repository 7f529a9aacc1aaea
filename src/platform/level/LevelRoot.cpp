/*
 * Looks up the parts of a built level by name and passes requests for template instances on to
 * SceneBuilder. The typed finders go through Find, which checks the kind too, and then take the
 * component from the object; Part and Placed go by name alone. The tables are only read here. When
 * the component is destroyed it clears the navigation mesh that came with the level, if that one
 * is still current.
 */
#include "platform/level/LevelRoot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/level/SceneBuilder.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

// A name holds one part, so asking for a trigger by a marker's name gives null even though Part
// finds the object.
GameObject* LevelRoot::Find(std::string_view name, LevelBlockKind kind) const {
    auto it = parts_.find(name);
    if (it == parts_.end() || it->second.kind != kind) return nullptr;
    return it->second.object.get();
}

Transform* LevelRoot::Marker(std::string_view name) const {
    GameObject* go = Find(name, LevelBlockKind::Marker);
    return go ? &go->transform() : nullptr;
}

BoxCollider* LevelRoot::Trigger(std::string_view name) const {
    GameObject* go = Find(name, LevelBlockKind::Trigger);
    return go ? go->GetComponent<BoxCollider>() : nullptr;
}

NavMeshCut* LevelRoot::DoorCut(std::string_view name) const {
    GameObject* go = Find(name, LevelBlockKind::Door);
    return go ? go->GetComponent<NavMeshCut>() : nullptr;
}

NavMeshLink* LevelRoot::Ladder(std::string_view name) const {
    GameObject* go = Find(name, LevelBlockKind::Ladder);
    return go ? go->GetComponent<NavMeshLink>() : nullptr;
}

GameObject* LevelRoot::Part(std::string_view name) const {
    auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : it->second.object.get();
}

GameObject* LevelRoot::Placed(std::string_view name) const {
    auto it = placed_.find(name);
    return it == placed_.end() ? nullptr : it->second.get();
}

GameObject* LevelRoot::Instantiate(std::string_view templateName, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) {
    std::vector<std::string> errors;
    GameObject* go = nullptr;
    if (!scene_) {
        errors.push_back("no template \"" + std::string(templateName) + "\"");
    } else {
        // Where a placed object and a named part share a name, the placed object wins, as in
        // SceneBuilder's own lookup.
        auto outside = [this](std::string_view name) {
            GameObject* found = Placed(name);
            return found ? found : Part(name);
        };
        go = SceneBuilder::Instantiate(*scene_, templateName, *gameObject()->scene(), parent, position, rotation,
                                       outside, errors);
    }
    for (const std::string& e : errors) Log::Error("LevelRoot", "level \"" + levelName_ + "\": " + e);
    return go;
}

std::vector<GameObject*> LevelRoot::staticObjects() const {
    std::vector<GameObject*> out;
    // Empty references are left out, so an index into the result need not match static_ or
    // staticSurfaces_.
    for (const Ref<GameObject>& r : static_)
        if (r) out.push_back(r.get());
    return out;
}

std::string_view LevelRoot::SurfaceOf(const GameObject* staticObject) const {
    // The null test keeps a null argument from matching an emptied reference and returning its
    // surface.
    for (size_t i = 0; i < static_.size(); ++i)
        if (staticObject && static_[i].get() == staticObject) return staticSurfaces_[i];
    return {};
}

bool LevelRoot::hasNavMesh() const {
    NavigationSystem* nav = NavigationSystem::Current();
    return navGeneration_ != 0 && nav && nav->meshGeneration() == navGeneration_;
}

void LevelRoot::OnDestroy() {
    // A mesh built since has another generation and is left alone. hasNavMesh has also made sure
    // that Current() is not null.
    if (hasNavMesh()) NavigationSystem::Current()->ClearMesh();
}
