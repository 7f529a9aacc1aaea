/*
 * Passes destruction and scene-survival requests on to the running Engine, which does the work;
 * while Engine::Instance() is null they are silently dropped. The free functions only forward to
 * the static ones.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"

void Object::Destroy(GameObject* go, float delay) {
    if (Engine* e = Engine::Instance()) e->Destroy(go, delay);
}

void Object::Destroy(Component* c) {
    if (Engine* e = Engine::Instance()) e->Destroy(c);
}

void Object::DontDestroyOnLoad(GameObject* go) {
    if (Engine* e = Engine::Instance()) e->scenes().DontDestroyOnLoad(go);
}

void Destroy(GameObject* go, float delay) { Object::Destroy(go, delay); }
void Destroy(Component* c) { Object::Destroy(c); }
void DontDestroyOnLoad(GameObject* go) { Object::DontDestroyOnLoad(go); }
