#pragma once
#include <vector>

#include "ai/ChildBehaviour.h"

class CrafterTouchableTrigger;

// The crafter child at his table. Talked to with the balloon recipe in hand once the special child has shown
// her room's code, he reads the recipe, leaves his room and orders the children to build the balloon: the
// rescue escape begins. He then supervises the sewing and boards after the player.
class CrafterChildBehaviour : public ChildBehaviour {
public:
    static constexpr int kRecipeId = 99999;
    static constexpr int kMissingAt = 11;  // seated children when one is missing

    static inline Ref<CrafterChildBehaviour> instance;

    Ref<CrafterTouchableTrigger> trigger;
    Ref<GameObject> tableRecipe;
    Ref<GameObject> stairsPosition;
    Ref<GameObject> cam_cinematic_pos;
    std::vector<Ref<ChildBehaviour>> childs;
    bool dev = false;
    bool scapeStarted = false;

    void OnTouchChild();
    void OnAllChildsOutside();
    void OnCanGoToBalloon();
    void OnBalloonCompleted();
    void CallChildrenToEnterBalloon();
    void CrafterEnterBalloon();
    void ChildMissing();
    void ChildNotMissing();

    void Awake() override;
    void Start() override;

    Routine ExitFromHisRoom();
};
