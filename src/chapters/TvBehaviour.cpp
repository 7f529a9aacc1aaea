#include "chapters/TvBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* kLog = "TvBehaviour";
constexpr float kDrawerSlide = 0.01f;   // metres
constexpr float kDrawerSlideTime = 1.0f;  // seconds
}  // namespace

ChapterData* TvBehaviour::CurrentChapter() {
    for (ChapterData& c : chapters)
        if (c.chapterID == currentChapterID) return &c;
    return nullptr;
}

void TvBehaviour::CloseDrawer() {
    ChapterData* chapter = CurrentChapter();
    if (!chapter || !chapter->drawer) {
        Log::Debug(kLog, "no drawer for the current chapter");
        return;
    }
    Transform& drawer = chapter->drawer->transform();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("close_drawer_01", drawer.position());
    Tweens::DOMove(&drawer, drawer.position() - drawer.right() * kDrawerSlide, kDrawerSlideTime);
}
