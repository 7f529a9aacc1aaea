#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The television hub that plays the chapters; so far which chapter plays, whether the secret laundry
// entrance may be used, and the chapter items used on their doors (their rewards arrive with the hub).
class TvBehaviour : public Behaviour {
public:
    static inline InstanceSlot<TvBehaviour> instance;
    bool playingChapter = false;
    int currentChapterID = 0;
    bool secretLaundryEntranceOpened = false;
    std::vector<int> chapterItemsUsed;  // chapter ids, in the order their items were used

    void UsedBlackDoorChapterItem() { chapterItemsUsed.push_back(1); }
    void UsedExplosiveDollChapterItem() { chapterItemsUsed.push_back(2); }
    void UsedPinkDoorChapterItem() { chapterItemsUsed.push_back(3); }
    void UsedGumGunChapterItem() { chapterItemsUsed.push_back(4); }
    void Awake() override { instance = this; }
};
