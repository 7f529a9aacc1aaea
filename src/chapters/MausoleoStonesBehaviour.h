#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class MausoleoDoorBehaviour;
class SpecialStoneBehaviour;
class StrongBoxBehaviour;

enum class SpecialStone { SUN = 0, MOON = 1, GROUND = 2 };

// One kind of stone and the object that shows it set in its hole; it counts as set while that object is on.
struct SpecialStoneData {
    SpecialStone stoneType = SpecialStone::SUN;
    Ref<GameObject> stone;
};

// The mausoleum's three stone holes and its two door leaves: the leaves open once every stone is set. With the
// cemetery chapter completed every later level starts with the stones set and the loose ones gone.
class MausoleoStonesBehaviour : public Behaviour {
public:
    static constexpr int kKinds = 3;
    static constexpr float kChimeDelay = 0.7f;  // s after a stone is set

    std::vector<SpecialStoneData> stones;
    std::vector<Ref<MausoleoDoorBehaviour>> doors;
    std::vector<Ref<SpecialStoneBehaviour>> stone_takeables;
    Ref<StrongBoxBehaviour> safe;
    // The records as the level gives them: parallel lists, one entry a kind.
    std::vector<SpecialStone> stoneTypes;
    std::vector<Ref<GameObject>> stoneObjects;

    // Every hole shown empty; at creation.
    void ResetStones();
    void OnSetStone(const SpecialStoneBehaviour& stone);
    void OnDoorReady();
    // At level start, by the chapter hub, when the cemetery chapter is completed.
    void OnChapterIsCompleted();
    int stoneAmount() const;
    bool canOpen() const;
    static std::string KindName(SpecialStone kind);

    void Awake() override;
};
