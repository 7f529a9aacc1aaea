#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class TakeableObject;
class TextLabel;

// The lines the blackboard holds for one day.
struct BlackBoardLabelsByDay {
    std::vector<Ref<TextLabel>> leftTexts;
    std::vector<Ref<TextLabel>> centerTxts;
};

// The classroom blackboard: every day it greets the child by the name the game calls the player, and the
// new day's cut-scene writes its third centre line in chalk. A name egg writes its own lines instead.
class CarboardController : public Behaviour {
public:
    static inline InstanceSlot<CarboardController> instance;
    static constexpr int kWrittenLine = 2;  // the centre line the new-day scene writes

    // Scene data: the text labels on the board, day by day. The level gives them as two lists with the
    // number of each day's lines; they make the day records at Awake.
    std::vector<int> centerCountByDay, leftCountByDay;
    std::vector<Ref<TextLabel>> centerLines, leftLines;
    Ref<GameObject> cuadroBellam, bigoteBellam;
    Ref<TakeableObject> crank;

    std::vector<BlackBoardLabelsByDay> labelsByDay;
    std::string matchPlayerName;  // the name the game calls the player (also the gallery's score board)

    // Writes the blackboard for the current day (ProgressManager::day); earlier days stay as they were.
    void ConfigCardboard();
    // The centre line the new-day scene writes for `day` (1 = the first), or null.
    TextLabel* WritingLabel(int day) const;
    // The day records the level's lists make: false when the counts ask for more lines than the lists hold.
    static bool SplitByDay(const std::vector<int>& counts, const std::vector<Ref<TextLabel>>& lines,
                           std::vector<std::vector<Ref<TextLabel>>>& days);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
