/*
 * Keeps a drawer shut until the wheels spell the code held by TombsManager. Start hides the
 * special stone and shuts the drawer; each reported wheel change compares the whole code afresh,
 * and a match sets the drawer to CLOSED and turns off the wheels' colliders.
 */
#include "chapters/CodeDrawerBehaviour.h"

#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/TombsManager.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using S = OpenCloseBehaviour::openState;

void CodeDrawerBehaviour::Start() {
    if (special_stone) special_stone->SetActive(false);
    if (drawer) drawer->state = S::CLOSED_FOREVER;
}

std::string CodeDrawerBehaviour::currentCode() const {
    std::string code;
    // One character per wheel, which needs ids from 0 to 9: wheels at 2, 0 and 5 give "205".
    for (const Ref<GreekLetterCodeBehaviour>& wheel : greekLetters)
        if (wheel) code += static_cast<char>('0' + wheel->currentID);
    return code;
}

void CodeDrawerBehaviour::CheckCurrentCode() {
    TombsManager* manager = TombsManager::instance;
    // An empty code counts as not yet set and matches nothing, not even an empty list of wheels.
    const bool right = manager && !manager->puzzle_code.empty() && currentCode() == manager->puzzle_code;
    if (!right) {
        if (drawer) drawer->state = S::CLOSED_FOREVER;
        return;
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
    if (drawer) drawer->state = S::CLOSED;
    DisablePadlock();
}

void CodeDrawerBehaviour::DisablePadlock() {
    for (const Ref<GreekLetterCodeBehaviour>& wheel : greekLetters)
        if (wheel)
            if (auto* c = wheel->gameObject()->GetComponent<Collider>()) c->SetEnabled(false);
}
