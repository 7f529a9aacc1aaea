/*
 * Keeps the list of items lying in the cage and turns them into crafted products. OnTriggerStay
 * adds an item, or uses it up if it is a recipe sheet; OnTriggerExit and RemoveItem take items
 * off, and these changes go to the lift to be weighed. On the way up the lift calls the
 * IsMaterialFor methods, which share Craft: it checks the recipe, refills the product and has
 * Consume put the ingredients away. Sheets set the flags without which Craft refuses.
 */
#include "level/ElevatorCageTrigger.h"

#include <algorithm>
#include <string>

#include "chapters/TvBehaviour.h"
#include "level/ElevatorBehaviour.h"
#include "level/ExplosiveDollTakeable.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "player/BabyController.h"
#include "player/GumgunTakeable.h"
#include "player/PlayersManager.h"
#include "player/TakeableBootsOfHaste.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
TakeableObject* ItemOf(const Collider* c) { return c ? c->gameObject()->GetComponent<TakeableObject>() : nullptr; }

void Weigh(const std::vector<Ref<Collider>>& items) {
    if (ElevatorBehaviour* lift = ElevatorBehaviour::instance) lift->UpdateWeight(items);
}
}  // namespace

void ElevatorCageTrigger::Awake() { instance = this; }

void ElevatorCageTrigger::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ElevatorCageTrigger::OnTriggerStay(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Takeable")) return;
    TakeableObject* item = ItemOf(other);
    // ReadSheet stands last because it acts: it uses up a sheet and returns true, so a sheet never
    // joins the list, while an ignored item never reaches it.
    if (!item || item->id == kIgnored || ReadSheet(*item)) return;
    // Stay events repeat while an item lies inside; without this test the same item would be
    // listed and weighed again each time.
    if (std::find(currentItems.begin(), currentItems.end(), other) != currentItems.end()) return;
    currentItems.emplace_back(other);
    // As a child of the trigger, the item moves along with the cage.
    other->transform().SetParent(&transform());
    ShowCount();
    Weigh(currentItems);
}

void ElevatorCageTrigger::OnTriggerExit(Collider* other) {
    // An item already taken off by RemoveItem or Consume is not found, so its late exit event
    // changes nothing.
    auto it = std::find(currentItems.begin(), currentItems.end(), other);
    if (!other || it == currentItems.end() || !other->gameObject()->CompareTag("Takeable")) return;
    currentItems.erase(it);
    other->transform().SetParent(nullptr);
    ShowCount();
    Weigh(currentItems);
}

// Unlike OnTriggerExit, this leaves the item's parent alone and shows no count.
void ElevatorCageTrigger::RemoveItem(Collider* item) {
    auto it = std::find(currentItems.begin(), currentItems.end(), item);
    if (!item || it == currentItems.end()) return;
    currentItems.erase(it);
    Weigh(currentItems);
}

bool ElevatorCageTrigger::ReadSheet(TakeableObject& item) {
    // The id picks a reward method and a recipe flag, so the steps after the switch serve all
    // sheets. The two gun sheets share one flag.
    void (TvBehaviour::*reward)() = nullptr;
    bool* known = nullptr;
    switch (item.id) {
        case kGunSheet:
        case kGunDoorSheet: reward = &TvBehaviour::UsedGumGunChapterItem, known = &gunRecipeSet; break;
        case kDollSheet: reward = &TvBehaviour::UsedExplosiveDollChapterItem, known = &dollRecipeSet; break;
        case kBootsSheet: reward = &TvBehaviour::UsedBootsOfHasteItem, known = &bootsRecipeSet; break;
        default: return false;
    }
    // Without a TvBehaviour only the reward is skipped; the recipe still becomes known.
    if (TvBehaviour* tv = TvBehaviour::instance) (tv->*reward)();
    *known = true;
    item.gameObject()->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DFollowTransform("set_recipe", transform());
    return true;
}

void ElevatorCageTrigger::ShowCount() const {
    MessagesManager::ShowMessage("elevator_items_amount", std::to_string(currentItems.size()), kMessageSeconds);
}

std::vector<int> ElevatorCageTrigger::ItemIds() const {
    std::vector<int> ids;
    for (const Ref<Collider>& c : currentItems)
        if (TakeableObject* item = ItemOf(c.get())) ids.push_back(item->id);
    return ids;
}

bool ElevatorCageTrigger::Has(int id) const {
    return std::any_of(currentItems.begin(), currentItems.end(), [id](const Ref<Collider>& c) {
        TakeableObject* item = ItemOf(c.get());
        return item && item->id == id;
    });
}

// Puts away all items of the first two ids but a single one of the third, and returns that one's
// object, or null if there was none.
GameObject* ElevatorCageTrigger::Consume(int allA, int allB, int once) {
    GameObject* taken = nullptr;
    // Going from the end, an erase leaves the indices still to visit unchanged. With two `allA`
    // and two `once` items listed, three go and the earlier `once` stays.
    for (size_t i = currentItems.size(); i-- > 0;) {
        TakeableObject* item = ItemOf(currentItems[i].get());
        if (!item) continue;
        const bool goes = item->id == allA || item->id == allB || (item->id == once && !taken);
        if (!goes) continue;
        if (item->id == once) taken = item->gameObject();
        // Off the list first: put away, the item leaves the trigger at once.
        currentItems.erase(currentItems.begin() + static_cast<std::ptrdiff_t>(i));
        item->transform().SetParent(nullptr);
        item->gameObject()->SetActive(false);
    }
    return taken;
}

// ---------------------------------------------------------------------------------------------------------
// Recipes
// ---------------------------------------------------------------------------------------------------------

// A recipe holds when it is known, its product stands in the level and the cage has `once` with either `a`
// and `b` or the part that replaces them both; then the product is refilled and the ingredients consumed.
template <class T>
bool ElevatorCageTrigger::Craft(bool known, int a, int b, int part, int once, T* product, void (ElevatorCageTrigger::*consume)()) {
    // With `once` and `a` in the cage but no `b`, the recipe holds only if `part` lies there too.
    if (!known || !product || !Has(once) || !((Has(a) && Has(b)) || Has(part))) return false;
    product->ChargeAmmnunitionByChilds();
    (this->*consume)();
    return true;
}

// This is more than a query: when it returns true the ingredients are already gone, and the caller
// has to place the product. The gun and boots versions work the same way.
bool ElevatorCageTrigger::IsMaterialForDoll() {
    ElevatorBehaviour* lift = ElevatorBehaviour::instance;
    return lift && Craft(dollRecipeSet, kDollBody, kDollBattery, kDoll, kDollFuse, lift->explosiveBomb.get(),
                         &ElevatorCageTrigger::RemoveDollItems);
}

bool ElevatorCageTrigger::IsMaterialForGun() {
    ElevatorBehaviour* lift = ElevatorBehaviour::instance;
    return lift && Craft(gunRecipeSet, kGumBox, kGunBarrel, kGumGun, kGunHandle, lift->craftedgun.get(),
                         &ElevatorCageTrigger::RemoveGunItems);
}

bool ElevatorCageTrigger::IsMaterialForBoots() {
    ElevatorBehaviour* lift = ElevatorBehaviour::instance;
    return lift && Craft(bootsRecipeSet, kBootSole, kBootLaces, kBoots, kBootSpring, lift->craftedBoots.get(),
                         &ElevatorCageTrigger::RemoveBootsItems);
}

void ElevatorCageTrigger::RemoveDollItems() {
    // The fuse comes back already switched off and without a parent; it is handed on only if a
    // doll is registered with the players.
    GameObject* fuse = Consume(kDollBody, kDollBattery, kDollFuse);
    // The fuse goes on with the doll's body as the stick it carries.
    if (PlayersManager* players = PlayersManager::instance; fuse && players && players->doll)
        players->doll->dynamite = fuse;
}

// All boxes and barrels go, but only one handle.
void ElevatorCageTrigger::RemoveGunItems() { Consume(kGumBox, kGunBarrel, kGunHandle); }

// The boots' table consumes every sole and spring and one lace.
void ElevatorCageTrigger::RemoveBootsItems() { Consume(kBootSole, kBootSpring, kBootLaces); }
