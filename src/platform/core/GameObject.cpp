/*
 * Finds objects across the loaded scenes and keeps components in step with whether their object is
 * active in the hierarchy. SetActive and a change of parent both end in RefreshActivity, which
 * compares each object of the branch with the state its components last saw and calls the engine
 * only where it differs. AttachComponent follows the same stored state for a component that
 * arrives later. All of this goes through Engine::Instance(), so an engine must exist.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), transform_(this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Instance()->scenes().GetActiveScene()->CreateGameObject(name);
}

std::vector<GameObject*> GameObject::LoadedObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Instance()->scenes().LoadedScenes())
        for (GameObject* g : s->AllObjects())
            if (!g->IsDestroying() && (includeInactive || g->activeInHierarchy())) out.push_back(g);
    return out;
}

// The whole list of active objects is built before the first name is compared, so the cost grows
// with the loaded scenes even when an early object matches.
GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* g : LoadedObjects(false))
        if (g->name == name) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* g : LoadedObjects(false))
        if (g->tag == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : LoadedObjects(false))
        if (g->tag == tag) out.push_back(g);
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

void GameObject::CollectBranch(std::vector<GameObject*>& out) {
    // Depth first, each object before its children, children in order.
    out.push_back(this);
    for (Transform* c : transform_.children()) c->gameObject()->CollectBranch(out);
}

void GameObject::RefreshActivity() {
    Engine& e = *Engine::Instance();
    // The branch is collected first, since the callbacks may change the hierarchy.
    std::vector<GameObject*> branch;
    CollectBranch(branch);
    std::vector<std::shared_ptr<LifeToken>> lives;
    lives.reserve(branch.size());
    for (GameObject* g : branch) lives.push_back(g->lifeToken());
    // Activity is worked out per object inside the loop, since an earlier callback may have
    // changed it. Switching on a child of an inactive parent changes nothing here: it was inactive
    // in the hierarchy and still is.
    for (size_t k = 0; k < branch.size(); ++k) {
        GameObject* g = branch[k];
        if (!lives[k]->alive) continue;  // destroyed at once by an earlier callback
        bool now = g->activeInHierarchy();
        if (now == g->hierarchyActive_) continue;
        // Stored before the callbacks run, so a nested refresh sees this change as already
        // handled.
        g->hierarchyActive_ = now;
        // By index with the size read each time, because a callback may add components and
        // reallocate the vector. The token is tested first in each round after a callback, as the
        // object itself may be gone.
        for (size_t i = 0; i < g->components_.size() && lives[k]->alive; ++i) {
            Component* c = g->components_[i].get();
            if (now) e.ActivateComponent(c);
            else e.DeactivateComponent(c);
        }
    }
}

uint64_t GameObject::NextOrder() {
    static uint64_t next = 0;
    return ++next;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->order_ = NextOrder();
    // A component added to an object already on its way out shares its fate from the start.
    if (IsDestroying()) raw->MarkDestroying();
    components_.push_back(std::move(c));
    NoteStructureChange();
    if (hierarchyActive_) Engine::Instance()->ActivateComponent(raw);
}
