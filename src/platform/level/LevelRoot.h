#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/level/LevelBlock.h"
#include "platform/level/SceneDescription.h"

class BoxCollider;
class NavMeshCut;
class NavMeshLink;
class Transform;

// On the root object of a level built by LevelBuilder; every object of the level hangs under it. Finds the
// level's named parts: markers, trigger volumes, ladders and door cuts (each an object of that name, found
// by GameObject::Find as well) and the objects its scene data placed, and makes objects from its templates
// while the game runs. Destroying the root takes the level away, with the navigation mesh built for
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
    // One of the objects the level's scene data placed (a name of its list, not of a child), or null.
    GameObject* Placed(std::string_view name) const;
    // A new object from the level's template `templateName`, with its components, fields and references,
    // at the world `position` and `rotation`, under `parent` (a root object of the level's scene when
    // null). Its references leave the instance for the level's placed objects and named parts. Null, with
    // an error logged, when the level has no such template or a reference finds nothing.
    GameObject* Instantiate(std::string_view templateName, const Vector3& position,
                            const Quaternion& rotation = Quaternion(), Transform* parent = nullptr);

    // The objects holding the level's merged static mesh, one per layer, tag and surface, each with a
    // MeshCollider.
    std::vector<GameObject*> staticObjects() const;
    // The surface the blocks merged into one of staticObjects() name; empty when they name none or the
    // object is no static object of this level.
    std::string_view SurfaceOf(const GameObject* staticObject) const;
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
    std::vector<std::string> staticSurfaces_;  // one for each of static_
    std::map<std::string, Ref<GameObject>, std::less<>> placed_;
    std::shared_ptr<const SceneDescription> scene_;  // null when the level places nothing
    std::uint64_t navGeneration_ = 0;  // the navigation mesh built with the level; 0 for none
};
