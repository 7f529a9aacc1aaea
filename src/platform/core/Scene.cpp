/*
 * Owns its game objects and hands out raw pointers to them, which stay valid when the list grows
 * because each object is allocated separately. Adopt moves a branch between scenes and keeps each
 * moved object's scene_ in step with the list that owns it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/ComponentRoster.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

Scene::Scene(int buildIndex, std::string name, int handle)
    : buildIndex_(buildIndex), name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(const std::string& name) {
    objects_.push_back(std::make_unique<GameObject>(name, this));
    return objects_.back().get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->transform().parent()) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& g : objects_) out.push_back(g.get());
    // A walk over the scene: its cost grows with every object, drawn or not.
    if (Engine* e = Engine::Instance()) e->CountVisits(static_cast<long>(objects_.size()));
    return out;
}

void Scene::Adopt(GameObject* branchRoot) {
    if (!branchRoot) return;
    std::vector<GameObject*> branch;
    branchRoot->CollectBranch(branch);
    for (GameObject* g : branch) {
        Scene* from = g->scene_;
        // Objects already here keep their place and their order number.
        if (from == this) continue;
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [g](auto& p) { return p.get() == g; });
        if (it == from->objects_.end()) continue;
        // Ownership moves to the new list first, so the erase below drops an empty slot instead of
        // destroying the object.
        objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        g->scene_ = this;
        g->order_ = GameObject::NextOrder();
        ComponentRoster::OrderChanged();
    }
}
