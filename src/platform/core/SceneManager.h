#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

enum class LoadSceneMode { Single, Additive };

// A background scene load. With allowSceneActivation false it stops at progress 0.9 and waits;
// setting it true lets the scene activate at the end of a frame.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    int framesLeft_ = 1;  // frames of "loading" before it is ready to activate
    float progress_ = 0;
    bool done_ = false;
};

// Scenes by build index and by name. A scene is code that builds its objects (a builder); loading one
// (single mode) destroys every object that is not persistent and runs the builder at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr int kPersistentIndex = -1;

    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, const std::string& name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }
    int BuildIndexOf(const std::string& name) const;

    // Loads at the end of the current frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* s);
    std::vector<Scene*> LoadedScenes() const;
    // The scene that holds the objects that survive loads.
    Scene* persistentScene() const { return persistent_.get(); }
    void DontDestroyOnLoad(GameObject* go);

    // Raised after a scene's builder has run, also for a background load when it activates.
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Called by the engine at the end of each frame.
    void ProcessLoads();
    bool HasPendingLoad() const { return pending_ >= 0 || !async_.empty(); }
    // The empty scene the engine starts with, before any load.
    void CreateBootScene();
    void DestroyAll();

private:
    void DoLoad(int buildIndex);

    std::map<int, std::pair<std::string, Builder>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    int pending_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    int nextHandle_ = 1;
};
