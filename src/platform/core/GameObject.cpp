#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), transform_(this), scene_(scene) {}


GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Instance()->scenes().GetActiveScene()->CreateGameObject(name);
}

GameObject* GameObject::Find(const std::string& name) {
    for (Scene* s : Engine::Instance()->scenes().LoadedScenes())
        for (GameObject* g : s->AllObjects())
            if (g->name == name && g->activeInHierarchy() && !g->IsDestroying()) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Instance()->scenes().LoadedScenes())
        for (GameObject* g : s->AllObjects())
            if (g->tag == tag && g->activeInHierarchy() && !g->IsDestroying()) out.push_back(g);
    return out;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_) return;
    activeSelf_ = on;
    RefreshActivity();
}

void GameObject::OnParentChanged() { RefreshActivity(); }

void GameObject::RefreshActivity() {
    Engine& e = *Engine::Instance();
    // The branch is collected first, since the callbacks may change the hierarchy.
    std::vector<GameObject*> branch;
    std::vector<Transform*> stack{&transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        branch.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    for (GameObject* g : branch) {
        bool now = g->activeInHierarchy();
        if (now == g->hierarchyActive_) continue;
        g->hierarchyActive_ = now;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (now) e.ActivateComponent(c);
            else e.DeactivateComponent(c);
        }
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (hierarchyActive_) Engine::Instance()->ActivateComponent(raw);
}
