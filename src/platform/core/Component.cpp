/*
 * Answers a component's questions from its object and passes changes of its enabled flag on to the
 * engine when they take effect at once.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // On an inactive object only the flag changes; ActivateComponent reads it later.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroying()) return;
    if (on) Engine::Instance()->ActivateComponent(this);
    else Engine::Instance()->DisableComponent(this);
}

int Component::NextRosterSlot() {
    static int next = 0;
    return next++;
}
