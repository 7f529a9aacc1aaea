#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One chapter of the television hub: its ids, the objects it switches and where its drawer stands. The
// hub's records are filled in the scene data; `completed` is rebuilt at every level start from the chapter's
// shop item, which is the only thing a completion ever stores.
struct ChapterData {
    int chapterID = 0;  // 1 to 6, 7 for the last chapter
    int shopID = 0;     // the shop item whose BOUGHT state means completed
    std::string chapterName;  // term of the chapter's title card
    Ref<GameObject> drawerItem;           // lies in the chapter's drawer while the chapter is played
    Ref<GameObject> mask;                 // the chapter's piece on the pedestal once completed
    Ref<GameObject> maskPieceToCollect;   // the piece to find while the chapter is played
    std::vector<Ref<GameObject>> unlockObjects;  // exist only while played or once completed
    Ref<GameObject> drawer;        // the chapter's drawer in the turning table
    Ref<GameObject> drawerButton;  // the shut drawer's knob, while neither played nor completed
    float angle = 0;               // the table's local Y angle that brings the drawer before the player, degrees
    bool completed = false;
    std::string animName;  // the television's clip when this chapter is chosen

    // At level start: completed from the shop, then switched on or off.
    void LoadChapter();
    void EnableChapter();
    void DisableChapter();
    // Stores the completion as a free grant of the shop item (once), and shows the piece.
    void SaveChapter();
};
