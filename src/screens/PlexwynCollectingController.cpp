/*
 * Sends bursts of coin pictures from a stored origin to the coin counter that is on screen. Both
 * collect calls start the Burst coroutine, which looks up the counter anew for each coin, gets a
 * coin from CoinFor and gives it its targets before starting it. CoinFor copies itemTemplate, so
 * that field has to be set, as MakeTemplate does, before the first burst; without a template no
 * new coin is made.
 */
#include "screens/PlexwynCollectingController.h"

#include "platform/audio/SoundManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "screens/MenuIcons.h"
#include "screens/ScreenPalette.h"

void PlexwynCollectingController::Awake() {
    _instance = this;
    DontDestroyOnLoad(gameObject());
}

void PlexwynCollectingController::OnDestroy() {
    // The slot is cleared only by the object it points to, so destroying an older instance leaves
    // a newer one registered.
    if (_instance == this) _instance = nullptr;
}

void PlexwynCollectingController::MakeTemplate() {
    MenuIcons::Register();
    GameObject* coin = GameObject::Create("Coin");
    // Inactive from the start, because the template is there to be copied and does not fly itself.
    coin->SetActive(false);
    coin->transform().SetParent(&transform(), false);
    auto* rt = coin->AddComponent<RectTransform>();
    rt->sizeDelta = {46, 46};
    auto* image = coin->AddComponent<Image>();
    image->sprite = MenuIcons::kCoin;
    image->color = ScreenPalette::kGold;
    image->raycastTarget = false;
    auto* anim = coin->AddComponent<PlexwynCollectingAnimation>();
    anim->_image = image;
    itemTemplate = anim;
}

GameObject* PlexwynCollectingController::CurrentCoinCounter() {
    ShopManager* shop = ShopManager::instance;
    Transform* found = shop ? shop->GetCurrentEnabledCurrencyWidget() : nullptr;
    return found ? found->gameObject() : nullptr;
}

void PlexwynCollectingController::CollectItemAtPosition(int quantity, GameObject* place, bool dark) {
    // Kept in the object and not passed to the coroutine: CollectItem reuses it later, and Burst
    // reads it again for each coin.
    popPosition = place;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("coin_spread", 1.0f);
    StartCoroutine(Burst(quantity, dark));
}

void PlexwynCollectingController::CollectItem(int quantity) { StartCoroutine(Burst(quantity, false)); }

void PlexwynCollectingController::PlayCollectingSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(_audioSource, 1.0f);
}

// A copy of the template, or the i-th coin made before when it is still there and resting.
PlexwynCollectingAnimation* PlexwynCollectingController::CoinFor(size_t i) {
    if (i < _itemList.size() && _itemList[i] && !_itemList[i]->_animationRunning) return _itemList[i].get();
    if (!itemTemplate) return nullptr;
    const PlexwynCollectingAnimation& from = *itemTemplate;
    GameObject* coin = GameObject::Create(from.gameObject()->name);
    coin->SetActive(false);
    auto* rt = coin->AddComponent<RectTransform>();
    if (auto* shape = from.gameObject()->GetComponent<RectTransform>()) rt->sizeDelta = shape->sizeDelta;
    auto* image = coin->AddComponent<Image>();
    if (from._image) {
        image->sprite = from._image->sprite;
        image->color = from._image->color;
    }
    image->raycastTarget = false;
    auto* anim = coin->AddComponent<PlexwynCollectingAnimation>();
    // The tuning is copied field by field, so a tuning field added to the coin has to be added
    // here too, or the copies keep its default.
    anim->darkColor = from.darkColor;
    anim->_animationSpeed = from._animationSpeed;
    anim->minZ = from.minZ;
    anim->maxZ = from.maxZ;
    anim->moveUpFactor = from.moveUpFactor;
    anim->_moveHorizontalFactor = from._moveHorizontalFactor;
    anim->_scaleDiminutionFactor = from._scaleDiminutionFactor;
    anim->_expansionDuration = from._expansionDuration;
    anim->stopTime = from.stopTime;
    anim->moveDuration = from.moveDuration;
    anim->movementCurve = from.movementCurve;
    anim->_image = image;
    _itemList.push_back(anim);
    Object::Destroy(coin, kCoinLife);
    return anim;
}

Routine PlexwynCollectingController::Burst(int quantity, bool dark) {
    for (int i = 0; i < quantity; ++i) {
        // No counter on screen: nothing to fly to, so the coin is left out.
        GameObject* destination = CurrentCoinCounter();
        if (destination && popPosition) {
            if (PlexwynCollectingAnimation* coin = CoinFor(static_cast<size_t>(i))) {
                coin->Initialize(destination, popPosition.get(), Vector3::zero(), Vector3::one(), _playSoundMode,
                                 _expansionMode, this, dark);
                coin->StartAnimation();
            }
        }
        // The wait follows every turn, even one that sent no coin. At 0.2 s, a burst of five
        // starts its coins at about 0, 0.2, 0.4, 0.6 and 0.8 s.
        co_await WaitForSeconds(emissionRate);
    }
}
