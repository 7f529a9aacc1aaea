/*
 * Brings the player's room in line with the completed chapters: the last chapter puts the mask out
 * to be taken, and chapters 2, 4 and 5 clear away their parts. LoadItems reads the completed flags
 * from TvBehaviour, so they must be up to date before the call; without TvBehaviour it changes
 * nothing.
 */
#include "chapters/PlayerDrawerBehaviour.h"

#include "chapters/TvBehaviour.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/TakeableObject.h"

namespace {
void HideAll(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->SetActive(false);
}
}  // namespace

void PlayerDrawerBehaviour::Initialize() {
    instance = this;
    OpenCloseBehaviour::Initialize();
}

void PlayerDrawerBehaviour::LoadItems() {
    TvBehaviour* tv = TvBehaviour::instance;
    if (!tv) return;
    // Chapter numbers start at 1 and the list at 0, so 5 reads index 4; a chapter beyond the end
    // of the list counts as not completed.
    auto completed = [tv](int id) { return id <= static_cast<int>(tv->chapters.size()) && tv->chapters[id - 1].completed; };
    if (tv->lastChapter.completed && maskTakeable && maskPosition) {
        Transform& mask = maskTakeable->transform();
        // The local pose is cleared after the new parent is set, so the mask takes the position
        // and rotation of maskPosition itself.
        mask.SetParent(&maskPosition->transform(), false);
        mask.localPosition = Vector3::zero();
        mask.localRotation = Quaternion::identity();
        maskTakeable->interactuable = true;
        if (auto* c = maskTakeable->gameObject()->GetComponent<MeshCollider>()) c->SetEnabled(true);
        if (auto* r = maskTakeable->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(true);
        maskTakeable->gameObject()->SetActive(true);
    }
    // The crafted tools themselves are the lift's; their parts leave the room once the chapter is done.
    if (completed(5)) HideAll(bootsItemsToDisable);
    if (completed(4)) HideAll(gunItemsToDisable);
    if (completed(2)) HideAll(dollItemsToDisable);
}
