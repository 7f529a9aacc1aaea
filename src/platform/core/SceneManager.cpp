/*
 * Holds the registered builders and the loaded scenes, and puts off load requests until
 * ProcessLoads. LoadScene only notes an index and LoadSceneAsync queues an operation; both end in
 * DoLoad, which clears the old scenes and runs the new builder. The persistent scene is kept
 * outside scenes_, so a load does not touch its objects. DoLoad and DestroyAll need a live Engine.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(kPersistentIndex, "DontDestroyOnLoad", 0)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    // Registering an index again replaces its earlier name and builder.
    builders_[buildIndex] = {name, std::move(builder)};
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    // The map is walked in index order, so the lowest index wins when two scenes share a name.
    for (auto& [index, b] : builders_)
        if (b.first == name) return index;
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!builders_.count(buildIndex)) {
        Log::Error("SceneManager", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // A later request before the next ProcessLoads replaces this one.
    pending_ = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) { LoadScene(BuildIndexOf(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!builders_.count(buildIndex)) {
        Log::Error("SceneManager", "no scene with build index " + std::to_string(buildIndex));
        // Marked done at once, so a routine awaiting the operation does not wait forever.
        op->done_ = true;
        return op;
    }
    op->buildIndex_ = buildIndex;
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return LoadSceneAsync(BuildIndexOf(name));
}

bool SceneManager::SetActiveScene(Scene* s) {
    if (!s || !s->isLoaded() || s == persistent_.get()) return false;
    active_ = s;
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsDestroying()) return;
    persistent_->Adopt(go->transform().root()->gameObject());
}

void SceneManager::CreateBootScene() {
    scenes_.push_back(std::make_unique<Scene>(-2, "Boot", nextHandle_++));
    active_ = scenes_.back().get();
}

void SceneManager::ProcessLoads() {
    // Background loads: one frame of loading, then held at 0.9 until activation is allowed.
    for (size_t i = 0; i < async_.size();) {
        auto op = async_[i];
        // framesLeft_ starts at 1: the first call reports 0.9 and only the next can activate the
        // scene.
        if (op->framesLeft_ > 0) {
            --op->framesLeft_;
            op->progress_ = 0.9f;
            ++i;
            continue;
        }
        if (!op->allowSceneActivation) {
            ++i;
            continue;
        }
        // Removed before loading, since the builder may queue further loads and change async_. The
        // local op keeps the operation alive, and i stays put because the next entry slides into
        // its place.
        async_.erase(async_.begin() + static_cast<long>(i));
        DoLoad(op->buildIndex_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
    if (pending_ >= 0) {
        int index = pending_;
        // Cleared first, so a LoadScene made by the builder is kept for the next call instead of
        // being wiped.
        pending_ = -1;
        DoLoad(index);
    }
}

void SceneManager::DoLoad(int buildIndex) {
    Engine& e = *Engine::Instance();
    auto& [name, builder] = builders_.at(buildIndex);
    Log::Debug("SceneManager", "load scene " + std::to_string(buildIndex) + " \"" + name + "\"");
    std::vector<std::unique_ptr<Scene>> old;
    // Moved aside so scenes_ no longer lists them, yet they stay alive until the sceneUnloaded
    // listeners have run.
    old.swap(scenes_);
    for (auto& s : old) {
        e.DestroySceneObjects(*s);
        s->loaded_ = false;
        sceneUnloaded.Invoke(s.get());
    }
    old.clear();
    scenes_.push_back(std::make_unique<Scene>(buildIndex, name, nextHandle_++));
    Scene* scene = scenes_.back().get();
    // Set before the builder runs, so code in it already sees the new scene as active.
    active_ = scene;
    builder(*scene);
    sceneLoaded.Invoke(scene, LoadSceneMode::Single);
}

void SceneManager::DestroyAll() {
    Engine& e = *Engine::Instance();
    for (auto& s : scenes_) e.DestroySceneObjects(*s);
    // Persistent objects go too, after those of the loaded scenes; the persistent Scene itself
    // stays.
    e.DestroySceneObjects(*persistent_);
    scenes_.clear();
    active_ = nullptr;
}
