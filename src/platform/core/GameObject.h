#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Scene;

// A scene object: a name, a tag, a physics layer, an active flag, a transform and its components.
// Objects are created in a scene (Scene::CreateGameObject, GameObject::Create) and owned by it.
class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    // A new root object in the active scene.
    static GameObject* Create(const std::string& name);
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // The first component of type T on an object of any loaded scene (the persistent one last), in
    // creation order. Objects inactive in the hierarchy, or being destroyed, are skipped unless asked.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* g : LoadedObjects(includeInactive))
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* g : LoadedObjects(includeInactive))
            for (auto& c : g->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Every object of the loaded scenes, in the order FindObjectOfType searches them.
    static std::vector<GameObject*> LoadedObjects(bool includeInactive);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->wants_ = Component::PhasesOf<T>();
        if constexpr (requires { typename T::Roster; }) raw->rosterSlot_ = Component::RosterSlotOf<typename T::Roster>();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    friend class Component;
    friend class Scene;
    friend class ComponentRoster;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void OnParentChanged();
    // Runs OnEnable/OnDisable (and a first Awake) wherever the branch's activity changed.
    void RefreshActivity();
    // Appends this object and all its descendants.
    void CollectBranch(std::vector<GameObject*>& out);
    // Creation order of objects and components (an object moved to another scene is new there).
    static uint64_t NextOrder();

    Transform transform_;
    Scene* scene_;
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;  // what the components last saw
    bool releasing_ = false;       // its destruction is under way in the engine
    uint64_t order_ = NextOrder(); // its place among its scene's objects
    std::vector<std::unique_ptr<Component>> components_;
};
