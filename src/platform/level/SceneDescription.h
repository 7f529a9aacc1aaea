#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/SceneValue.h"

// The placed objects and templates of a level, as SceneFile reads them from the level file and
// SceneBuilder makes them into scene objects. Every class and field named here was found in `registry`
// and every value has its field's type; references are still paths, resolved once all objects exist.
//
// A reference is the path of an object: "." is the object carrying the component; "lamp/bulb" starts at an
// object named "lamp" and walks down its children by name. Inside a template the first name may be the
// template's own (its root) and is looked up there first; otherwise the first name is one of the level's
// placed objects or named parts (markers, triggers, ladders, door cuts).
struct SceneDescription {
    struct ComponentData {
        const ComponentRegistry::Class* type = nullptr;
        // In the order the file gives them.
        std::vector<std::pair<const ComponentRegistry::Field*, SceneValue>> fields;
    };

    // Fields of the component of `component.type` on the instance's object at `path` below its root ("."
    // for the root): the first such component gets them, or the object gets a new one.
    struct Override {
        std::string path;
        ComponentData component;
    };

    struct ObjectData {
        std::string name;
        // An instance of that template, its root replaced by this object's name and given values.
        std::string templateName;
        // Placed objects only: the object (or named part of the level) this one hangs under; empty for the
        // level's root.
        std::string parent;
        // Local values, degrees for the rotation; an instance keeps its template's where these are empty.
        std::optional<Vector3> position, rotation, scale;
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> active;
        // Components added in this order; on an instance, each one overrides its template root's first
        // component of that class, or is added to it.
        std::vector<ComponentData> components;
        std::vector<Override> overrides;
        std::vector<ObjectData> children;
    };

    struct Template {
        ObjectData root;  // root.name is the template's name
    };

    std::vector<ObjectData> objects;
    std::map<std::string, Template, std::less<>> templates;  // by name
    // The registry the classes and fields come from; null while nothing was read.
    const ComponentRegistry* registry = nullptr;

    bool empty() const { return objects.empty() && templates.empty(); }
    const Template* TemplateNamed(std::string_view name) const {
        auto it = templates.find(name);
        return it == templates.end() ? nullptr : &it->second;
    }
};
