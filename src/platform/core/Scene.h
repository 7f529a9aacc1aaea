#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: its build index, its name and the objects it owns.
class Scene {
public:
    Scene(int buildIndex, std::string name, int handle);
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    // A new root object of this scene; its components start as they are added.
    GameObject* CreateGameObject(const std::string& name);
    std::vector<GameObject*> GetRootGameObjects() const;
    std::vector<GameObject*> AllObjects() const;
    int objectCount() const { return static_cast<int>(objects_.size()); }
    // Moves an object and all its descendants into this scene, whichever scene holds them now.
    // DontDestroyOnLoad and SetParent across scenes use it, so a branch always lies in one scene.
    void Adopt(GameObject* branchRoot);

private:
    friend class SceneManager;
    friend class Engine;
    int buildIndex_;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};
