#pragma once
#include <vector>

#include "chapters/ChapterData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The television hub that plays the chapters; so far which chapter plays, the chapters and their drawers,
// whether the secret laundry entrance may be used, and the chapter items used on their doors (their
// rewards arrive with the hub).
class TvBehaviour : public Behaviour {
public:
    static inline InstanceSlot<TvBehaviour> instance;
    bool playingChapter = false;
    int currentChapterID = 0;
    std::vector<ChapterData> chapters;  // in scene order

    // The current chapter's drawer closes: its sound, and a slide 0.01 back along its right axis in 1 s.
    void CloseDrawer();
    // The record of the chapter being played, or null.
    ChapterData* CurrentChapter();

    bool secretLaundryEntranceOpened = false;
    std::vector<int> chapterItemsUsed;  // chapter ids, in the order their items were used

    void UsedBlackDoorChapterItem() { chapterItemsUsed.push_back(1); }
    void UsedExplosiveDollChapterItem() { chapterItemsUsed.push_back(2); }
    void UsedPinkDoorChapterItem() { chapterItemsUsed.push_back(3); }
    void UsedGumGunChapterItem() { chapterItemsUsed.push_back(4); }
    void UsedBootsOfHasteItem() { chapterItemsUsed.push_back(5); }
    void Awake() override { instance = this; }
};
