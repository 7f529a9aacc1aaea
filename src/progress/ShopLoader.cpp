#include "progress/ShopLoader.h"

#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "meta/DecorationInGameBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopManager.h"
#include "screens/GameUIController.h"

namespace {
constexpr int kExtraDayItems[] = {205, 206};
constexpr int kPotsBox = 207, kFireGun = 204, kBunker = 100, kFirstMaskPiece = 101, kLastMaskPiece = 106;
}  // namespace

void ShopLoader::Awake() { instance = this; }

void ShopLoader::Start() { LoadOnStart(); }

void ShopLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopLoader::LoadOnStart() {
    superGunOwned = ShopManager::IsItemBought(superGunID);
    superDollOwned = ShopManager::IsItemBought(superDollID);
    superBootsOwned = ShopManager::IsItemBought(superBootsID);
    // Each extra day owned makes the run one day longer; bought mid-level, it counts from the next level.
    if (GameUIController::instance)
        for (int id : kExtraDayItems)
            if (ShopManager::IsItemBought(id)) ++GameUIController::instance->totalDaysAvailable;
    if (ollasBox) ollasBox->SetActive(ShopManager::IsItemBought(kPotsBox));
    if (firegunObject) firegunObject->SetActive(ShopManager::IsItemBought(kFireGun));
    InitializeDecorationItems();
}

void ShopLoader::InitializeDecorationItems() {
    for (DecorationInGameBehaviour* decoration : GameObject::FindObjectsOfType<DecorationInGameBehaviour>(true))
        decoration->CheckUnlocked();
}

void ShopLoader::OnBought(ShopItemBehaviour* view, bool free) {
    if (!view) return;
    int id = view->itemID;
    Log::Debug("ShopLoader", "bought " + std::to_string(id) + (free ? " (granted)" : ""));
    // The bunker and a mask piece act in the level at once: the shop gets out of the way.
    bool acts = id == kBunker || (id >= kFirstMaskPiece && id <= kLastMaskPiece);
    if (acts && ShopManager::instance) ShopManager::instance->CloseShop();
    // The bunker bought (or granted by its own countdown) stands open at once.
    if (id == kBunker)
        if (MuseumBehaviour* museum = MuseumBehaviour::instance) museum->CheckTimer();
    // A piece paid for completes its chapter with its cut-scene; a free grant is a chapter already completed.
    if (!free && id >= kFirstMaskPiece && id <= kLastMaskPiece)
        if (TvBehaviour* tv = TvBehaviour::instance) tv->OnPayForMaskPiece(id);
    if (id == kPotsBox && ollasBox) ollasBox->SetActive(true);
    if (id == kFireGun && firegunObject) firegunObject->SetActive(true);
    InitializeDecorationItems();
}
