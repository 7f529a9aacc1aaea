#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

class TakeableObject;

// The crafting lift's cage: a trigger that keeps the items lying in it, reads the recipe sheets laid in it
// and owns the three recipes the lift crafts when it comes up.
class ElevatorCageTrigger : public Behaviour {
public:
    static inline InstanceSlot<ElevatorCageTrigger> instance;

    // Ids of the items the cage knows.
    static constexpr int kGunSheet = 101, kGunDoorSheet = 201, kDollSheet = 102, kBootsSheet = 103;
    static constexpr int kIgnored = 3331;
    static constexpr int kDollBody = 500, kDollFuse = 501, kDollBattery = 502, kDoll = 1000;
    static constexpr int kGumBox = 777, kGunBarrel = 666, kGunHandle = 444, kGumGun = 333;
    static constexpr int kBootSole = 4000, kBootLaces = 4001, kBootSpring = 4002, kBoots = 4011;
    static constexpr float kMessageSeconds = 5.0f;

    std::vector<Ref<Collider>> currentItems;
    // The recipes known, from a chapter's reward or a sheet laid in the cage; they only ever turn on.
    bool dollRecipeSet = false, gunRecipeSet = false, bootsRecipeSet = false;

    void EnableDollRecipe() { dollRecipeSet = true; }
    void EnableGunRecipe() { gunRecipeSet = true; }
    void EnableBootsRecipe() { bootsRecipeSet = true; }

    // The player took the item out of the cage by hand: it leaves the list and the load is weighed again,
    // with no count message. Nothing when it is not in the cage.
    void RemoveItem(Collider* item);

    // The recipe tests the lift runs when it comes up: each one that holds (and whose recipe is known)
    // consumes its ingredients, refills its product and hands it over in the cage.
    bool IsMaterialForDoll();
    bool IsMaterialForGun();
    bool IsMaterialForBoots();
    void RemoveDollItems();
    void RemoveGunItems();
    void RemoveBootsItems();

    // The ids of the items in the cage, in the order they came in (dead entries left out).
    std::vector<int> ItemIds() const;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool Has(int id) const;
    template <class T>
    bool Craft(bool known, int a, int b, int part, int once, T* product, void (ElevatorCageTrigger::*consume)());
    // Walks the list from its last entry: every item of `allA` and `allB` goes, and the first of `once`.
    // Returns the object of the `once` item that went (or null).
    GameObject* Consume(int allA, int allB, int once);
    // A sheet laid in the cage: its recipe is known and the sheet is put away. False when `id` is no sheet.
    bool ReadSheet(TakeableObject& item);
    void ShowCount() const;
};
