/*
 * Keeps no separate tally of placed stones: a stone counts as set while its object is active, so
 * the count and the door test read the scene itself. Awake pairs the level's lists into records
 * and hides the stones, so OnChapterIsCompleted has to come after it. In play a hole reports a
 * matching stone through OnSetStone, which shows it and makes the leaves touchable once none is
 * missing.
 */
#include "chapters/MausoleoStonesBehaviour.h"

#include <algorithm>

#include "chapters/MausoleoDoorBehaviour.h"
#include "chapters/MausoleumStone.h"
#include "level/StrongBoxBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "services/AnalyticsController.h"

namespace {
bool Shown(const SpecialStoneData& d) { return d.stone && d.stone->activeSelf(); }
}  // namespace

void MausoleoStonesBehaviour::Awake() {
    // The shorter list sets the number of records: three kinds with two objects give two records,
    // and the third kind is dropped.
    for (size_t i = 0; i < stoneTypes.size() && i < stoneObjects.size(); ++i) stones.push_back({stoneTypes[i], stoneObjects[i]});
    ResetStones();
}

void MausoleoStonesBehaviour::ResetStones() {
    for (SpecialStoneData& d : stones)
        if (d.stone) d.stone->SetActive(false);
}

int MausoleoStonesBehaviour::stoneAmount() const {
    return static_cast<int>(std::count_if(stones.begin(), stones.end(), Shown));
}

// A record without an object keeps this false; an empty list gives true.
bool MausoleoStonesBehaviour::canOpen() const { return std::all_of(stones.begin(), stones.end(), Shown); }

std::string MausoleoStonesBehaviour::KindName(SpecialStone kind) {
    switch (kind) {
        case SpecialStone::SUN: return "SUN";
        case SpecialStone::MOON: return "MOON";
        case SpecialStone::GROUND: return "GROUND";
    }
    return "";
}

void MausoleoStonesBehaviour::OnSetStone(const SpecialStoneBehaviour& stone) {
    auto record = std::find_if(stones.begin(), stones.end(),
                               [&stone](const SpecialStoneData& d) { return d.stoneType == stone.stoneType; });
    // Shown before canOpen is asked, because that test reads the active state; the other way round
    // the last stone would not count.
    if (record != stones.end() && record->stone) record->stone->SetActive(true);
    if (canOpen()) OnDoorReady();
    Invoke("PuzzleComplete", kChimeDelay, [] {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
    });
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("place_stone", transform().position());
    if (AnalyticsController* analytics = AnalyticsController::instance)
        analytics->OnSolvePuzzle("Set_Stone_" + KindName(stone.stoneType), 0);
}

void MausoleoStonesBehaviour::OnDoorReady() {
    for (const Ref<MausoleoDoorBehaviour>& door : doors)
        if (door) door->interactuable = true;
}

void MausoleoStonesBehaviour::OnChapterIsCompleted() {
    for (SpecialStoneData& d : stones)
        if (d.stone) d.stone->SetActive(true);
    for (const Ref<SpecialStoneBehaviour>& loose : stone_takeables)
        if (loose) loose->gameObject()->SetActive(false);
    if (safe) safe->SetOpened();
}
