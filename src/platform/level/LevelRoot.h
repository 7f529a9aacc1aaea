#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/level/LevelBlock.h"

class BoxCollider;
class NavMeshCut;
class NavMeshLink;
class Transform;

// On the root object of a level built by LevelBuilder; every object of the level hangs under it. Finds the
// level's named parts: markers, trigger volumes, ladders and door cuts (each an object of that name, found
// by GameObject::Find as well). Destroying the root takes the level away, with the navigation mesh built for
// it while that mesh is still the current one.
class LevelRoot : public Component {
public:
    const std::string& levelName() const { return levelName_; }

    // The marker's transform, or null.
    Transform* Marker(std::string_view name) const;
    // The trigger volume's collider, or null.
    BoxCollider* Trigger(std::string_view name) const;
    // The cut across a door's gap, named by the door's "cut", or null.
    NavMeshCut* DoorCut(std::string_view name) const;
    // The ladder's link; its far end is the object's child "top". Null when there is none.
    NavMeshLink* Ladder(std::string_view name) const;
    // The object of any named part, or null.
    GameObject* Part(std::string_view name) const;

    // The objects holding the level's merged static mesh, one per layer and tag, each with a MeshCollider.
    std::vector<GameObject*> staticObjects() const;
    // The navigation mesh built with the level is the current one.
    bool hasNavMesh() const;

    void OnDestroy() override;

private:
    friend class LevelBuilder;
    struct NamedPart {
        LevelBlockKind kind;
        Ref<GameObject> object;
    };
    GameObject* Find(std::string_view name, LevelBlockKind kind) const;

    std::string levelName_;
    std::map<std::string, NamedPart, std::less<>> parts_;
    std::vector<Ref<GameObject>> static_;
    std::uint64_t navGeneration_ = 0;  // the navigation mesh built with the level; 0 for none
};
