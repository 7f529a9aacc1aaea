/*
 * Builds the piñata records from the level's lists in Awake, marks one as holding the mask piece
 * in Start, and bursts those in reach of each blast. The exploded flag keeps a record from
 * bursting twice. A chapter already bought gets no marked piñata, and the piece appears only if
 * the chapter is playing at the moment its piñata bursts.
 */
#include "chapters/PinatasController.h"

#include "chapters/TvBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "progress/ShopManager.h"

void Pinata::OnExplode() {
    exploded = true;
    if (pinata) pinata->SetActive(false);
    if (pinata_broken) pinata_broken->SetActive(true);
    if (confeti) confeti->SetActive(true);
    for (const Ref<GameObject>& r : ropes)
        if (r) r->SetActive(false);
}

void PinatasController::Awake() {
    instance = this;
    size_t rope = 0;
    pinatas.resize(pinataObjects.size());
    for (size_t i = 0; i < pinatas.size(); ++i) {
        Pinata& p = pinatas[i];
        p.pinata = pinataObjects[i];
        if (i < brokenObjects.size()) p.pinata_broken = brokenObjects[i];
        if (i < confetiObjects.size()) p.confeti = confetiObjects[i];
        const int n = i < ropeCounts.size() ? ropeCounts[i] : 0;
        // The rope index runs on from one piñata to the next: counts of 2 and 3 give the first
        // piñata ropes 0 and 1 and the second ropes 2 to 4. If the list runs out, the remaining
        // piñatas get fewer ropes or none.
        for (int k = 0; k < n && rope < ropeObjects.size(); ++k) p.ropes.push_back(ropeObjects[rope++]);
    }
}

void PinatasController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PinatasController::Start() {
    // The chapter stored as completed hides no piece; read from the shop, whichever starts first.
    const TvBehaviour* tv = TvBehaviour::instance;
    // The size test comes first because it protects the lookup after it: chapter 2 is read at
    // index 1.
    const bool completed = tv && static_cast<int>(tv->chapters.size()) >= kChapter &&
                           ShopManager::IsItemBought(tv->chapters[kChapter - 1].shopID);
    if (completed || pinatas.empty()) return;
    pinatas[Random::Range(0, static_cast<int>(pinatas.size()))].hasMaskPiece = true;
}

void PinatasController::CheckExplosion(const Vector3& position) {
    const TvBehaviour* tv = TvBehaviour::instance;
    const bool chapterPlays = tv && tv->playingChapter && tv->IsCurrentChapter(kChapter);
    bool whole = false;
    for (Pinata& p : pinatas) {
        if (p.exploded || !p.pinata) continue;
        // A piñata at exactly 2 m still bursts; one farther away stays whole and holds back the
        // achievement. Records already burst or without an object were skipped above and do not
        // hold it back.
        if (Vector3::Distance(p.pinata->transform().position(), position) > kReach) {
            whole = true;
            continue;
        }
        p.OnExplode();
        if (chapterPlays && p.hasMaskPiece) OnMaskPieceFound(p);
    }
    if (!whole)
        if (AchievementsManager* a = AchievementsManager::instance)
            a->OnCompleteAchievementAll(AchievementType::EXPLODEPINATAS, AchievementTarget::COMPLETE);
}

void PinatasController::OnMaskPieceFound(const Pinata& pinata) {
    if (!maskPiece) return;
    if (pinata.pinata) maskPiece->transform().SetPosition(pinata.pinata->transform().position());
    maskPiece->SetActive(true);
}
