#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One chapter of the television hub, as far as the level's other mechanisms read it.
struct ChapterData {
    int chapterID = 0;
    bool completed = false;
    Ref<GameObject> drawer;  // the chapter's drawer in the start room
};
