#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeName.h"

// Base of a scene component type T that is found or made on first use: reading instance() returns
// the live one, else the first active T of the loaded scenes, else a T on a new object named after
// the type. Only the utility kit's scheduler uses it; the game's managers keep their own instance.
template <class T>
class SceneSingleton : public Behaviour {
public:
    static T* instance() {
        if (T* live = _instance.get()) return live;
        T* found = FindInScenes();
        if (!found) found = GameObject::Create(TypeName::Of<T>())->template AddComponent<T>();
        _instance = found;
        return found;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static bool IsDestroyed() { return !HasInstance(); }

    // Clean-up when the instance ends (destroyed, or the application quits): stops its routines.
    virtual void onDestruction() { StopAllCoroutines(); }

    void OnDestroy() override { End(); }
    void OnApplicationQuit() override { End(); }

protected:
    static inline Ref<T> _instance;

private:
    static T* FindInScenes() {
        for (Scene* s : Engine::Instance()->scenes().LoadedScenes())
            for (GameObject* g : s->AllObjects()) {
                if (g->IsDestroying() || !g->activeInHierarchy()) continue;
                if (T* c = g->template GetComponent<T>(); c && !c->IsDestroying()) return c;
            }
        return nullptr;
    }
    // The next read finds or makes a new instance.
    void End() {
        onDestruction();
        if (static_cast<SceneSingleton*>(_instance.get()) == this) _instance.reset();
    }
};
