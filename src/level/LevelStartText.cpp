/*
 * Looks up a LevelStartText among the objects; none found, or an empty term, gives the fallback.
 */
#include "level/LevelStartText.h"

#include "platform/core/GameObject.h"

std::string LevelStartText::TermOr(const std::string& fallback) {
    const LevelStartText* own = GameObject::FindObjectOfType<LevelStartText>();
    return own && !own->term.empty() ? own->term : fallback;
}
