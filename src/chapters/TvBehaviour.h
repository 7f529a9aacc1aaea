#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The television hub that plays the chapters; so far which chapter plays.
class TvBehaviour : public Behaviour {
public:
    static inline InstanceSlot<TvBehaviour> instance;
    bool playingChapter = false;
    int currentChapterID = 0;
    void Awake() override { instance = this; }
};
