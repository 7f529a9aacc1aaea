#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/level/SceneDescription.h"

class GameObject;
class Scene;
class Transform;

// Makes the placed objects and template instances of a SceneDescription into scene objects. Every object
// is made inactive, its components added and their plain fields written; once all objects exist the
// references are resolved and written, each class's level rules are tested (ComponentRegistry), and only
// then are the objects switched on (those the data leaves
// active), so a component's Awake already sees every field. When anything fails, whatever was made is
// destroyed again before a single component has woken, and the messages say what failed, naming the object
// and the field.
class SceneBuilder {
public:
    // Finds an object by a name that lies outside what is being built (the level's placed objects and named
    // parts); null when there is none.
    using Lookup = std::function<GameObject*(std::string_view name)>;

    // Builds the level's placed objects, each under `levelRoot` or its "parent", and makes each template
    // once off-stage so that its references are checked too. Returns the messages; with none, `made`
    // holds the placed objects in the level's order.
    static std::vector<std::string> BuildPlaced(const SceneDescription& scene, Scene& into, GameObject& levelRoot,
                                                const Lookup& outside, std::vector<GameObject*>& made);
    // The same, off-stage: the objects are made, their fields and references written and the class rules
    // tested, and then everything is taken away again before a single component has woken. Returns the
    // messages BuildPlaced would give.
    static std::vector<std::string> CheckPlaced(const SceneDescription& scene, Scene& into, GameObject& levelRoot,
                                                const Lookup& outside);

    // One instance of template `name`, under `parent` (a root object of `into` when null), at the world
    // `position` and `rotation`. Null, with the messages in `errors`, when there is no such template or
    // a reference does not resolve.
    static GameObject* Instantiate(const SceneDescription& scene, std::string_view name, Scene& into,
                                   Transform* parent, const Vector3& position, const Quaternion& rotation,
                                   const Lookup& outside, std::vector<std::string>& errors);

private:
    class Assembly;
    static std::vector<std::string> Assemble(const SceneDescription& scene, Scene& into, GameObject& levelRoot,
                                             const Lookup& outside, std::vector<GameObject*>* made);
};
