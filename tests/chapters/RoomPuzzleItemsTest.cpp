// The room puzzles of items and blasts, in the school, headless: the skeleton's three pieces brought by
// the child (one of them from the mannequin it cut down), the cookie box dropped from high enough, and the
// piñatas burst by blasts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chapters/CookiesBoxBehaviour.h"
#include "chapters/ManequinActionBehaviour.h"
#include "chapters/ManequinBehaviour.h"
#include "chapters/PinatasController.h"
#include "chapters/RoomPuzzlesInTheSchool.h"
#include "chapters/SkeletonBehaviour.h"
#include "level/EffectReferences.h"
#include "meta/AchievementsManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "screens/TipsManager.h"

namespace {

// Drives the item and blast puzzles end to end in the loaded school. Each test seeds Random before
// it opens the level, so that a run repeats, then acts through the child's hand, a drop or an
// explosion, lets physics run, and reads the outcome from the objects, the shown message and the
// hint or achievement managers. ItemPuzzles adds the moves for the mannequin, the skeleton and
// held things on top of the shared room fixture; the piñata fixture builds on it and adds blasts
// at a measured distance. Waits are written as multiples or fractions of this constant.
constexpr int kPerSecond = 50;  // physics steps

class ItemPuzzles : public RoomPuzzles {
protected:
    // The child cuts the mannequin down with the cutter in hand (which it keeps).
    void CutTheMannequin() {
        TakeFromLevel("cutter");
        GameObject* rope = Object("mannequin hook/rope");
        const Vector3 at = rope->transform().position();
        // The child's feet go on the storey floor at 3.6, one metre off the rope in z, and the aim
        // below is at a fixed height of 5.8, not at the rope's own origin. PressAt records a
        // failure itself if the hand ray meets another object, so its result can be dropped here.
        PutAt({at.x, 3.6f, at.z - 1.0f}, 0);
        PressAt(rope, {at.x, 5.8f, at.z});
    }
    // The child brings what it holds before the skeleton and works it.
    void WorkTheSkeleton() {
        GameObject* skeleton = Object("skeleton");
        const Vector3 at = skeleton->transform().position();
        // Works with a full or an empty hand, so the tests use it both to set a piece and to ask
        // the skeleton for its message.
        PutAt({at.x, 3.6f, at.z - 0.7f}, 0);
        PressAt(skeleton, at + Vector3(0, 1.0f, 0));
    }
    void Take(GameObject* item) {
        // Touches the item directly, without aiming, so an item can be taken wherever physics left
        // it. The assertion below ends only this helper when it fails; the calling test still runs
        // on.
        item->GetComponent<TakeableObject>()->Touched(true, false, nullptr);
        ASSERT_TRUE(child->Holds()) << item->name;
    }
    bool HintUsed(int id) {
        for (int used : TipsManager::instance->used)
            if (used == id) return true;
        return false;
    }
    SkeletonBehaviour* Skeleton() { return Object("skeleton")->GetComponent<SkeletonBehaviour>(); }
};

}  // namespace

TEST_F(ItemPuzzles, TheCutterCutsTheMannequinDownAndItDropsTheSkeletonsLegWhereItLands) {
    Random::InitState(41);
    Open({1});
    auto* fall = Object("mannequin hook/mannequin body")->GetComponent<ManequinBehaviour>();
    // Looked up before the cut, because the leg loses its parent on landing and this path then no
    // longer leads to it.
    GameObject* leg = Object("mannequin hook/mannequin body/skeleton leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_FALSE(leg->GetComponent<Collider>()->enabled()) << "held fast while it hangs";
    CutTheMannequin();
    EXPECT_FALSE(Object("mannequin hook/rope")->activeSelf());
    EXPECT_EQ(child->objectOnHand->id, ManequinActionBehaviour::kCutterID) << "the cutter stays in the hand";
    // Two seconds, 100 steps, cover the fall and the landing that sets the message and frees the
    // leg.
    StepPhysics(kPerSecond * 2);
    EXPECT_EQ(Messages().shownTerm, "mannequin_drop");
    EXPECT_TRUE(fall->used) << "it landed on the floor";
    EXPECT_EQ(leg->transform().parent(), nullptr);
    EXPECT_TRUE(leg->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(leg->GetComponent<Rigidbody>()->isKinematic);
    // The storey floor is at 3.6, so the body's origin has to end below 4.9.
    EXPECT_LT(fall->transform().position().y, 3.6f + 1.3f) << "lying, not hanging";
    EXPECT_TRUE(HintUsed(20));
}

TEST_F(ItemPuzzles, TheRopeRefusesOutsideTheSkeletonsChapterAndWithoutTheCutter) {
    Random::InitState(42);
    Open({});
    // The list counts from zero, so index 2 is the third chapter. The refusal must name chapter 1,
    // the one the rope belongs to.
    tv->currentChapter = &tv->chapters[2];  // the third chapter plays
    tv->playingChapter = true;
    GameObject* rope = Object("mannequin hook/rope");
    const Vector3 at = rope->transform().position();
    PutAt({at.x, 3.6f, at.z - 1.0f}, 0);
    PressAt(rope, {at.x, 5.8f, at.z});
    EXPECT_EQ(Messages().shownTerm, "need_chapter_message");
    EXPECT_EQ(Messages().shownValue, Localization::GetTranslation("chapter_1_name"));
    // With the right chapter playing, only the missing cutter is left to stop the child, and the
    // message changes to the plain one. The rope still being active afterwards covers both
    // presses.
    tv->currentChapter = &tv->chapters[0];
    PressAt(rope, {at.x, 5.8f, at.z});
    EXPECT_EQ(Messages().shownTerm, "mannequin");
    EXPECT_TRUE(rope->activeSelf());
}

TEST_F(ItemPuzzles, TheThreePiecesSetOnTheSkeletonCompleteItForTheNunsPrayer) {
    Random::InitState(43);
    Open({1});
    SkeletonBehaviour* skeleton = Skeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_FALSE(skeleton->CanPray());

    // The order of the pieces fixes the expected counts: skull 1/3, bone 2/3, leg 3/3.
    TakeFromLevel("skeleton skull");
    WorkTheSkeleton();
    EXPECT_FALSE(child->Holds()) << "the piece left the hand";
    EXPECT_TRUE(Object("skeleton/skull")->activeSelf());
    EXPECT_EQ(Messages().shownTerm, "skeleton_set_object");
    EXPECT_EQ(Messages().shownValue, "1/3");

    // The plain bone fits the arm's place: the skeleton shows the bone, and the hints hear the arm.
    TakeFromLevel("skeleton bone");
    WorkTheSkeleton();
    EXPECT_TRUE(Object("skeleton/left arm bone")->activeSelf());
    EXPECT_FALSE(Object("skeleton/left arm")->activeSelf());
    EXPECT_TRUE(HintUsed(12));
    EXPECT_EQ(Messages().shownValue, "2/3");

    // Fetched while it still hangs on the mannequin, since the path breaks once the leg drops off.
    GameObject* leg = Object("mannequin hook/mannequin body/skeleton leg");
    CutTheMannequin();
    StepPhysics(kPerSecond * 2);
    // CutTheMannequin leaves the cutter in the hand, and the skeleton would refuse it, so it has
    // to go before the leg is taken.
    child->objectOnHand->OnDestroyItem();  // the cutter put away
    Take(leg);
    WorkTheSkeleton();
    EXPECT_TRUE(Object("skeleton/right leg")->activeSelf());
    EXPECT_EQ(Messages().shownValue, "3/3");
    EXPECT_TRUE(skeleton->CanPray());
    bool done = false;
    // The flag gathers over the whole list, so other completed steps before or after the
    // skeleton's do not matter.
    for (const TipsManager::Step& s : TipsManager::instance->completedSteps)
        done |= s.type == PuzzleType::Skeleton && s.step == 0;
    EXPECT_TRUE(done);
    // Worked once more after the third piece, the skeleton answers with its completed message and
    // no longer with a count.
    WorkTheSkeleton();
    EXPECT_EQ(Messages().shownTerm, "skeleton_completed");
    // Her prayer there leaves the nun room keypad's code on her note.
    EXPECT_EQ(Nun()->codeBehaviour.get(), Object("nun room keypad")->GetComponent<RoomCodeBehaviour>());
    EXPECT_EQ(Nun()->prayPosition.get(), Object("pray position"));
    EXPECT_NE(Nun()->devilNoteTxt.get(), nullptr);
}

TEST_F(ItemPuzzles, TheSkeletonTakesNoWrongItemAndTellsWhatItLacks) {
    Random::InitState(44);
    Open({1});
    // Nothing has been taken yet, so this asks with an empty hand and gets the description; the
    // cutter below gets the failure message instead.
    WorkTheSkeleton();
    EXPECT_EQ(Messages().shownTerm, "skeleton_description");
    TakeFromLevel("cutter");
    WorkTheSkeleton();
    EXPECT_EQ(Messages().shownTerm, "skeleton_set_object_fail");
    ASSERT_TRUE(child->Holds()) << "the wrong item stays in the hand";
    EXPECT_EQ(Skeleton()->items, 0);
}

TEST_F(ItemPuzzles, TheCookieBoxBreaksOnlyWhenItLandsOnTheFloorFromFourMetresOrMore) {
    Random::InitState(45);
    Open({});
    GameObject* go = Object("roof cookie box");
    auto* box = go->GetComponent<CookiesBoxBehaviour>();
    ASSERT_NE(box, nullptr);
    GameObject* key = Object("roof cookie box/master key");
    GameObject* lid = Object("roof cookie box/lid");
    ASSERT_TRUE(key && lid);
    // The same box goes through all the cases, so the one that breaks it must stay last: breaking
    // detaches the lid and the key for good. The second case starts high enough but lands on a
    // bench, which shows that height alone is not enough.
    struct Case {
        const char* where;
        Vector3 from;
        bool breaks;
    } cases[] = {
        {"down the roof hole (3.1 m) onto the floor", {44.0f, 3.2f, 23.0f}, false},
        {"from 5 m onto the hall bench", {22.0f, 5.5f, 10.7f}, false},
        {"from 4.5 m onto the park's ground", {-10.0f, 4.6f, 8.0f}, true},
    };
    go->SetActive(true);
    StepPhysics(1);
    auto* body = go->GetComponent<Rigidbody>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        MessagesManager::HideMessage();
        // Kinematic, the box ignores gravity and stays at the start point during the single step,
        // so the fall begins from there.
        body->isKinematic = true;
        go->transform().SetPosition(c.from);
        StepPhysics(1);
        body->isKinematic = false;  // let go, as the roof hole lets it
        // Clears speed left from the previous case, so that each drop starts from rest.
        body->velocity = Vector3::zero();
        // A free fall of 4.5 m takes a little under one second at normal gravity, so two seconds
        // leave time for the landing to be handled.
        StepPhysics(kPerSecond * 2);
        EXPECT_EQ(box->box_broken, c.breaks);
        EXPECT_EQ(Messages().shownTerm, c.breaks ? "cookies_box_opened_message" : "cookies_box_try_message");
    }
    EXPECT_TRUE(key->activeSelf()) << "the master key fell out";
    EXPECT_EQ(key->transform().parent(), nullptr);
    EXPECT_EQ(lid->transform().parent(), nullptr) << "the lid came off";
    EXPECT_FALSE(lid->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(HintUsed(box->id));
}

TEST_F(ItemPuzzles, ABoxReleasedFromTheHandMeasuresItsFallFromThere) {
    Random::InitState(46);
    Open({});
    GameObject* go = Object("roof cookie box");
    go->SetActive(true);
    StepPhysics(1);
    auto* box = go->GetComponent<CookiesBoxBehaviour>();
    PutAt({22.0f, 3.6f, 14.0f}, 0);  // the upper stairs' landing
    Take(go);
    // A height far above anything in this test: if the release did not overwrite it, the
    // comparison with the box's own height would fail.
    box->lastMaxHeight = 99;
    box->OnReleaseItem();
    EXPECT_NEAR(box->lastMaxHeight, go->transform().position().y, 0.01f);
    EXPECT_GT(box->lastMaxHeight, 3.6f);
}

namespace {

class PinatasInTheSchool : public ItemPuzzles {
protected:
    void OpenPinatas(const std::set<int>& done) {
        // Added before the level opens, so that the instance the achievement checks read exists
        // from the start.
        Make("achievements")->AddComponent<AchievementsManager>();
        Open(done);
        pinatas = PinatasController::instance;
        ASSERT_NE(pinatas, nullptr);
        ASSERT_EQ(pinatas->pinatas.size(), 3u);
    }
    // A blast `distance` metres from the piñata, on the side away from the others.
    void BlastBeside(const Pinata& p, float distance) {
        Vector3 middle;
        // Adds a third of each position to get the mean, which is right only for the three piñatas
        // that OpenPinatas asserts.
        for (const Pinata& q : pinatas->pinatas) middle = middle + q.pinata->transform().position() / 3.0f;
        const Vector3 at = p.pinata->transform().position();
        Vector3 away = at - middle;
        // Keeps the offset level, so `distance` is the full distance at the piñata's own height.
        // With the piñata at x 6 and the middle at x 4, a distance of 2 puts the blast at x 8.
        away.y = 0;
        // The blast itself lies a little above the explosion, a moment later.
        const Vector3 blast = at + away.normalized() * distance;
        EffectReferences::instance->CreateExplosion(blast - Vector3::up() * EffectReferences::kBlastRaise);
        // Half a second, 25 steps, lets the delayed blast happen before the caller checks.
        StepPhysics(kPerSecond / 2);
    }
    const Pinata& Holder() {
        for (const Pinata& p : pinatas->pinatas)
            if (p.hasMaskPiece) return p;
        // A reference must be returned even on failure, so the first piñata stands in and the test
        // is already marked failed.
        ADD_FAILURE() << "no piñata holds the piece";
        return pinatas->pinatas.front();
    }
    GameObject* Piece() { return Object("mask piece 2"); }

    PinatasController* pinatas = nullptr;
};

}  // namespace

TEST_F(PinatasInTheSchool, InTheSecondChapterTheDrawnPinataDropsTheMaskPieceAndAllBurstEarnTheAchievement) {
    Random::InitState(51);
    OpenPinatas({});
    tv->currentChapter = &tv->chapters[1];
    tv->playingChapter = true;
    const Pinata& holder = Holder();
    // The near miss has to come first, since a burst cannot be undone. Together the two blasts pin
    // the reach between 2.0 and 2.05 m.
    BlastBeside(holder, 2.05f);
    EXPECT_FALSE(holder.exploded) << "2.05 m is out of reach";
    BlastBeside(holder, 2.0f);
    EXPECT_TRUE(holder.exploded);
    EXPECT_FALSE(holder.pinata->activeSelf());
    EXPECT_TRUE(holder.pinata_broken->activeSelf());
    EXPECT_TRUE(holder.confeti->activeSelf());
    EXPECT_FALSE(holder.ropes.front()->activeSelf());
    ASSERT_TRUE(Piece()->activeSelf());
    Vector3 off = Piece()->transform().position() - holder.pinata->transform().position();
    // The piece may drop after it comes out, so only the level distance counts.
    off.y = 0;
    EXPECT_LT(off.magnitude(), 0.3f) << "the piece comes out where the piñata hung";
    int burst = 0;
    for (const Pinata& p : pinatas->pinatas) burst += p.exploded;
    EXPECT_EQ(burst, 1) << "the others hang out of reach";
    EXPECT_FALSE(AchievementsManager::instance->isAchievementCompleted(AchievementType::EXPLODEPINATAS));
    // The flag is read afresh for each piñata, so one already burst by a neighbour's blast is
    // skipped.
    for (const Pinata& p : pinatas->pinatas)
        if (!p.exploded) BlastBeside(p, 0.5f);
    EXPECT_TRUE(AchievementsManager::instance->isAchievementCompleted(AchievementType::EXPLODEPINATAS));
}

TEST_F(PinatasInTheSchool, OutsideTheSecondChapterNoPieceComesOut) {
    Random::InitState(52);
    OpenPinatas({});
    const Pinata& holder = Holder();  // drawn, as the chapter is not completed
    // Well within the 2 m reach, so the piñata does burst and only the missing chapter can keep
    // the piece back.
    BlastBeside(holder, 1.0f);
    EXPECT_TRUE(holder.exploded);
    EXPECT_FALSE(Piece()->activeSelf()) << "no chapter plays";
}

TEST_F(PinatasInTheSchool, WithTheSecondChapterCompletedNoPinataHoldsThePiece) {
    Random::InitState(53);
    OpenPinatas({2});
    // Checks the flags directly, because Holder() reports a failure when no piñata has the piece.
    for (const Pinata& p : pinatas->pinatas) EXPECT_FALSE(p.hasMaskPiece);
}
