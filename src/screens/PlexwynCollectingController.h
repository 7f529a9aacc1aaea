#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "screens/PlexwynCollectingAnimation.h"

// The coin-fly effect: a burst of coin pictures springs out of a point of the screen and flies to
// whichever coin counter is visible. Purely a picture: the coins themselves come with the caller's
// save event. Persistent, so it plays over the menus, the shop and the level alike.
class PlexwynCollectingController : public Behaviour {
public:
    static inline InstanceSlot<PlexwynCollectingController> _instance;
    static constexpr float kCoinLife = 2.2f;  // s: a copy is gone by then whatever happens

    PlexwynCollectingAnimation::PLAY_SOUND_MODE _playSoundMode = PlexwynCollectingAnimation::PLAY_SOUND_MODE::Start_Beginning;
    PlexwynCollectingAnimation::EXPANSION_MODE _expansionMode = PlexwynCollectingAnimation::EXPANSION_MODE::Explosive;
    float emissionRate = 0.2f;  // s of game time between two coins of a burst
    Ref<GameObject> popPosition;
    Ref<PlexwynCollectingAnimation> itemTemplate;  // a hidden coin that each new coin copies
    std::vector<Ref<PlexwynCollectingAnimation>> _itemList;
    std::string _audioSource = "coin_pickup";  // the sound group of the collecting sound

    // A burst of `quantity` coins from `place`; dark coins are tinted and smaller.
    void CollectItemAtPosition(int quantity, GameObject* place, bool dark);
    // A burst from the last origin, not dark, without the start sound.
    void CollectItem(int quantity);
    void PlayCollectingSound();

    // The coin template of the game: a gold coin picture, hidden, under this object.
    void MakeTemplate();
    // Where coins fly: the coin label on screen now, or null.
    static GameObject* CurrentCoinCounter();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine Burst(int quantity, bool dark);
    PlexwynCollectingAnimation* CoinFor(size_t i);
};
